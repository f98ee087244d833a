// The autopilot in the arena: --autoplay --pvp types its name, taps PvpBtn and plays matches to
// their end, with the rivals falling one by one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Autopilot.h"
#include "support/GameWorld.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

// Runs the game as a separate process and judges it only by what it leaves behind: the exit code,
// the trace with one JSON object a line, and the save. Matches are counted from changes between
// neighbouring trace lines.
TEST(PvpAutopilot, PlaysThreeMatchesToTheirEndWithTheRivalsFallingOneByOne) {
    TempDir dir;
    const RunResult run =
        RunRingfall("--headless --autoplay --pvp --levels 3 --seed 7 --quit-after 1500 --data-dir '" +
                    dir.path().string() + "' --trace '" + (dir.path() / "trace.jsonl").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int matches = 0, ends = 0;
    std::string state;
    // -1 means no match is under way. A line without rivals puts it back, so counts of 8, 6, none,
    // 8 make two matches.
    int alive = -1;
    std::istringstream lines(ReadText(dir.path() / "trace.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (!j.contains("game")) continue;
        const std::string now = j["game"]["state"];
        // EndGame can last for many lines, so only the step into it counts.
        if (now == "EndGame" && state != "EndGame") ++ends;
        state = now;
        ASSERT_EQ(j["game"]["mode"] == "PVP", j.contains("rivals")) << line;
        if (!j.contains("rivals")) {
            alive = -1;
            continue;
        }
        const int n = j["rivals"]["alive"];
        if (alive < 0) {
            ++matches;
            EXPECT_EQ(n, 8) << "every match starts with eight rivals";
        } else {
            // Several lines may share one count, so equal passes and only a rise fails.
            EXPECT_LE(n, alive) << "the rivals only grow fewer: " << line;
        }
        alive = n;
        EXPECT_EQ(j["mission"]["target"], 8);
        // A rival must not have itself as its target.
        for (const auto& r : j["rivals"]["each"]) EXPECT_NE(r["target"], r["id"]) << line;
    }
    EXPECT_EQ(matches, 3);
    EXPECT_EQ(ends, 3);
    const nlohmann::json save = nlohmann::json::parse(ReadText(dir.path() / "save" / "playerDM"));
    EXPECT_EQ(save["name"], Autopilot::kArenaName);
    EXPECT_EQ(save["LevelMap"], 1) << "arena matches do not raise the level";
}

}  // namespace
