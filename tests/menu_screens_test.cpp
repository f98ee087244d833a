// The menu's level strip from saves the game wrote, the coin counter's count as coins come and
// go, and the frame-rate display that only --fps shows.
#include <gtest/gtest.h>

#include "content/MenuFactory.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIMenu.h"
#include "game/ui/showFPS.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISprites.h"
#include "support/HudWorld.h"

namespace {

// The strip as letters: c played, r to play, n ahead, b the boss level's own picture; and the
// numbers the four levels of the run show.
struct Strip {
    std::string icons;
    std::string numbers;
};

Strip ReadStrip(HudWorld& h) {
    UIMenu* menu = FindObjectOfType<UIMenu>();
    Strip s;
    if (!menu || !menu->MenuContent) return s;
    for (int i = 0; i < menu->MenuContent->childCount(); ++i) {
        GameObject* icon = menu->MenuContent->GetChild(i)->gameObject();
        const auto& sprite = icon->GetComponent<Image>()->sprite;
        s.icons += sprite == menu->Clear ? 'c' : sprite == menu->Reach ? 'r' : sprite == menu->nonPlay ? 'n' : 'b';
        if (Text* t = icon->GetComponentInChildren<Text>(true)) s.numbers += (s.numbers.empty() ? "" : " ") + t->text;
    }
    EXPECT_TRUE(h.Shown("LevelStrip"));
    return s;
}

TEST(MenuLevelStrip, ShowsThePlaceInTheRunOfFiveFromTheSave) {
    struct Case {
        int level;
        const char* icons;
        const char* numbers;
    } cases[] = {
        {1, "rnnnb", "1 2 3 4"},  {4, "cccrb", "1 2 3 4"},      {5, "ccccr", "1 2 3 4"},
        {10, "ccccr", "6 7 8 9"}, {12, "crnnb", "11 12 13 14"}, {999, "cccrb", "996 997 998 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        HudWorld h(PlayerAt(c.level, GameMode::KillEnemy));
        const Strip s = ReadStrip(h);
        EXPECT_EQ(s.icons, c.icons);
        EXPECT_EQ(s.numbers, c.numbers);
        EXPECT_EQ(h.TextOf("LevelMenuTxt"), "关卡" + std::to_string(c.level));
    }
}

// The coin total in the corner, frame by frame after a change made at `coins`.
std::vector<int> CountAfter(HudWorld& h, int change, int frames) {
    h.world.gm()->UpdateCoin(change);
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
        h.world.Frames(1);
        shown.push_back(std::stoi(h.TextOf("cointTxt")));
    }
    return shown;
}

TEST(MenuCoinCounter, CountsToTheNewTotalInAFractionOfASecond) {
    struct Case {
        const char* name;
        int coins, change;
        float timeScale;
    } cases[] = {
        {"a gain counts up", 100, 300, 1.f},
        {"a spend counts down", 400, -300, 1.f},
        {"while the game's time stands still", 100, 300, 0.f},
        {"a spend below nothing stops at 0", 300, -500, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudWorld h(PlayerAt(3, GameMode::KillEnemy, c.coins));
        h.world.Frames(20);
        ASSERT_EQ(h.TextOf("cointTxt"), std::to_string(c.coins));
        const int total = std::max(0, c.coins + c.change);
        // UpdateCoin itself restores the time scale; a pause right after it must not stop the count.
        h.world.gm()->UpdateCoin(c.change);
        Time::SetTimeScale(c.timeScale);
        std::vector<int> shown;
        for (int i = 0; i < 20; ++i) {
            h.world.Frames(1);
            shown.push_back(std::stoi(h.TextOf("cointTxt")));
        }
        Time::SetTimeScale(1);
        // 0.15 s at 60 frames a second: the new total from the tenth frame on.
        for (int i = 9; i < 20; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], total) << "frame " << i + 1;
        EXPECT_NE(shown[3], c.coins) << "it moves";
        EXPECT_NE(shown[3], total) << "and passes through values between";
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_TRUE(total > c.coins ? shown[i] >= shown[i - 1] : shown[i] <= shown[i - 1]) << "one way only";
    }
}

TEST(MenuCoinCounter, AChangeDuringACountGoesOnToTheNewestTotal) {
    HudWorld h(PlayerAt(3, GameMode::KillEnemy, 0));
    h.world.Frames(20);
    const int reached = CountAfter(h, 1000, 4).back();
    ASSERT_LT(reached, 800);
    const std::vector<int> shown = CountAfter(h, -200, 12);
    // From where the first count had got to, straight on to 800, never on toward 1000.
    EXPECT_GE(shown.front(), reached);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    for (int v : shown) EXPECT_LE(v, 800);
    EXPECT_EQ(shown.back(), 800);
    EXPECT_EQ(h.record().coin, 800);
}

TEST(MenuCoinCounter, TheValueOfACount) {
    struct Case {
        int from, to;
        float elapsed, time;
        int want;
    } cases[] = {
        {100, 400, 0.075f, 0.15f, 250},
        {400, 100, 0.075f, 0.15f, 250},
        {0, 10, 0.149f, 0.15f, 9},
        {0, 10, 0.15f, 0.15f, 10},
        {0, 10, 5.f, 0.15f, 10},
        {0, 10, 0.05f, 0.f, 10},
        {0, 2147483647, 0.075f, 0.15f, 1073741823},
        {-5, 5, 0.075f, 0.15f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountCoin::ValueAt(c.from, c.to, c.elapsed, c.time), c.want)
            << c.from << " to " << c.to << " at " << c.elapsed << " of " << c.time;
}

// What the display reads after `frames` frames of `dt` seconds each, from its start.
int SettledReading(float dt, int frames) {
    float smoothed = 0;
    for (int i = 0; i < frames; ++i) smoothed += (dt - smoothed) * showFPS::kSmoothing;
    return showFPS::Reading(smoothed);
}

TEST(MenuFpsDisplay, SettlesOnTheFrameRateAndNeverReadsMoreThan200) {
    struct Case {
        float dt;
        int want;
    } cases[] = {{1.f / 30, 30}, {1.f / 60, 60}, {1.f / 144, 144}, {1.f / 1000, 200}, {0.f, 200}, {0.5f, 2}};
    for (const Case& c : cases) EXPECT_EQ(SettledReading(c.dt, 600), c.want) << "dt " << c.dt;
    EXPECT_EQ(showFPS::Reading(0.f), 200);
    EXPECT_GT(SettledReading(1.f / 30, 5), 30) << "it comes down from above";
}

TEST(MenuFpsDisplay, ShowsOnlyWithTheOption) {
    {
        HudWorld h;
        EXPECT_FALSE(h.Shown("FpsTxt")) << "hidden as a store build ships";
    }
    MenuFactory::SetFpsShown(true);
    {
        HudWorld h;
        ASSERT_TRUE(h.Shown("FpsTxt"));
        h.world.Frames(300, 1.f / 30);
        EXPECT_EQ(h.TextOf("FpsTxt"), "30");
        EXPECT_EQ(Time::targetFrameRate(), showFPS::kTargetFrameRate);
        // Above every screen: the menu, the level, the bag and the panels.
        Canvas* own = GameObject::Find("FpsDisplay")->GetComponentInParent<Canvas>();
        ASSERT_NE(own, nullptr);
        for (Canvas* other : FindObjectsOfType<Canvas>()) {
            if (other != own) EXPECT_LT(other->sortingOrder, own->sortingOrder) << other->gameObject()->name;
        }
    }
    MenuFactory::SetFpsShown(false);
}

}  // namespace

// A button the game hides takes its drop shadow and caption with it (a new player's bag button
// is hidden until the first level is played), also when the whole menu closes and opens again.
TEST(MenuBagButton, ItsShadowAndCaptionShowExactlyWhenTheButtonDoes) {
    auto save = [](bool firstPlay) {
        auto d = PlayerDataJson::Read(nlohmann::json::parse(PlayerAt(3, GameMode::KillEnemy)));
        d.IsFirstPlay = firstPlay;
        return PlayerDataJson::Write(d).dump();
    };
    for (bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay ? "a new player" : "a returning player");
        HudWorld h(save(firstPlay));
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(h.Shown("InventoryBtn"), !firstPlay);
            EXPECT_EQ(h.Shown("InventoryBtnShadow"), !firstPlay);
            EXPECT_EQ(h.Shown("InventoryBtnCaption"), !firstPlay);
            h.ui->UIMenu->SetActive(false);
            EXPECT_FALSE(h.Shown("InventoryBtnShadow"));
            h.ui->UIMenu->SetActive(true);
        }
    }
}
