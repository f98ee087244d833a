// The include directions of the layers, checked over the whole source tree: the engine
// (platform/) knows no game type, game code knows no scene data (content/), nothing below the
// app knows the app, the libraries the engine wraps are seen only by the engine, and the
// benchmarks and the tests keep out of each other. The build links each layer only to the ones
// below it, but every layer compiles against the same source root, so an include the wrong way
// would still compile; this is where it fails. Each offence is named by file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = RINGFALL_SOURCE_DIR;

// The top folders of the tree. The four layers come first, in the order they may be used:
// a layer may include its own headers and those of the layers before it.
enum class Area { Platform, Game, Content, App, Tests, Bench, Elsewhere };
constexpr std::array<const char*, 6> kAreaFolders = {"platform", "game", "content", "app", "tests", "bench"};

Area AreaOf(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    for (size_t i = 0; i < kAreaFolders.size(); ++i)
        if (top == kAreaFolders[i]) return static_cast<Area>(i);
    return Area::Elsewhere;
}

bool IsLayer(Area a) { return a <= Area::App; }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Headers of the libraries the engine wraps (windowing, GL, physics, audio, images and fonts,
// the maths under our own vectors, the mesh simplifier).
bool IsWrappedLibrary(const std::string& header) {
    for (const char* prefix : {"SDL", "GL/", "GLES", "EGL/", "KHR/", "epoxy/", "bullet/", "bt", "Bullet", "LinearMath/",
                               "AL/", "stb/", "stb_", "glm/", "meshoptimizer"})
        if (StartsWith(header, prefix)) return true;
    return false;
}

// Why `includer` (a path below the source root) may not include `header`, or "" when it may.
// A quoted header is given as a path below the root; an angled one as written.
std::string Offence(const std::string& includer, const std::string& header, bool angled) {
    const Area from = AreaOf(includer);
    if (angled) {
        if (IsWrappedLibrary(header)) {
            // The physics benchmark steps bare Bullet beside the engine: the cost of the wrapper
            // is what it measures.
            if (from == Area::Platform || from == Area::Bench) return "";
            return "a library the engine wraps, seen only by platform/";
        }
        if ((StartsWith(header, "gtest/") || StartsWith(header, "gmock/")) && from != Area::Tests)
            return "the test framework belongs to tests/";
        if (StartsWith(header, "benchmark/") && from != Area::Bench) return "the benchmark library belongs to bench/";
        return "";
    }
    const Area to = AreaOf(header);
    if (IsLayer(from) && IsLayer(to) && to > from)
        return std::string(kAreaFolders[static_cast<size_t>(from)]) + "/ may not use the layer " +
               kAreaFolders[static_cast<size_t>(to)] + "/ above it";
    if (IsLayer(from) && (to == Area::Tests || to == Area::Bench))
        return std::string("game code may not use ") + kAreaFolders[static_cast<size_t>(to)] + "/";
    if (from == Area::Bench && to == Area::Tests) return "benchmarks include no test header";
    if (from == Area::Tests && to == Area::Bench) return "tests include no benchmark header";
    return "";
}

TEST(LayerRules, SayWhichIncludeGoesTheWrongWay) {
    struct Case {
        const char* includer;
        const char* header;
        bool angled;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/core/Engine.cpp", "platform/core/Log.h", false, true},
        {"platform/core/Engine.cpp", "game/flow/GameManager.h", false, false},
        {"platform/ui/Image.cpp", "content/Layers.h", false, false},
        {"platform/trace/Trace.cpp", "app/AppOptions.h", false, false},
        {"game/player/ChainControll.cpp", "platform/core/Time.h", false, true},
        {"game/player/ChainControll.cpp", "content/ItemCatalogue.h", false, false},
        {"game/flow/GameManager.cpp", "app/Application.h", false, false},
        {"content/GameContent.cpp", "game/progress/ItemBase.h", false, true},
        {"content/GameContent.cpp", "app/AppOptions.h", false, false},
        {"app/Application.cpp", "content/GameContent.h", false, true},
        {"game/world/Pool.cpp", "tests/support/TempDir.h", false, false},
        {"bench/bench_physics.cpp", "platform/physics/PhysicsWorld.h", false, true},
        {"bench/bench_physics.cpp", "tests/support/PhysicsScene.h", false, false},
        {"tests/ring_chain_test.cpp", "content/WeaponFactory.h", false, true},
        {"tests/ring_chain_test.cpp", "bench/BenchScene.h", false, false},
        {"platform/window/Window.cpp", "SDL2/SDL.h", true, true},
        {"platform/physics/PhysicsWorld.cpp", "btBulletDynamicsCommon.h", true, true},
        {"bench/bench_physics.cpp", "btBulletDynamicsCommon.h", true, true},
        {"game/world/Pool.cpp", "SDL2/SDL.h", true, false},
        {"content/MapFactory.cpp", "epoxy/gl.h", true, false},
        {"game/player/Weapon.cpp", "BulletCollision/CollisionShapes/btBoxShape.h", true, false},
        {"app/Application.cpp", "AL/al.h", true, false},
        {"tests/render_screenshot_test.cpp", "stb/stb_image.h", true, false},
        {"content/Forge.cpp", "glm/glm.hpp", true, false},
        {"content/HatMeshes.cpp", "meshoptimizer.h", true, false},
        {"platform/render/MeshLod.cpp", "meshoptimizer.h", true, true},
        {"game/flow/GameManager.cpp", "nlohmann/json.hpp", true, true},
        {"game/flow/GameManager.cpp", "gtest/gtest.h", true, false},
        {"tests/core_math_test.cpp", "benchmark/benchmark.h", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Offence(c.includer, c.header, c.angled).empty(), c.allowed) << c.includer << " -> " << c.header;
}

// A quoted include names a file beside the includer or a path below the root.
std::string Resolve(const fs::path& includer, const std::string& header) {
    const fs::path beside = (kRoot / includer).parent_path() / header;
    if (fs::exists(beside)) return fs::relative(fs::weakly_canonical(beside), kRoot).generic_string();
    return fs::path(header).lexically_normal().generic_string();
}

bool IsSource(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".inl";
}

TEST(LayerRules, TheSourceTreeKeepsThem) {
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> offences;
    for (const char* folder : kAreaFolders) {
        int sources = 0;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            ++sources;
            const fs::path rel = fs::relative(entry.path(), kRoot);
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const bool angled = m[1] == "<";
                const std::string header = angled ? m[2].str() : Resolve(rel, m[2].str());
                const std::string why = Offence(rel.generic_string(), header, angled);
                if (!why.empty())
                    offences.push_back(rel.generic_string() + ":" + std::to_string(n) + ": " + line + "  (" + why +
                                       ")");
            }
        }
        EXPECT_GT(sources, 0) << "no sources read below " << (kRoot / folder);
    }
    std::sort(offences.begin(), offences.end());
    std::string report;
    for (const std::string& o : offences) report += o + "\n";
    EXPECT_TRUE(offences.empty()) << "includes against the layers:\n" << report;
}

}  // namespace
