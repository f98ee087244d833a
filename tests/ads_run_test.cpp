// A whole run from the splash with every ad filling: the autopilot presses PlayBtn and
// ContinueBtn through two levels (and answers the consent dialog, watches each ad and closes
// it), and analytics.jsonl tells what happened, in order.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TempDir.h"

TEST(AdsRun, TwoLevelsLogTheirStartsAndImpressionsWithInterstitialsNoMoreOftenThanThePacing) {
    TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "ads.json") << R"({"interstitial": {"fillRate": 1, "loadDelay": 1, "countdown": 2},
        "rewarded": {"fillRate": 1, "countdown": 3}, "appOpen": {"fillRate": 1, "countdown": 1}})";
    // The shortest interval the deployment allows, so that a short run meets several.
    std::ofstream(data / "remote_config.json") << R"({"game_time_show_ad": "15"})";
    RunResult r = RunRingfall("--headless --autoplay --levels 2 --seed 4 --quit-after 600 --data-dir '" +
                              data.string() + "' --cache-dir '" + (dir.path() / "cache").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::ifstream in(data / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "app_open");

    std::vector<std::string> levels;
    std::vector<double> interstitials;
    double lastTime = 0;
    for (const auto& e : events) {
        EXPECT_GE(e["gameTime"].get<double>(), lastTime) << "in the order they happened";
        lastTime = e["gameTime"].get<double>();
        const std::string name = e["event"];
        if (name.rfind("ornebay_tessaroc_play_level_", 0) == 0) levels.push_back(name);
        if (name == "ad_impression") {
            EXPECT_EQ(e["params"].size(), 6u);
            if (e["params"]["ad_format"] == "INTER") interstitials.push_back(e["gameTime"]);
        }
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"ornebay_tessaroc_play_level_1", "ornebay_tessaroc_play_level_2"}));
    ASSERT_GE(interstitials.size(), 2u) << r.output;
    EXPECT_GE(interstitials[0], 15.0);
    for (size_t i = 1; i < interstitials.size(); ++i) EXPECT_GE(interstitials[i] - interstitials[i - 1], 15.0 - 1e-3);
}
