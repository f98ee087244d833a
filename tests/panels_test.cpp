// The panels over the menu and the level, in the real game scene: the settings panel that pauses
// a level, its sound switches in prefs.json, the daily offers (countdown, rows, presses, the full
// bag, the renewal by a rewarded ad, the new day), the achievements (row states, claims, the
// badge) and the end screen's bonus bar paying once.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "game/ads/ApplovinBridge.h"
#include "game/characters/AudioManager.h"
#include "game/flow/InGameManager.h"
#include "game/inventory/UIBag.h"
#include "game/player/PlayerController.h"
#include "game/ui/PanelSlide.h"
#include "game/ui/UIAchievement.h"
#include "game/ui/UIBonus.h"
#include "game/ui/UIDailyOffer.h"
#include "game/ui/UISetting.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/HudWorld.h"

namespace {

// Counts the rewarded ads asked for and the interstitials every clicking button asks for; the
// ads complete when `completes` is set. Both hooks are put back afterwards.
struct AdProbe {
    int rewarded = 0;
    int interstitials = 0;
    bool completes = false;
    AdProbe() {
        ApplovinBridge::SetRewardedService([this](std::function<void()> done, std::function<void()>) {
            ++rewarded;
            if (!completes) return false;
            done();
            return true;
        });
        AudioManager::SetInterstitialRequest([this] { ++interstitials; });
    }
    ~AdProbe() {
        ApplovinBridge::SetRewardedService({});
        AudioManager::SetInterstitialRequest({});
    }
};

// A press and release at the centre of `t`, through the input queue.
void TapAt(HudWorld& h, Transform* t) {
    ASSERT_NE(t, nullptr);
    const Vector3 c = t->GetComponent<RectTransform>()->WorldCenter();
    Input::InjectPointerMove(0, {c.x, c.y});
    Input::InjectPointerDown(0, {c.x, c.y});
    h.world.Frames(1);
    Input::InjectPointerUp(0, {c.x, c.y});
    h.world.Frames(1);
}

// Long enough for any panel to finish sliding.
void Settle(HudWorld& h) { h.world.Frames(30); }

nlohmann::json Prefs(const HudWorld& h) { return nlohmann::json::parse(ReadText(h.world.dataDir() / "prefs.json")); }

TEST(PanelsSettings, PausesALevelAndSlidesOnTheRealClock) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    h.world.gm()->PlayGame();
    h.world.Frames(2);
    ASSERT_EQ(GameManager::GameState, GameState::Gameplay);
    UISetting* setting = FindObjectOfType<UISetting>();
    ASSERT_NE(setting, nullptr);
    PanelSlide* slide = setting->SettingContent->GetComponent<PanelSlide>();
    const float home = slide->card->localPosition().y;

    h.Tap("PauseBtn");
    EXPECT_TRUE(setting->IsSettingOn);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(h.Shown("HomeBtn"));
    EXPECT_TRUE(h.Shown("PauseContent"));
    // Game time stands still, the slide does not.
    const float gameTime = Time::time();
    const Vector3 player = h.world.gm()->currentPlayer->transform()->position();
    EXPECT_LT(slide->card->localPosition().y, home);
    Settle(h);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(h.world.gm()->currentPlayer->transform()->position(), player);
    EXPECT_FLOAT_EQ(slide->card->localPosition().y, home);

    h.Tap("CloseBtn");
    EXPECT_FALSE(setting->IsSettingOn);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(h.Shown("HomeBtn"));
    EXPECT_TRUE(h.Shown("SettingPanel")) << "it slides out first";
    Settle(h);
    EXPECT_FALSE(h.Shown("SettingPanel"));
    EXPECT_GT(Time::time(), gameTime);

    // Esc twice in quick succession turns the panel round mid-slide: it ends open and paused.
    for (int i = 0; i < 3; ++i) {
        Input::InjectKeyDown(KeyCode::Escape);
        h.world.Frames(1);
        Input::InjectKeyUp(KeyCode::Escape);
        h.world.Frames(3);
    }
    Settle(h);
    EXPECT_TRUE(setting->IsSettingOn);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(h.Shown("SettingPanel"));
    EXPECT_FLOAT_EQ(slide->card->localPosition().y, home);

