// Drawing cost of a busy level: 60 characters of a dozen parts, each with a ring of 4 weapons,
// an island with water, and a HUD of ~40 UI elements, at 540 x 960 offscreen (llvmpipe here,
// so "GPU" work is CPU work too, on two rasteriser threads unless LP_NUM_THREADS says
// otherwise). Reports the time per frame, draw calls per frame, and two ratios measured side by
// side in the same run: vs_no_shadows (the busy frame with the sun's shadows / without them) and
// vs_empty (the busy frame / the island with nobody on it). The same ratios of the CPU time the
// whole process spends on a frame (the rasteriser threads are most of it), *_cpu, vary less
// than wall time on a machine that other work shares.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "content/GameIcons.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace {

struct Parts {
    std::shared_ptr<Mesh> torso, head, limb, eye, hat, weapon, ground, water;
    std::shared_ptr<Material> body[4], skin, dark, gold, steel, grass, sea;
    Light* sun = nullptr;
    std::vector<GameObject*> characters;
};

MeshRenderer* Part(Transform* parent, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, Vector3 p,
                   Vector3 e = {}) {
    GameObject* go = GameObject::Create("Part", parent);
    go->transform()->SetLocalPosition(p);
    go->transform()->SetLocalEulerAngles(e);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(m);
    return r;
}

void BuildScene(Parts& k) {
    RenderSettings::Reset();
    GameIcons::Register();
    k.torso = MeshBuilder().RoundedBox({0.9f, 1.0f, 0.7f}, 0.32f, 3).Build();
    k.head = MeshBuilder().Sphere(0.42f, 16, 10).Build();
    k.limb = MeshBuilder().Capsule(0.15f, 0.62f, 10, 3).Build();
    k.eye = MeshBuilder().Sphere(0.07f, 8, 5).Build();
    k.hat = MeshBuilder().Cylinder(0.26f, 0.3f, 14).Build();
    k.weapon = MeshBuilder().Box({0.18f, 0.9f, 0.08f}).SetTransform({0, -0.5f, 0}).Box({0.5f, 0.1f, 0.14f}).Build(true);
    k.ground = MeshBuilder().Frustum(20, 19, 1, 48).Build(true);
    k.water = MeshBuilder().Plane({160, 160}, 80, 80).Build();
    const Color bodies[4] = {Color::Bytes(60, 140, 255), Color::Bytes(230, 70, 70), Color::Bytes(160, 80, 220),
                             Color::Bytes(250, 150, 60)};
    for (int i = 0; i < 4; ++i) k.body[i] = std::make_shared<Material>(ShaderKind::Lit, bodies[i]);
    k.skin = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(255, 214, 170));
    k.dark = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(40, 36, 60));
    k.gold = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(250, 200, 60));
    k.steel = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(210, 220, 235));
    k.grass = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(124, 204, 92));
    k.sea = std::make_shared<Material>(ShaderKind::Water, Color::Bytes(40, 190, 205));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 22, -20});
    cam->transform()->LookAt(Vector3{0, 0, 2});
    cam->AddComponent<Camera>()->fieldOfView = 50;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 35, 0});
    k.sun = sun->AddComponent<Light>();
    // As the game's maps have them: the island and the sea take shadows but throw none.
    Part(nullptr, k.water, k.sea, {0, -0.2f, 0})->castShadows = false;
    Part(nullptr, k.ground, k.grass, {0, -0.5f, 0})->castShadows = false;

    for (int i = 0; i < 60; ++i) {
        GameObject* c = GameObject::Create("Character");
        k.characters.push_back(c);
        c->transform()->SetPosition({float(i % 10) * 3.2f - 14.4f, 0, float(i / 10) * 3.2f - 6});
        c->transform()->SetEulerAngles({0, i * 37.f, 0});
        Transform* t = c->transform();
        auto& body = k.body[i % 4];
        Part(t, k.torso, body, {0, 0.95f, 0});
        Part(t, k.head, k.skin, {0, 1.78f, 0});
        Part(t, k.eye, k.dark, {-0.15f, 1.84f, 0.37f});
        Part(t, k.eye, k.dark, {0.15f, 1.84f, 0.37f});
        Part(t, k.limb, body, {-0.58f, 0.98f, 0}, {0, 0, -20});
        Part(t, k.limb, body, {0.58f, 0.98f, 0}, {0, 0, 20});
        Part(t, k.limb, k.dark, {-0.22f, 0.3f, 0});
        Part(t, k.limb, k.dark, {0.22f, 0.3f, 0});
        Part(t, k.hat, k.gold, {0, 2.25f, 0});
        Part(t, k.limb, k.skin, {-0.62f, 0.55f, 0});
        Part(t, k.limb, k.skin, {0.62f, 0.55f, 0});
        Part(t, k.torso, k.dark, {0, 0.5f, 0});
        for (int w = 0; w < 4; ++w) {
            float a = w * 1.5708f;
            Part(t, k.weapon, k.steel, {std::cos(a) * 1.6f, 1.2f, std::sin(a) * 1.6f}, {90, -w * 90.f, 0});
        }
    }

    using namespace UIFactory;
    Canvas* canvas = CreateCanvas("Canvas");
    Transform* ui = canvas->transform();
    CreatePanel(ui, "TopBar", Color::White(), {0.5f, 1}, {0, -150}, {760, 150});
    CreateText(ui, "LevelInGameTxt", "关卡 12", 64, Color::White(), {0.5f, 1}, {0, -60}, {600, 90});
    CreateText(ui, "GameModeTxt", "击败敌人", 84, Color::Bytes(255, 196, 60), {0.5f, 1}, {40, -150}, {560, 110});
    CreateText(ui, "MissionTxt", "击败敌人 12/40", 40, Color::White(), {0.5f, 1}, {0, -240}, {600, 60});
    CreateIconButton(ui, "PauseBtn", "pause", kBlue, {0, 1}, {100, -100}, 130);
    CreatePanel(ui, "CoinBox", kDeepBlue, {1, 1}, {-170, -100}, {290, 100});
    CreateImage(ui, "CoinIcon", UISprites::Get("coin"), Color::White(), {1, 1}, {-285, -100}, {84, 84});
    CreateText(ui, "cointTxt", "1250", 56, Color::White(), {1, 1}, {-130, -96}, {190, 90});
    CreateButton(ui, "BoostBtn", "加速", kOrange, {1, 0.5f}, {-150, 120}, {240, 120}, "bolt");
    for (int i = 0; i < 6; ++i)
        CreateIconButton(ui, "Slot" + std::to_string(i), i % 2 ? "heart" : "diamond", kBlue, {0, 0.5f},
                         {100, 300.f - i * 150}, 110);
    CreateJoystick(ui, "Joystick", {0, -250});
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct FrameCost {
    double wallMs, cpuMs;
};

