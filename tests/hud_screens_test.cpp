// The HUD in the real game scene: the menu at the first frame, the level's title and icon per
// mode, the PvP countdown, the boss bar, the end screen's settlement of a level on victory and
// defeat, the bonus bar and the level strip.
#include <gtest/gtest.h>

#include "game/ads/ApplovinBridge.h"

#include "content/HudFactory.h"
#include "game/flow/InGameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/PlayerDataJson.h"
#include "game/ui/UIBonus.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"
#include "platform/window/Screen.h"
#include "support/HudWorld.h"

namespace {

// Checks the HUD by driving UIManager directly in a HudWorld built from a saved player record. A
// test sets the record, mode or level coins, calls StartGame, EndGame or Start, runs some frames
// where the result needs them, then looks up objects by name for what is shown and written.
// Settled values are also read back from the save, so a change made only in memory would be
// noticed. Tables of cases either build a new world per row or reuse one on purpose, and in the
// latter the state left by one row reaches the next.
TEST(HudMenu, FirstFrameShowsTheMenuWithTheLevelAndCoins) {
    // Past the first level, so the bag's button shows.
    nlohmann::json save = nlohmann::json::parse(PlayerAt(7, GameMode::KillEnemy, 321));
    // The flag is changed in the save text before the world is built from it, so the menu's first
    // frame already sees it.
    save["IsFirstPlay"] = false;
    HudWorld h(save.dump(4));
    ASSERT_NE(h.ui, nullptr);
    EXPECT_TRUE(h.Shown("UIMenu"));
    EXPECT_TRUE(h.Shown("PlayBtn"));
    EXPECT_TRUE(h.Shown("PvpBtn"));
    EXPECT_TRUE(h.Shown("inputField"));
    EXPECT_TRUE(h.Shown("InventoryBtn"));
    EXPECT_FALSE(h.Shown("UIInGame"));
    EXPECT_FALSE(h.Shown("UIEndGame"));
    EXPECT_FALSE(h.Shown("UIHPBoss"));
    EXPECT_EQ(h.TextOf("LevelMenuTxt"), "关卡7");
    EXPECT_EQ(h.TextOf("cointTxt"), "321");
}

TEST(HudMenu, TheDailyPanelOpensOnceForANewDay) {
    // The panel itself comes with the daily offers; a stand-in object shows what is shown.
    HudWorld h(PlayerAt(3, GameMode::CollectDiamond));
    h.world.engine().RunFrame(1.f / 60.f);
    struct Case {
        bool openApp, tutorial, shown;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, true}};
    // One world stands for several app starts, as Start is called by hand for each row. The panel
    // begins active, so the second row passes only if Start hides it, and the third shows that the
    // tutorial does not hold it back. The flag must end up false in the record and in the save, or
    // the panel would open again at the next start.
    for (const Case& c : cases) {
        GameObject* panel = GameObject::Create("UIDailyOffer");
        panel->SetActive(true);
        h.ui->UIDailyOffer = panel;
        h.record().IsOpenApp = c.openApp;
        h.record().IsTutorial = c.tutorial;
        h.ui->Start();
        EXPECT_EQ(panel->activeSelf(), c.shown) << c.openApp << c.tutorial;
        EXPECT_FALSE(h.record().IsOpenApp);
        EXPECT_FALSE(h.world.SaveJson()["IsOpenApp"].get<bool>());
    }
}

TEST(HudInGame, TitleAndIconOfEveryMode) {
    struct Case {
        GameMode mode;
        const char* title;
        const char* icon;
    } cases[] = {{GameMode::KillEnemy, "击败敌人", "sword"},
                 {GameMode::Survival, "生存", "clock"},
                 {GameMode::CollectDiamond, "收集钻石", "diamond"},
                 {GameMode::KillBoss, "击败 Boss", "skull"},
                 {GameMode::PVP, "人数", "sword"}};
    for (const Case& c : cases) {
        // The saved mode is KillEnemy in each row, so the title and icon can only follow the mode
        // handed to StartGame.
        HudWorld h(PlayerAt(12, GameMode::KillEnemy));
        h.ui->StartGame(c.mode);
        EXPECT_FALSE(h.Shown("UIMenu"));
        EXPECT_TRUE(h.Shown("UIInGame"));
        EXPECT_EQ(h.TextOf("LevelInGameTxt"), "关卡12");
        EXPECT_EQ(h.TextOf("GameModeTxt"), c.title);
        EXPECT_EQ(h.ui->IconGameMode->sprite, UISprites::Get(c.icon)) << c.title;
        // The icon has to take the native width of its new picture; swapping the sprite alone
        // would leave the previous width.
        EXPECT_EQ(h.ui->IconGameMode->rectTransform()->sizeDelta().x, UISprites::Get(c.icon)->nativeSize().x);
        // The boss title has its own font size and position, checked for this mode alone.
        if (c.mode == GameMode::KillBoss) {
            EXPECT_EQ(h.ui->GameModeTxt->fontSize, 45);
            EXPECT_FLOAT_EQ(h.ui->GameModeTxt->transform()->localPosition().x, 47.1f);
            EXPECT_FLOAT_EQ(h.ui->GameModeTxt->transform()->localPosition().y, -129.6f);
        }
        EXPECT_EQ(h.Shown("BoostBtn"), c.mode != GameMode::PVP) << c.title;
    }
}

