#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

// The feel of the game, end to end through the real input path: hold the stick forward for 3 s
// on the training ground and watch the trace.
TEST(TrainingGround, WalkSpinAndKnockATargetOverThatStandsUpAgain) {
    TempDir dir;
    const auto script = dir.path() / "walk.txt";
    std::ofstream(script) << "wait 0.5\nstick 0 1 3\nwait 6\nquit\n";
    const auto trace = dir.path() / "trace.jsonl";
    RunResult r = RunRingfall("--headless --seed 3 --scene training --data-dir '" + (dir.path() / "data").string() +
                              "' --script '" + script.string() + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_GE(lines.size(), 8u);

    // t = 1: half a second of walking; t = 4: the stick was let go at 3.5.
    const auto z = [&](size_t i) { return lines[i]["player"]["pos"][2].get<double>(); };
    EXPECT_NEAR(z(0) - (-9.0), 3.0, 0.2) << "about 6 units per second at full deflection";
    EXPECT_NEAR(z(3) - (-9.0), 18.0, 0.6);
    EXPECT_EQ(lines[0]["ring"]["speed"].get<double>(), 150.0) << "+2 per physics step with one weapon";
    EXPECT_FALSE(lines[3]["player"]["ragdoll"].get<bool>());

    // Some target is knocked down by the ring and later stands again, lower in health.
    int downAt = -1, upAt = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (auto& t : lines[i]["targets"]) {
            if (t["ragdoll"].get<bool>() && downAt < 0) downAt = static_cast<int>(i);
        }
        if (downAt >= 0 && upAt < 0 && static_cast<int>(i) > downAt) {
            bool anyDown = false;
            for (auto& t : lines[i]["targets"]) anyDown |= t["ragdoll"].get<bool>();
            if (!anyDown) upAt = static_cast<int>(i);
        }
    }
    ASSERT_GE(downAt, 0) << "the ring never knocked a target over";
    ASSERT_GT(upAt, downAt) << "the target never stood up";
    EXPECT_LE(upAt - downAt, 6) << "up within the 2.5-4 s wait and the 0.5 s blend (plus a re-hit)";
}

}  // namespace