    // Home leaves the level for the menu, and time runs there.
    h.Tap("HomeBtn");
    h.world.Frames(2);
    h.AddHud();
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(h.Shown("UIMenu"));
    EXPECT_FALSE(h.Shown("SettingPanel"));
}

TEST(PanelsSettings, InTheMenuTimeRunsAndHomeStaysHidden) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    AdProbe ads;
    h.Tap("SettingBtn");
    EXPECT_TRUE(h.Shown("SettingPanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(h.Shown("HomeBtn"));
    EXPECT_FALSE(h.Shown("PauseContent"));
    EXPECT_GE(ads.interstitials, 1) << "the press clicks, and every click may bring an interstitial";
    Settle(h);
    h.Tap("CloseBtn");
    Settle(h);
    EXPECT_FALSE(h.Shown("SettingPanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(PanelsSettings, SwitchesGoToPrefsAndComeBackAtTheNextStart) {
    // The stored value as the file holds it, what the switch shows, and what a press stores.
    struct Case {
        const char* prefs;
        bool musicOffShown, soundOffShown;
        int musicAfterPress, soundAfterPress;
    } cases[] = {
        {R"({})", false, false, 0, 0},                                  // a fresh install: both on
        {R"({"soundBgSource": 0, "sfxSound": 1})", true, false, 1, 0},  // music off
        {R"({"soundBgSource": 2, "sfxSound": -1})", true, true, 1, 1},  // odd values read as off
        {R"({"soundBgSource": 1.0, "sfxSound": 0.5})", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        HudWorld h;
        WriteText(h.world.dataDir() / "prefs.json", c.prefs);
        KeyValueStore::Load(h.world.dataDir() / "prefs.json");
        // Today's offers were drawn already, so no daily panel comes up over the menu.
        KeyValueStore::SetInt("CurrentDay", 5);
        KeyValueStore::SetInt("CurrentDate", 20240305);
        h.world.WriteSave(PlayerAt(4, GameMode::KillEnemy));
        h.Load();
        h.Tap("SettingBtn");
        Settle(h);
        EXPECT_EQ(h.Shown("MusicMute"), c.musicOffShown) << c.prefs;
        EXPECT_EQ(h.Shown("SoundMute"), c.soundOffShown) << c.prefs;
        h.Tap("MusicBtn");
        h.Tap("SoundBtn");
        EXPECT_EQ(Prefs(h)["soundBgSource"], c.musicAfterPress) << c.prefs;
        EXPECT_EQ(Prefs(h)["sfxSound"], c.soundAfterPress) << c.prefs;
        EXPECT_EQ(h.Shown("MusicMute"), c.musicAfterPress != 1) << c.prefs;

        // The next start reads them back.
        KeyValueStore::Load(h.world.dataDir() / "prefs.json");
        h.world.LoadGame();
        h.world.Frames(2);
        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->IsMusicOn, c.musicAfterPress) << c.prefs;
        EXPECT_EQ(audio->IsSoundOn, c.soundAfterPress) << c.prefs;
        h.Tap("SettingBtn");
        EXPECT_EQ(h.Shown("MusicMute"), c.musicAfterPress != 1) << c.prefs;
        EXPECT_EQ(h.Shown("SoundMute"), c.soundAfterPress != 1) << c.prefs;
    }
}

TEST(PanelsDaily, CountdownFromTheClock) {
    struct Start {
        LocalClock::TimeOfDay now;
        float seconds;
        const char* text;
    } starts[] = {
        {{23, 0, 0}, 3720, "01:02:00"},
        {{23, 59, 30}, 150, "00:02:30"},
        {{0, 0, 0}, 86520, "00:02:00"},  // a whole day and two minutes: the day is not shown
        {{12, 34, 56}, 41224, "11:27:04"},
    };
    for (const Start& s : starts) {
        EXPECT_EQ(UIDailyOffer::SecondsToReset(s.now), s.seconds) << s.text;
        EXPECT_EQ(UIDailyOffer::CountdownText(s.seconds), s.text);
    }
    struct Span {
        float seconds;
        const char* text;
    } spans[] = {
        {0, "00:00:00"},     {149.6f, "00:02:29"},
        {-0.4f, "00:00:00"}, {-61, "00:01:01"},  // past the end it shows the size of the overrun
        {90000, "01:00:00"}, {86399.9f, "23:59:59"},
    };
    for (const Span& s : spans) EXPECT_EQ(UIDailyOffer::CountdownText(s.seconds), s.text) << s.seconds;

    // The panel counts down on game time from the clock at each opening.
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    LocalClock::SetTimeSource([] { return LocalClock::TimeOfDay{23, 59, 30}; });
    h.Tap("DailyOfferBtn");
    h.world.Frames(30);
    EXPECT_EQ(h.TextOf("TextTimeReset"), "00:02:29");
    // The clock put back an hour while the panel is closed: the next opening starts from it.
    h.Tap("CloseBtn");
    Settle(h);
    LocalClock::SetTimeSource([] { return LocalClock::TimeOfDay{22, 59, 30}; });
    h.Tap("DailyOfferBtn");
    h.world.Frames(1);
    EXPECT_EQ(h.TextOf("TextTimeReset"), "01:02:29");
    LocalClock::SetTimeSource({});
}

TEST(PanelsDaily, TheFirstStartOfANewDayOpensThePanelWithNewOffers) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    EXPECT_FALSE(h.Shown("UIDailyOffer"));
    h.record().dailyItems = {{ItemType::Hat, 1, 3, 3}, {ItemType::Weapon, 2, 3, 3}, {ItemType::Weapon, 3, 1, 3}};
    h.world.gm()->SaveData();

    // The same day again: the offers and the closed panel stay.
    h.world.LoadGame();
    h.world.Frames(2);
    EXPECT_FALSE(h.Shown("UIDailyOffer"));
    EXPECT_EQ(GameManager::Instance()->playerData.dailyItems[2].Count, 1);

    // Past midnight: new offers, and the panel opens over the menu.
    h.world.SetToday({2024, 3, 6});
    h.world.LoadGame();
    h.world.Frames(2);
    EXPECT_TRUE(h.Shown("UIDailyOffer"));
    for (const DailyItem& d : GameManager::Instance()->playerData.dailyItems) EXPECT_EQ(d.Count, 0);
}

TEST(PanelsDaily, TheAutopilotClosesThePanelOfANewDayAndPlays) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    h.world.SetToday({2024, 3, 6});
    h.world.LoadGame();
    h.world.Frames(1);
    ASSERT_TRUE(h.Shown("UIDailyOffer"));
    Autopilot pilot;
    InputSystem::Get().AddFeeder(&pilot);
    for (int frames = 0; GameManager::GameState != GameState::Gameplay && frames < 240; ++frames) h.world.Frames(1);
    InputSystem::Get().RemoveFeeder(&pilot);
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    EXPECT_FALSE(h.Shown("UIDailyOffer"));
}

TEST(PanelsDaily, RowsComeFromTheHiddenTemplate) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    h.record().dailyItems = {{ItemType::Weapon, 4, 0, 3}, {ItemType::Hat, 19, 2, 30}, {ItemType::Weapon, 23, 30, 30}};
    for (int opening = 0; opening < 2; ++opening) {
        h.Tap("DailyOfferBtn");
        Settle(h);
        UIDailyOffer* daily = FindObjectOfType<UIDailyOffer>();
        ASSERT_NE(daily, nullptr);
        EXPECT_FALSE(daily->ItemTemplate->gameObject()->activeSelf());
        ASSERT_EQ(daily->items.size(), 3u) << "rows are made once";
        EXPECT_EQ(daily->Content->childCount(), 4) << "the template and three rows";
        struct Row {
            const char* lv;
            const char* count;
            bool open;
        } rows[] = {{"Lv: 5", "0/3", true}, {"Lv: 20", "2/30", true}, {"Lv: 24", "30/30", false}};
        for (int i = 0; i < 3; ++i) {
            Transform* row = daily->items[static_cast<size_t>(i)].get();
            EXPECT_TRUE(row->gameObject()->activeSelf());
            EXPECT_EQ(row->Find("lvTxt")->GetComponent<Text>()->text, rows[i].lv);
            EXPECT_EQ(row->Find("WatchAdsBtn/CountTxt")->GetComponent<Text>()->text, rows[i].count);
            EXPECT_EQ(row->Find("WatchAdsBtn")->gameObject()->activeSelf(), rows[i].open);
            EXPECT_EQ(row->Find("DoneMark")->gameObject()->activeSelf(), !rows[i].open);
            const DailyItem& offer = h.record().dailyItems[static_cast<size_t>(i)];
            EXPECT_EQ(row->Find("Icon")->GetComponent<Image>()->sprite,
                      UIBag::Instance()->GetItemBase(offer.ID, offer.itemType).icon);
        }
        h.Tap("CloseBtn");
        Settle(h);
    }
}