TEST(HudInGame, PvpCountdownRunsFourSecondsThenStartsPlay) {
    HudWorld h(PlayerAt(4, GameMode::Survival));
    GameManager::GameState = GameState::Menu;
    h.ui->StartGame(GameMode::PVP);
    std::vector<std::string> seen;
    // The cap of 300 frames, five seconds, ends the loop if play does not start. The text is read
    // before the frame runs, so the opening \"3\" is caught, and a text is stored only when it
    // differs from the last one, which turns some sixty equal frames into one entry.
    for (int frame = 0; frame < 60 * 5 && GameManager::GameState == GameState::Menu; ++frame) {
        std::string t = h.Shown("CooldownTxt") ? h.TextOf("CooldownTxt") : "";
        if (!t.empty() && (seen.empty() || seen.back() != t)) seen.push_back(t);
        h.world.Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "开始"}));
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    // Four texts of about a second each make 4 s, with six frames of tolerance. The check reads
    // the absolute clock, so it relies on time starting near zero with this world.
    EXPECT_NEAR(Time::time(), 4.0, 0.1);
    EXPECT_FALSE(h.Shown("CooldownTxt"));
    EXPECT_FLOAT_EQ(h.ui->CooldownTxt->transform()->localScale().x, 1.f);
}

TEST(HudInGame, BossBarFillsByHealth) {
    HudWorld h(PlayerAt(5, GameMode::KillBoss));
    h.ui->StartGame(GameMode::KillBoss);
    h.ui->UIHPBoss->SetActive(true);
    // The fill is health over maximum, held at zero from below: 25 of 100 gives 0.25 and -5 gives
    // 0. A maximum of 0 must give an empty bar instead of a division by zero.
    struct Case {
        float hp, max, fill;
    } cases[] = {{25, 100, 0.25f}, {100, 100, 1}, {-5, 100, 0}, {10, 0, 0}};
    Image* fill = GameObject::Find("HpBoss")->GetComponent<Image>();
    for (const Case& c : cases) {
        h.ui->SetupUIBoss(c.hp, c.max);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.hp << "/" << c.max;
    }
}

