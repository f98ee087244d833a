// The game manager in the real game scene: loading at creation, the daily reset, coins, the
// game state and scene reloads.
#include <gtest/gtest.h>

#include <set>

#include "game/flow/InGameManager.h"
#include "game/progress/MenuAssetSprite.h"
#include "game/progress/PlayerDataJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/trace/Trace.h"
#include "support/GameWorld.h"

namespace {

using nlohmann::json;

// A returning player's file: no tutorial, some coins, offers with progress (so a redraw shows).
json ReturningPlayer() {
    Random::InitState(9);
    PlayerData d;
    d.Init();
    d.IsTutorial = false;
    d.IsOpenApp = false;
    d.coin = 300;
    d.dailyItems = {{ItemType::Hat, 2, 1, 3}, {ItemType::Weapon, 8, 2, 5}, {ItemType::Weapon, 12, 3, 10}};
    return PlayerDataJson::Write(d);
}

bool OffersRedrawn(const PlayerData& d) {
    for (const DailyItem& o : d.dailyItems)
        if (o.Count != 0) return false;
    return d.dailyItems.size() == 3;
}

TEST(GameManagerStart, FirstInstallSavesOnlyCompleteRecords) {
    GameWorld world;
    world.RecordSaves();
    world.LoadGame();
    GameManager* gm = world.gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(world.Logged("Save file not found in " + world.savePath().string()));
    EXPECT_EQ(gm->playerData.LevelMap, 1);
    EXPECT_EQ(gm->gameModeTemp, GameMode::KillEnemy);
    EXPECT_EQ(KeyValueStore::GetInt("CurrentDay"), 5);
    EXPECT_EQ(KeyValueStore::GetInt("CurrentDate"), 20240305);
    // The new player's Init asks for a save while the manager's record is still empty; only
    // the finished record may reach the disk.
    for (const std::string& s : world.saves) {
        json j = json::parse(s);
        ExpectCompleteRecord(j);
        EXPECT_EQ(j["LevelMap"], 1);
    }
    ASSERT_EQ(world.saves.size(), 1u);
    // The first frame shows the coins and the menu takes the day's offers as seen; both save
    // the same complete record, and the file ends up as the record in memory.
    world.Frames(1);
    EXPECT_GE(world.saves.size(), 2u);
    for (const std::string& s : world.saves) ExpectCompleteRecord(json::parse(s));
    EXPECT_EQ(json::parse(world.saves.back()), PlayerDataJson::Write(gm->playerData));
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
}

TEST(GameManagerStart, AStoredRecordIsLoadedAsItWas) {
    GameWorld world;
    world.WriteSave(ReturningPlayer().dump(4));
    KeyValueStore::SetInt("CurrentDay", 5);
    KeyValueStore::SetInt("CurrentDate", 20240305);
    world.LoadGame();
    EXPECT_EQ(world.gm()->playerData.coin, 300);
    EXPECT_FALSE(world.gm()->playerData.IsOpenApp);
    EXPECT_FALSE(OffersRedrawn(world.gm()->playerData));
    EXPECT_TRUE(world.events.empty()) << world.events.front();
}

TEST(GameManagerStart, DailyResetByDayAndByDate) {
    struct Case {
        const char* what;
        int storedDay;   // 0: absent
        int storedDate;  // 0: absent
        LocalClock::Date today;
        bool redrawn;
        bool openApp;
    };
    const Case cases[] = {
        {"first start", 0, 0, {2024, 3, 5}, true, false},
        {"old store, another day", 4, 0, {2024, 3, 5}, true, true},
        {"old store, same day number a month later", 5, 0, {2024, 4, 5}, false, false},
        {"same date", 5, 20240405, {2024, 4, 5}, false, false},
        {"same day number a month later", 5, 20240305, {2024, 4, 5}, true, true},
        {"same day number a year later", 5, 20230305, {2024, 3, 5}, true, true},
        {"another day", 4, 20240304, {2024, 3, 5}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld world(c.today);
        world.WriteSave(ReturningPlayer().dump());
        if (c.storedDay) KeyValueStore::SetInt("CurrentDay", c.storedDay);
        if (c.storedDate) KeyValueStore::SetInt("CurrentDate", c.storedDate);
        world.LoadGame();
        const PlayerData& d = world.gm()->playerData;
        EXPECT_EQ(OffersRedrawn(d), c.redrawn);
        EXPECT_EQ(d.IsOpenApp, c.openApp);
        EXPECT_EQ(KeyValueStore::GetInt("CurrentDay"), c.today.day);
        EXPECT_EQ(KeyValueStore::GetInt("CurrentDate"), c.today.AsNumber());
        // The redraw (or not) is in the file too.
        EXPECT_EQ(world.SaveJson()["dailyItems"], PlayerDataJson::Write(d)["dailyItems"]);
    }
}

TEST(GameManagerCoins, UpdateCoinClampsAndCountsOnlyGains) {
    GameWorld world;
    world.WriteSave(ReturningPlayer().dump());
    world.LoadGame();
    world.Frames(1);
    GameManager* gm = world.gm();
    PlayerData& d = gm->playerData;
    const int money = d.Achievements[7].Current;
    gm->UpdateCoin(-500);
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.Achievements[7].Current, money);
    gm->UpdateCoin(0);
    EXPECT_EQ(d.Achievements[7].Current, money);
    gm->UpdateCoin(250);
    EXPECT_EQ(d.coin, 250);
    EXPECT_EQ(d.Achievements[7].Current, money + 250);
    EXPECT_EQ(world.SaveJson()["coin"], 250);
    EXPECT_EQ(world.SaveJson()["Achievements"][7]["Current"], money + 250);

    // A total at the top of the range stays there instead of wrapping to a negative amount.
    d.coin = 2147483000;
    gm->UpdateCoin(1000);
    EXPECT_EQ(d.coin, 2147483647);
}

TEST(GameManagerCoins, UpdateCoinRestoresTheTimeScaleAndSaves) {
    GameWorld world;
    world.LoadGame();
    world.Frames(1);
    world.gm()->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.f);
    world.RecordSaves();
    world.gm()->UpdateCoin(0);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(world.saves.size(), 1u);
}