TEST(PanelsDaily, PressesGiveTheItemAndTheLastOneAsksForOneAd) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    AdProbe ads;
    h.record().dailyItems = {{ItemType::Weapon, 7, 0, 3}, {ItemType::Hat, 6, 4, 5}, {ItemType::Weapon, 9, 9, 10}};
    h.Tap("DailyOfferBtn");
    Settle(h);
    UIDailyOffer* daily = FindObjectOfType<UIDailyOffer>();
    auto press = [&](int row) { TapAt(h, daily->items[static_cast<size_t>(row)]->Find("WatchAdsBtn")); };
    auto owned = [&](ItemType type, int level) {
        int n = 0;
        for (const Item& it : h.record().PlayerListItem) n += it.itemType == type && it.Level == level;
        return n;
    };
    const int weapons7 = owned(ItemType::Weapon, 7);
    const int interstitials = ads.interstitials;

    press(0);
    press(0);
    EXPECT_EQ(h.world.SaveJson()["dailyItems"][0]["Count"], 2) << "every press is saved";
    EXPECT_EQ(owned(ItemType::Weapon, 7), weapons7);
    press(0);
    EXPECT_EQ(owned(ItemType::Weapon, 7), weapons7 + 1) << "the third press gives the item";
    EXPECT_FALSE(daily->items[0]->Find("WatchAdsBtn")->gameObject()->activeSelf());
    EXPECT_TRUE(daily->items[0]->Find("DoneMark")->gameObject()->activeSelf());
    EXPECT_EQ(h.record().dailyItems[0].Count, 3);
    press(1);
    EXPECT_EQ(ads.rewarded, 0) << "a press shows no ad while an offer is open";

    // The last open offer completes: one rewarded ad, not ready, and nothing else happens.
    press(2);
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_TRUE(h.record().CheckDailyOfferFullComplete());
    EXPECT_EQ(ads.interstitials, interstitials) << "no press of the panel asks for an interstitial";
    for (int i = 0; i < 3; ++i) press(i);
    EXPECT_EQ(ads.rewarded, 1) << "complete offers take no more presses";

    // The next day's set, drawn by an ad watched to the end, is on the rows and on disk.
    h.record().dailyItems[2].Count = 9;
    ads.completes = true;
    daily->items[2]->Find("WatchAdsBtn")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(ads.rewarded, 2);
    ASSERT_EQ(h.record().dailyItems.size(), 3u);
    const nlohmann::json saved = h.world.SaveJson()["dailyItems"];
    for (int i = 0; i < 3; ++i) {
        const DailyItem& d = h.record().dailyItems[static_cast<size_t>(i)];
        EXPECT_EQ(d.Count, 0);
        EXPECT_EQ(saved[i]["Count"], 0);
        EXPECT_EQ(saved[i]["ID"], d.ID);
        EXPECT_EQ(daily->items[static_cast<size_t>(i)]->Find("WatchAdsBtn/CountTxt")->GetComponent<Text>()->text,
                  "0/" + std::to_string(d.Target));
        EXPECT_TRUE(daily->items[static_cast<size_t>(i)]->Find("WatchAdsBtn")->gameObject()->activeSelf());
    }
    EXPECT_EQ(ads.interstitials, interstitials);
}