// The settlement of a level on the end screen, victory and defeat, normal and PvP.
TEST(HudEndGame, SettlesTheLevel) {
    // Coins after are the 50 saved plus the level's coins, plus 100 for a victory: 50 + 40 + 100 =
    // 190, while a defeat gives 50 + 40 = 90. A PvP victory pays the same but moves neither the
    // level nor the achievement.
    struct Case {
        const char* what;
        bool victory;
        GameMode played;
        int levelCoins;
        int coinsAfter;       // from 50
        int levelAfter;       // from 7
        GameMode modeAfter;   // from Survival, bag [Survival]
        bool mapMayChange;    // from map 2
        int achievementStep;  // levels-won achievement progress gained
    } cases[] = {
        {"victory", true, GameMode::KillEnemy, 40, 190, 8, GameMode::Survival, true, 1},
        {"PvP victory", true, GameMode::PVP, 40, 190, 7, GameMode::Survival, true, 0},
        {"defeat", false, GameMode::KillEnemy, 40, 90, 7, GameMode::Survival, false, 0},
        {"defeat with nothing picked up", false, GameMode::CollectDiamond, 0, 50, 7, GameMode::Survival, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudWorld h(PlayerAt(7, GameMode::Survival));
        GameManager* gm = h.world.gm();
        // StartGame is not called here, so the played mode is set by hand; it is the one input
        // that separates the PvP victory row from the normal one.
        gm->gameModeTemp = c.played;
        // Read before EndGame, since the achievement is checked as a gain over this value.
        const int won = gm->playerData.GetAchievement(AchievementId::ReachLevel)->Current;
        InGameManager::Instance()->CoinInGame = c.levelCoins;
        const int ended = h.world.levelsEnded;
        h.ui->EndGame(c.victory);
        h.world.Frames(1);

        EXPECT_TRUE(h.Shown("UIEndGame"));
        EXPECT_FALSE(h.Shown("UIInGame"));
        EXPECT_EQ(h.Shown("WinUI"), c.victory);
        EXPECT_EQ(h.Shown("LoseUI"), !c.victory);
        EXPECT_TRUE(h.Shown("ContinueBtn"));
        EXPECT_TRUE(h.Shown("WatchAdsBtn"));
        // The title names the level just played, even where a victory has already saved level 8.
        EXPECT_EQ(h.TextOf("LevelEndGameTxt"), "关卡7");
        EXPECT_EQ(h.TextOf("CoinEndGameTxt"), std::to_string(c.levelCoins + (c.victory ? 100 : 0)));
        EXPECT_EQ(h.world.levelsEnded, ended + 1);

        const nlohmann::json saved = h.world.SaveJson();
        EXPECT_EQ(saved["coin"], c.coinsAfter);
        EXPECT_EQ(saved["LevelMap"], c.levelAfter);
        EXPECT_EQ(saved["gameMode"], static_cast<int>(c.modeAfter));
        EXPECT_FALSE(saved["IsFirstPlay"].get<bool>());
        EXPECT_EQ(saved["Achievements"][AchievementId::ReachLevel]["Current"], won + c.achievementStep);
        // A win may pick another map, so just the range 0 to 5 is checked; 2 itself remains a
        // valid result. A defeat must keep map 2.
        const int map = saved["MapNum"];
        EXPECT_GE(map, 0);
        EXPECT_LE(map, 5);
        if (!c.mapMayChange) EXPECT_EQ(map, 2);
        // The counter counts up to the new total in 0.15 s.
        h.world.Frames(10);
        EXPECT_EQ(h.TextOf("cointTxt"), std::to_string(c.coinsAfter));

        // A stray second call pays nothing more and counts no second level.
        h.ui->EndGame(!c.victory);
        // The second call passes the opposite result, so settling again would show up as extra
        // coins, another counted level or the wrong panel.
        EXPECT_EQ(h.world.SaveJson()["coin"], c.coinsAfter);
        EXPECT_EQ(h.world.levelsEnded, ended + 1);
        EXPECT_EQ(h.Shown("WinUI"), c.victory);
    }
}

TEST(HudEndGame, ContinueReloadsTheSceneAtTheNextLevel) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    h.ui->StartGame(GameMode::KillEnemy);
    GameManager::GameState = GameState::EndGame;
    h.ui->EndGame(true);
    h.world.Frames(1);
    h.Tap("ContinueBtn");
    h.world.Frames(1);
    // The HUD is added after the frame that follows the tap, once the reload has replaced the
    // scene; added earlier it would belong to the scene being left.
    h.AddHud();
    h.world.Frames(1);
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
    EXPECT_TRUE(h.Shown("UIMenu"));
    EXPECT_FALSE(h.Shown("UIEndGame"));
    EXPECT_EQ(h.TextOf("LevelMenuTxt"), "关卡8");
}

