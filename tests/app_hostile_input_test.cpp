// The binary against what a hostile tester puts in its way: numbers that are no numbers,
// screenshot paths onto devices, pipes where the settings and the log should be, a second game
// on the same data folder, a save that cannot be written at quitting, a closed terminal and a
// machine without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/persist/InstanceLock.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CommandLine, NumbersThatAreNotFiniteAreBadValues) {
    for (const char* args : {"--frame-dt nan", "--frame-dt NaN", "--frame-dt -inf", "--quit-after nan",
                             "--quit-after inf", "--quit-after 1e39"}) {
        RunResult r = RunRingfall(std::string("--headless ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("Usage:"), std::string::npos) << args;
    }
}

// Only a new or a regular file is replaced by a screenshot; anything else standing at the path
// is one error and exit 1, with the thing itself untouched. A path the game cannot write to at
// all is a bad option value (2), and so is a trace file that cannot be opened.
TEST(HeadlessRun, ScreenshotsReplaceOnlyANewOrARegularFile) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: not possible here
        std::function<bool(const fs::path&)> intact;
    };
    const Case cases[] = {
        {"a pipe", [](auto& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, [](auto& p) { return fs::is_fifo(p); }},
        {"a folder", [](auto& p) { return fs::create_directory(p); }, [](auto& p) { return fs::is_directory(p); }},
        // A device node like /dev/null, made where only the test can harm it; needs root.
        {"a device", [](auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         [](auto& p) { return fs::is_character_file(p); }},
        {"a link to a pipe",
         [&](auto& p) {
             return ::mkfifo((dir.path() / "pipe2").c_str(), 0644) == 0 &&
                    (fs::create_symlink(dir.path() / "pipe2", p), true);
         },
         [&](auto& p) { return fs::is_symlink(p) && fs::is_fifo(dir.path() / "pipe2"); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir.path() / ("target" + std::to_string(n++));
        if (!c.make(target)) continue;
        RunResult r =
            RunRingfall("--headless --quit-after 0.1 --data-dir " + Quoted(data) + " --screenshot " + Quoted(target));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_EQ(Count(r.output, "[error]"), 1) << r.output;
        EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
        EXPECT_TRUE(c.intact(target));
    }
    RunResult missing = RunRingfall("--headless --quit-after 0.1 --data-dir " + Quoted(data) + " --screenshot " +
                                    Quoted(dir.path() / "no-such-folder" / "a.png"));
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_EQ(Count(missing.output, "[error]"), 1) << missing.output;
    RunResult trace = RunRingfall("--headless --quit-after 0.1 --data-dir " + Quoted(data) + " --trace " +
                                  Quoted(dir.path() / "no-such-folder" / "t.jsonl"));
    EXPECT_EQ(trace.exitCode, 2) << trace.output;
    EXPECT_EQ(Count(trace.output, "[error]"), 1) << trace.output;
}

// Pipes and an endless device where the settings and the log should be: the start neither
// hangs nor eats memory; the settings are kept aside and start afresh, the log goes to stderr
// alone.
TEST(HeadlessRun, PipesAndDevicesInTheDataFolderDoNotHoldUpTheStart) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"settings and log as pipes",
         [](auto& d) {
             ASSERT_EQ(::mkfifo((d / "prefs.json").c_str(), 0644), 0);
             ASSERT_EQ(::mkfifo((d / "log.txt").c_str(), 0644), 0);
         }},
        {"settings linked to an endless device", [](auto& d) { fs::create_symlink("/dev/zero", d / "prefs.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.path());
        RunResult r = RunRingfall("--headless --quit-after 0.2 --data-dir " + Quoted(dir.path()));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("prefs.json is not a regular file"), std::string::npos) << r.output;
        if (fs::is_fifo(dir.path() / "log.txt"))
            EXPECT_NE(r.output.find("log.txt is not a regular file); the log goes to the terminal only"),
                      std::string::npos)
                << r.output;
        EXPECT_TRUE(fs::is_symlink(dir.path() / "prefs.json.corrupt") || fs::is_fifo(dir.path() / "prefs.json.corrupt"))
            << "kept aside, unread";
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.json")) << "the settings start afresh";
    }
}

TEST(HeadlessRun, ASecondGameOnTheSameDataFolderSaysSoAndExitsWithOne) {
    TempDir dir;
    InstanceLock first;
    ASSERT_EQ(first.Acquire(dir.path() / "instance.lock"), InstanceLock::Result::Held);
    RunResult r = RunRingfall("--headless --quit-after 0.2 --scene GamePlay --data-dir " + Quoted(dir.path()));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("already running with the data folder " + dir.path().string()), std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(dir.path() / "save"));
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "log.txt"));
    first.Release();
    EXPECT_EQ(RunRingfall("--headless --quit-after 0.2 --data-dir " + Quoted(dir.path())).exitCode, 0);
}