TEST(PanelsDaily, AFullBagLeavesTheCompletingPressUncounted) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy));
    UIBag* bag = UIBag::Instance();
    ASSERT_NE(bag, nullptr);
    // Items of levels nobody else holds, so nothing can merge to make room.
    for (int level = 5; level < 20 && bag->CheckHaveSlot(); ++level) {
        for (ItemType type : {ItemType::Hat, ItemType::Weapon}) {
            bag->AutoMergeBtn();
            if (bag->CheckHaveSlot()) bag->SetNewItem(bag->GetItemBase(level, type), false);
        }
    }
    bag->AutoMergeBtn();
    ASSERT_FALSE(bag->CheckHaveSlot());
    const size_t owned = h.record().PlayerListItem.size();
    h.record().dailyItems = {{ItemType::Weapon, 3, 2, 3}, {ItemType::Hat, 1, 0, 3}, {ItemType::Hat, 2, 0, 3}};
    h.Tap("DailyOfferBtn");
    Settle(h);
    UIDailyOffer* daily = FindObjectOfType<UIDailyOffer>();
    Transform* button = daily->items[0]->Find("WatchAdsBtn");

    TapAt(h, button);
    EXPECT_EQ(h.record().dailyItems[0].Count, 2) << "the press does not count";
    EXPECT_EQ(h.record().PlayerListItem.size(), owned);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_TRUE(h.Shown("BagFullTxt"));
    h.world.Frames(150);
    EXPECT_FALSE(h.Shown("BagFullTxt"));

    // A place made free: the same press now gives the item.
    h.record().RemoveItem(h.record().PlayerListItem.back());
    bag->AutoMergeBtn();
    ASSERT_TRUE(bag->CheckHaveSlot());
    TapAt(h, button);
    EXPECT_EQ(h.record().dailyItems[0].Count, 3);
    EXPECT_EQ(h.record().PlayerListItem.size(), owned);
    EXPECT_EQ(h.record().PlayerListItem.back().Level, 3);
    EXPECT_EQ(h.record().PlayerListItem.back().itemType, ItemType::Weapon);
}

