/*
 * Runs the game binary as a child process and judges it from outside, by exit code, printed output
 * and the files it leaves behind. Bad options must give 2, an unusable data folder 1, and a normal
 * or signalled stop 0. Tests that need files keep them in a TempDir of their own, so no run sees
 * another's data.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(CommandLine, BadOptionsPrintTheUsageAndExitWithTwo) {
    for (const char* args : {"--no-such-option", "--seed banana", "--frame-dt 0", "--levels -3", "stray", "--pvp"}) {
        RunResult r = RunRingfall(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("Usage:"), std::string::npos) << args;
    }
    RunResult help = RunRingfall("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
}

TEST(CommandLine, AnUnusableDataFolderIsOneErrorAndExitOne) {
    TempDir dir;
    std::ofstream(dir.path() / "not-a-folder") << "x";
    // The parent of this path is a regular file, so no folder can be created there whatever rights
    // the tests run with.
    const fs::path bad = dir.path() / "not-a-folder" / "data";
    RunResult r = RunRingfall("--headless --quit-after 1 --data-dir '" + bad.string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("[error]"), std::string::npos);
    EXPECT_NE(r.output.find(bad.string()), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(bad));
}

TEST(HeadlessRun, QuitsAfterTheGameClockAndWritesLogAndTrace) {
    TempDir dir;
    const fs::path trace = dir.path() / "trace.jsonl";
    RunResult r = RunRingfall("--headless --seed 7 --quit-after 3 --data-dir '" + (dir.path() / "data").string() +
                              "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream log(dir.path() / "data" / "log.txt");
    std::stringstream ls;
    ls << log.rdbuf();
    EXPECT_NE(ls.str().find("[info] Ringfall stopped"), std::string::npos) << ls.str();

    std::ifstream in(trace);
    std::string line;
    std::vector<double> times;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("t"));
        times.push_back(j["t"].get<double>());
    }
    // An assertion rather than an expectation, because the code below indexes the last two
    // entries.
    ASSERT_GE(times.size(), 3u);
    // A line a second, and the last where the run quit, which need not be a whole second.
    for (size_t i = 1; i + 1 < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0, 0.05);
    const double lastGap = times.back() - times[times.size() - 2];
    EXPECT_GT(lastGap, 0.0);
    EXPECT_LE(lastGap, 1.05);
    EXPECT_NEAR(times.back(), 3.0, 0.05);
}

TEST(HeadlessRun, SigtermStopsCleanly) {
    TempDir dir;
    // No --quit-after: only the signal ends it.
    std::string cmd = std::string("'") + RINGFALL_BINARY + "' --headless --data-dir '" + dir.path().string() +
                      "' > /dev/null 2>&1 & pid=$!; sleep 1; kill -TERM $pid; wait $pid";
    // The shell ends with the status that wait reports for the game. A game killed by the signal
    // would give 143 (128 + 15) with WIFEXITED still true, so the check for 0 is what proves the
    // clean stop.
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(dir.path() / "log.txt");
    std::stringstream ls;
    ls << log.rdbuf();
    EXPECT_NE(ls.str().find("Stopping on SIGTERM"), std::string::npos) << ls.str();
}

}  // namespace