TEST(HudEndGame, BonusBarZonesAndOnePayment) {
    // The zones mirror around zero, and a border belongs to the lower multiplier: -163 pays 2
    // while -162.9 pays 3, and -55 pays 3 while -54.9 pays 4.
    struct Case {
        float x;
        int m;
    } cases[] = {{-268, 2}, {-163, 2}, {-162.9f, 3}, {-55, 3}, {-54.9f, 4},
                 {0, 4},    {20, 4},   {55, 3},      {163, 2}, {268, 2}};
    for (const Case& c : cases) EXPECT_EQ(UIBonus::Multiplier(c.x), c.m) << c.x;

    HudWorld h(PlayerAt(7, GameMode::KillEnemy, 0));
    // The coins are set before StartGame, which must leave them alone for the 40 to be paid. With
    // an empty purse and a defeat, no victory bonus mixes into the sums below.
    InGameManager::Instance()->CoinInGame = 40;
    h.ui->StartGame(GameMode::KillEnemy);
    GameManager::GameState = GameState::EndGame;
    h.ui->EndGame(false);
    h.world.Frames(3);
    EXPECT_EQ(h.record().coin, 40);
    UIBonus* bonus = FindObjectOfType<UIBonus>();
    ASSERT_NE(bonus, nullptr);
    // The selector slides on the real clock, so it moves while time stands still.
    Time::SetTimeScale(0);
    const float before = bonus->Select->transform()->localPosition().x;
    h.world.Frames(5);
    const float x = bonus->Select->transform()->localPosition().x;
    EXPECT_NE(x, before);
    // Both texts must agree with the selector's position in the same frame; in the middle zone
    // that is \" X4\" and 40 * 4 = 160.
    EXPECT_EQ(h.TextOf("adXTxt"), " X" + std::to_string(UIBonus::Multiplier(x)));
    EXPECT_EQ(h.TextOf("coinTxt"), std::to_string(40 * UIBonus::Multiplier(x)));
    const int videos = h.record().GetAchievement(AchievementId::WatchAd)->Current;
    // No ad network: the press shows no ad and pays nothing.
    h.Tap("WatchAdsBtn");
    EXPECT_EQ(h.record().coin, 40);
    EXPECT_EQ(h.record().GetAchievement(AchievementId::WatchAd)->Current, videos);
    // An ad watched to the end pays.
    ApplovinBridge::SetRewardedService([](std::function<void()> done, std::function<void()>) {
        done();
        return true;
    });
    h.Tap("WatchAdsBtn");
    // Paid by the zone where the selector stopped.
    const float stopped = bonus->Select->transform()->localPosition().x;
    const int m = UIBonus::Multiplier(stopped);
    // The bonus comes on top of the 40 already settled: with a multiplier of 3 the total is 40 +
    // 120 = 160.
    EXPECT_EQ(h.record().coin, 40 + 40 * m);
    EXPECT_EQ(h.record().GetAchievement(AchievementId::WatchAd)->Current, videos + 1);
    // The test stopped time above, so a scale of 1 shows that the rewarded press set it running
    // again.
    EXPECT_EQ(Time::timeScale(), 1.f);
    h.world.Frames(5);
    EXPECT_EQ(bonus->Select->transform()->localPosition().x, stopped);
    h.Tap("WatchAdsBtn");
    EXPECT_EQ(h.record().coin, 40 + 40 * m) << "one bonus per end screen";
    // The service is set on the class, not on this world, so it is cleared to keep later tests
    // from being paid by it.
    ApplovinBridge::SetRewardedService({});
}

TEST(HudMenu, LevelStripShowsThePlaceInTheRunOfFive) {
    HudWorld h(PlayerAt(1, GameMode::KillEnemy));
    auto nonPlay = UISprites::Get("circle"), clear = UISprites::Get("check"), reach = UISprites::Get("star"),
         boss = UISprites::Get("skull");
    GameObject* content = UIFactory::CreateObject("MenuContent", h.ui->UIMenu->transform());
    std::vector<Image*> icons;
    for (int i = 0; i < 5; ++i)
        icons.push_back(UIFactory::CreateImage(content->transform(), "L" + std::to_string(i), i == 4 ? boss : nonPlay,
                                               Color::White(), {0.5f, 0.5f}, {i * 100.f, 0}, {80, 80}));
    UIMenu* strip = FindObjectOfType<UIMenu>();
    strip->MenuContent = content->transform();
    strip->nonPlay = nonPlay;
    strip->Clear = clear;
    strip->Reach = reach;
    // The place is (level - 1) mod 5, so level 13 lands on the third icon with two cleared before
    // it; 0 and -7 count as the first place. The icons are not reset between rows, so the order of
    // the table matters: after level 5 puts the star on the last icon, later rows expect it there
    // even when the place is the first.
    struct Case {
        int level;
        const char* expect;  // n nonPlay, c Clear, r Reach, b the boss picture
    } cases[] = {{1, "rnnnb"},  {2, "crnnb"},  {4, "cccrb"}, {5, "ccccr"}, {10, "ccccr"},
                 {11, "rnnnr"}, {13, "ccrnr"}, {0, "rnnnr"}, {-7, "rnnnr"}};
    for (const Case& c : cases) {
        h.record().LevelMap = c.level;
        strip->CheckLevel();
        std::string got;
        // Sprites are compared by identity, and whatever matches none of the first three is
        // written as b.
        for (Image* i : icons)
            got += i->sprite == nonPlay ? 'n' : i->sprite == clear ? 'c' : i->sprite == reach ? 'r' : 'b';
        EXPECT_EQ(got, c.expect) << "level " << c.level;
    }
}

}  // namespace