TEST(PanelsAchievement, RowsShowEachStateAndAClaimPaysOnceAndIsSaved) {
    HudWorld h(PlayerAt(4, GameMode::KillEnemy, 0));
    PlayerData& r = h.record();
    r.GetAchievement(AchievementId::KillEnemy)->Current = 50;      // stage 1 reached
    r.GetAchievement(AchievementId::MergeAny)->Current = 12;       // stage 2 repeats stage 1's 10
    r.GetAchievement(AchievementId::BreakObject)->Current = 4;     // one short
    r.GetAchievement(AchievementId::TotalMoney)->Current = 12345;  // beyond its 10000
    Achievement* videos = r.GetAchievement(AchievementId::WatchAd);
    videos->Level = 14;
    videos->Current = 60;
    videos->Target = 55;
    videos->IsComplete = true;
    h.world.gm()->SaveData();
    // The badge follows the record as progress comes in.
    r.UpgradeAchievement(AchievementId::BreakObject);
    EXPECT_TRUE(h.ui->Notificaton->activeSelf());

    h.Tap("AchievementBtn");
    Settle(h);
    UIAchievement* panel = FindObjectOfType<UIAchievement>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items.size(), 8u);
    auto shown = [&](int row, const char* part) {
        return panel->items[static_cast<size_t>(row)]->Find(part)->gameObject()->activeSelf();
    };
    auto text = [&](int row, const char* part) {
        return panel->items[static_cast<size_t>(row)]->Find(part)->GetComponent<Text>()->text;
    };
    struct Row {
        int id;
        const char* task;
        const char* progress;
        const char* coins;
        bool earn, unEarn, complete;
    } rows[] = {
        {AchievementId::ReachLevel, "到达关卡10", "0/10", "100", false, true, false},
        {AchievementId::BreakObject, "打破装饰5次", "5/5", "100", true, false, false},
        {AchievementId::WatchAd, "看视频55次", "60/55", "500", false, false, true},
        {AchievementId::MergeAny, "合并装备10次", "12/10", "100", true, false, false},
        {AchievementId::KillEnemy, "击败敌人50次", "50/50", "100", true, false, false},
        {AchievementId::TotalMoney, "拥有钞票总额10000次", "12345/10000", "100", true, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(text(row.id, "MissionDescribleTxt"), row.task);
        EXPECT_EQ(text(row.id, "ProgressTxt"), row.progress);
        EXPECT_EQ(text(row.id, "CoinEarnTxt"), row.coins);
        EXPECT_EQ(shown(row.id, "EarnBtn"), row.earn) << row.task;
        EXPECT_EQ(shown(row.id, "UnEarn"), row.unEarn) << row.task;
        EXPECT_EQ(shown(row.id, "CompleteBtn"), row.complete) << row.task;
    }

    // A claim pays the reward shown, moves on to the next stage and is on disk at once; a second
    // press of the same button pays nothing, since the next stage is not reached.
    Button* earn = panel->items[AchievementId::KillEnemy]->Find("EarnBtn")->GetComponent<Button>();
    earn->onClick.Invoke();
    earn->onClick.Invoke();
    EXPECT_EQ(r.coin, 100);
    const nlohmann::json saved = h.world.SaveJson()["Achievements"][AchievementId::KillEnemy];
    EXPECT_EQ(saved["Level"], 2);
    EXPECT_EQ(saved["Target"], 200);
    EXPECT_EQ(text(AchievementId::KillEnemy, "MissionDescribleTxt"), "击败敌人200次");
    EXPECT_EQ(text(AchievementId::KillEnemy, "ProgressTxt"), "50/200");
    EXPECT_FALSE(shown(AchievementId::KillEnemy, "EarnBtn"));
    EXPECT_TRUE(shown(AchievementId::KillEnemy, "UnEarn"));

    // Progress beyond the next target: that stage is claimable at once.
    TapAt(h, panel->items[AchievementId::MergeAny]->Find("EarnBtn"));
    EXPECT_EQ(r.coin, 200);
    EXPECT_TRUE(shown(AchievementId::MergeAny, "EarnBtn"));
    TapAt(h, panel->items[AchievementId::MergeAny]->Find("EarnBtn"));
    EXPECT_EQ(r.coin, 300);
    EXPECT_EQ(text(AchievementId::MergeAny, "ProgressTxt"), "12/100");
    // Every coin gained counts toward the money total, the claims' own included.
    TapAt(h, panel->items[AchievementId::TotalMoney]->Find("EarnBtn"));
    EXPECT_EQ(r.coin, 400);
    EXPECT_EQ(text(AchievementId::TotalMoney, "ProgressTxt"), "12745/50000");
    EXPECT_TRUE(h.ui->Notificaton->activeSelf());
    TapAt(h, panel->items[AchievementId::BreakObject]->Find("EarnBtn"));
    EXPECT_EQ(r.coin, 500);
    EXPECT_FALSE(h.ui->Notificaton->activeSelf()) << "nothing waits any more";

    // Reopened: the same rows, the complete one still shows only its finished look.
    h.Tap("CloseBtn");
    Settle(h);
    h.Tap("AchievementBtn");
    Settle(h);
    EXPECT_EQ(panel->items.size(), 8u);
    EXPECT_EQ(panel->Content->childCount(), 9);
    EXPECT_TRUE(shown(AchievementId::WatchAd, "CompleteBtn"));
    EXPECT_FALSE(shown(AchievementId::WatchAd, "EarnBtn"));
    EXPECT_FALSE(shown(AchievementId::WatchAd, "UnEarn"));
}