// The save at quitting fails (here: the save is read-only): the game says so and exits 1,
// leaving the file as it was.
TEST(HeadlessRun, ALastSaveThatFailsIsAnErrorAndExitOne) {
    TempDir dir;
    ASSERT_EQ(RunRingfall("--headless --quit-after 0.2 --scene GamePlay --data-dir " + Quoted(dir.path())).exitCode, 0);
    const fs::path save = dir.path() / "save" / "playerDM";
    ASSERT_TRUE(fs::exists(save));
    ::chmod(save.c_str(), 0444);
    const std::string before = Slurp(save);
    RunResult r = RunRingfall("--headless --quit-after 0.2 --scene GamePlay --data-dir " + Quoted(dir.path()));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("is read-only"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("could not be saved before quitting"), std::string::npos) << r.output;
    EXPECT_EQ(Slurp(save), before);
}

// A closed terminal takes the same way out as SIGTERM: the quit callbacks save.
TEST(HeadlessRun, SighupSavesAndStopsCleanly) {
    TempDir dir;
    ASSERT_EQ(RunRingfall("--headless --quit-after 0.2 --scene GamePlay --data-dir " + Quoted(dir.path())).exitCode, 0);
    const fs::path save = dir.path() / "save" / "playerDM";
    nlohmann::json j = nlohmann::json::parse(Slurp(save));
    j["IsOpenApp"] = false;
    std::ofstream(save) << j.dump(4);
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + RINGFALL_BINARY +
                      "' --headless --scene GamePlay --data-dir " + Quoted(dir.path()) +
                      " > /dev/null 2>&1 & pid=$!; sleep 1; kill -HUP $pid; wait $pid";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(Slurp(dir.path() / "log.txt").find("Stopping on SIGHUP"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(Slurp(save))["IsOpenApp"], true) << "the quit save was made";
}

// Without --headless on a machine with no display (SDL falls back to its offscreen driver).
TEST(HeadlessRun, WithoutADisplayAWindowedStartSaysSoAndExitsWithOne) {
    TempDir dir;
    RunResult r = RunRingfall("--quit-after 0.2 --data-dir " + Quoted(dir.path()));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(Count(r.output, "[error]"), 1) << r.output;
    EXPECT_NE(r.output.find("No display was found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(HeadlessRun, ScriptsMustBeRegularFilesAndTheirScreenshotsToo) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    RunResult folder = RunRingfall("--headless --data-dir " + Quoted(data) + " --script " + Quoted(dir.path()));
    EXPECT_EQ(folder.exitCode, 2) << folder.output;
    EXPECT_NE(folder.output.find("not a regular file"), std::string::npos) << folder.output;

    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    std::ofstream(dir.path() / "shot.txt") << "\xEF\xBB\xBFwait 0.1\nscreenshot \"" << (dir.path() / "pipe").string()
                                         << "\"\nscreenshot \"" << (dir.path() / "a b.png").string() << "\"\nquit\n";
    RunResult shot =
        RunRingfall("--headless --data-dir " + Quoted(data) + " --script " + Quoted(dir.path() / "shot.txt"));
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_EQ(Count(shot.output, "[error]"), 1) << shot.output;
    EXPECT_NE(shot.output.find("shot.txt:2: cannot write the screenshot"), std::string::npos) << shot.output;
    EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "a b.png")) << "the quoted name with a blank was written";
}

}  // namespace