TEST(GameManagerState, EndGameActsOnceAndOnlyDuringPlay) {
    GameWorld world;
    world.LoadGame();
    world.Frames(1);
    GameManager* gm = world.gm();
    gm->EndGame(true);  // in the menu: nothing changes
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
    gm->PlayGame();
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    gm->EndGame(true);
    gm->EndGame(false);  // a late second call, as from a second dying enemy
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
    // The end screen comes 2 s of real time later, also with the game paused, and settles
    // the level once, as the first call said: a victory.
    Time::SetTimeScale(0);
    const int level = gm->playerData.LevelMap;
    world.Frames(115);
    EXPECT_EQ(world.engine().levelsEnded(), 0);
    world.Frames(10);
    EXPECT_EQ(world.engine().levelsEnded(), 1);
    EXPECT_EQ(gm->playerData.LevelMap, level + 1);
    EXPECT_TRUE(GameObject::Find("WinUI"));
    world.Frames(200);
    EXPECT_EQ(world.engine().levelsEnded(), 1);
}

TEST(GameManagerState, PvpStartsFrozenInThePvpMode) {
    GameWorld world;
    world.LoadGame();
    world.Frames(1);
    world.gm()->PvpPlay();
    EXPECT_EQ(world.gm()->gameModeTemp, GameMode::PVP);
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
}

TEST(GameManagerState, ResetReloadsTheSceneAndOnlyTheStateAndFileCarryOver) {
    GameWorld world;
    world.LoadGame();
    world.Frames(1);
    GameManager* first = world.gm();
    first->UpdateCoin(120);
    InGameManager::Instance()->UpdateCoin(30);
    first->PlayGame();
    first->ResetBtn();
    world.Frames(2);
    GameManager* second = world.gm();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
    EXPECT_EQ(second->playerData.coin, 120);
    EXPECT_EQ(InGameManager::Instance()->CoinInGame, 0);

    // The static state survives a reload that does not set it.
    GameManager::GameState = GameState::Gameplay;
    SceneManager::LoadScene(1);
    world.Frames(2);
    EXPECT_NE(world.gm(), second);
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
}

TEST(GameManagerState, QuittingAsksForTheOffersAtTheNextStart) {
    GameWorld world;
    world.WriteSave(ReturningPlayer().dump());
    KeyValueStore::SetInt("CurrentDay", 5);
    KeyValueStore::SetInt("CurrentDate", 20240305);
    world.LoadGame();
    world.Frames(1);
    ASSERT_FALSE(world.gm()->playerData.IsOpenApp);
    world.engine().NotifyApplicationQuit();
    EXPECT_EQ(world.SaveJson()["IsOpenApp"], true);
}

TEST(GameManagerScene, SingletonsAndNames) {
    GameWorld world;
    EXPECT_EQ(GameManager::Instance(), nullptr);  // no game scene yet
    world.LoadGame();
    GameManager* gm = world.gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(InGameManager::Instance(), nullptr);
    EXPECT_NE(MenuAssetSprite::Instance(), nullptr);
    std::set<std::string> names(gm->danhSachTenNhanVat.begin(), gm->danhSachTenNhanVat.end());
    EXPECT_EQ(gm->danhSachTenNhanVat.size(), 49u);
    EXPECT_EQ(names.size(), 49u);
    std::set<std::string> drawn;
    for (int i = 0; i < 2000; ++i) {
        std::string n = gm->GetRandomName();
        ASSERT_EQ(names.count(n), 1u) << n;
        drawn.insert(n);
    }
    EXPECT_EQ(drawn.size(), 49u);
}

TEST(GameManagerScene, TraceShowsTheGame) {
    GameWorld world;
    world.LoadGame();
    world.Frames(1);
    InGameManager::Instance()->UpdateCoin(40);
    world.gm()->PlayGame();
    json game = Trace::Snapshot()["game"];
    EXPECT_EQ(game,
              json({{"state", "Gameplay"}, {"level", 1}, {"mode", "KillEnemy"}, {"coins", 0}, {"levelCoins", 40}}));
}

}  // namespace