TEST(PanelsBonus, AnAdInTheFourZonePaysFourTimesOnceAndDisablesTheButton) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy, 0));
    AdProbe ads;
    InGameManager::Instance()->CoinInGame = 40;
    h.ui->StartGame(GameMode::KillEnemy);
    GameManager::GameState = GameState::EndGame;
    h.ui->EndGame(false);
    h.world.Frames(3);
    ASSERT_EQ(h.record().coin, 40);
    UIBonus* bonus = FindObjectOfType<UIBonus>();
    ASSERT_NE(bonus, nullptr);
    // The ad ends with the selector at 20, inside the x4 zone.
    ApplovinBridge::SetRewardedService([&](std::function<void()> done, std::function<void()>) {
        ++ads.rewarded;
        const Vector3 p = bonus->Select->transform()->localPosition();
        bonus->Select->transform()->SetLocalPosition({20, p.y, 0});
        done();
        return true;
    });
    h.Tap("WatchAdsBtn");
    EXPECT_EQ(h.record().coin, 40 + 160);
    EXPECT_EQ(h.TextOf("adXTxt"), " X4");
    EXPECT_EQ(h.TextOf("coinTxt"), "160");
    EXPECT_FALSE(bonus->WatchBtn->interactable());
    h.Tap("WatchAdsBtn");
    bonus->WatchAdsBtn();
    EXPECT_EQ(h.record().coin, 200);
    EXPECT_EQ(ads.rewarded, 1);
}

}  // namespace