FrameCost FrameMs(Engine& engine, Renderer& r) {
    auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = ProcessCpuMs();
    engine.RunFrame(1.f / 60.f);
    r.DrawOffscreen();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
            ProcessCpuMs() - cpu0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The busy frame against the same frame without shadows and against the empty island, in
// alternating rounds so that a noisy machine weighs on all three alike.
void MeasureRatios(benchmark::State& state, Engine& engine, Renderer& r, Parts& k) {
    std::vector<double> busy, noShadows, empty, busyCpu, noShadowsCpu, emptyCpu;
    auto measure = [&](std::vector<double>& wall, std::vector<double>& cpu) {
        for (int i = 0; i < 6; ++i) {
            FrameCost c = FrameMs(engine, r);
            wall.push_back(c.wallMs);
            cpu.push_back(c.cpuMs);
        }
    };
    auto setup = [&](bool shadows, bool characters) {
        k.sun->shadows = shadows ? Light::Shadows::Soft : Light::Shadows::None;
        for (GameObject* c : k.characters) c->SetActive(characters);
        FrameMs(engine, r);  // the first frame of a setup pays for its changes
    };
    for (int round = 0; round < 6; ++round) {
        setup(true, true);
        measure(busy, busyCpu);
        setup(false, true);
        measure(noShadows, noShadowsCpu);
        setup(true, false);
        measure(empty, emptyCpu);
    }
    setup(true, true);
    state.counters["busy_ms"] = Median(busy);
    state.counters["no_shadows_ms"] = Median(noShadows);
    state.counters["empty_ms"] = Median(empty);
    state.counters["vs_no_shadows"] = Median(busy) / Median(noShadows);
    state.counters["vs_empty"] = Median(busy) / Median(empty);
    state.counters["vs_no_shadows_cpu"] = Median(busyCpu) / Median(noShadowsCpu);
    state.counters["vs_empty_cpu"] = Median(busyCpu) / Median(emptyCpu);
}

void BM_RenderBusyLevel(benchmark::State& state) {
    // Read when the GL driver starts, so before the window opens.
    setenv("LP_NUM_THREADS", "2", 0);
    Engine engine;
    Window window;
    WindowOptions o;
    o.headless = true;
    std::string error;
    if (!window.Open(o, &error) || !Font::EnsureDefault(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Screen::SetSize(540, 960);
    Renderer& r = engine.GetOrCreateSystem<Renderer>();
    if (!r.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Parts k;
    BuildScene(k);
    engine.RunFrame(1.f / 60.f);
    r.DrawOffscreen();  // uploads and glyphs happen once, outside the measurement
    for (auto _ : state) {
        engine.RunFrame(1.f / 60.f);
        r.DrawOffscreen();
    }
    state.counters["draw_calls"] = r.lastStats().drawCalls;
    state.counters["instances"] = r.lastStats().instances;
    state.counters["triangles"] = r.lastStats().triangles;
    state.counters["shadow_instances"] = r.lastStats().shadowInstances;
    MeasureRatios(state, engine, r, k);
    engine.Shutdown();
}
BENCHMARK(BM_RenderBusyLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
