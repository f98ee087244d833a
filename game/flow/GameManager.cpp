#include "game/flow/GameManager.h"

#include "game/flow/InGameManager.h"
#include "game/flow/LocalClock.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/SaveSystem.h"
#include "game/shared/AchievementId.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/trace/Trace.h"

namespace {
constexpr const char* kCurrentDayKey = "CurrentDay";
constexpr const char* kCurrentDateKey = "CurrentDate";
constexpr int kGameSceneBuildIndex = 1;

const char* StateName(GameState s) {
    switch (s) {
        case GameState::Menu:
            return "Menu";
        case GameState::Gameplay:
            return "Gameplay";
        case GameState::EndGame:
            return "EndGame";
    }
    return "?";
}
}  // namespace

void GameManager::Awake() {
    LoadSave();
    gameModeTemp = playerData.gameMode;
    Trace::Register("game", this, [this] {
        InGameManager* inGame = InGameManager::Instance();
        return nlohmann::ordered_json{
            {"state", StateName(GameState)},
            {"level", playerData.LevelMap},
            {"mode", GameModeName(gameModeTemp)},
            {"coins", playerData.coin},
            {"levelCoins", inGame ? inGame->CoinInGame : 0},
        };
    });
}

void GameManager::LoadSave() {
    playerData = PlayerData();
    if (throwawayRecord) {
        // A new player's record that nothing ever writes: the Init's saves are skipped too.
        loadingRecord_ = true;
        playerData.Init();
        loadingRecord_ = false;
        return;
    }
    // A new player's Init asks for saves while this record is still the empty one; those
    // would put a half-made record on disk.
    loadingRecord_ = true;
    playerData = SaveSystem::LoadPlayer();
    loadingRecord_ = false;
    const bool storeDate = DailyReset();
    // The record goes to disk before the date that says the day's reset is done: a crash in
    // between leaves the old date, and the next start draws the day's offers again rather than
    // keeping yesterday's.
    if (SaveSystem::SavePlayer(playerData) && storeDate) StoreToday();
}

// New offers on the first start of a day. The stored day of the month ("CurrentDay") alone
// would miss a start on the same day of a later month, so the full date is kept beside it
// ("CurrentDate", yyyymmdd) and decides whenever it is there. Returns whether today's date is
// to be stored once the record is saved.
bool GameManager::DailyReset() {
    const LocalClock::Date today = LocalClock::Today();
    const bool hasDay = KeyValueStore::HasKey(kCurrentDayKey);
    const bool hasDate = KeyValueStore::HasKey(kCurrentDateKey);
    if (!hasDay && !hasDate) {
        playerData.CreateDailyItem();
        return true;
    }
    const bool newDay = hasDate ? KeyValueStore::GetInt(kCurrentDateKey) != today.AsNumber()
                                : KeyValueStore::GetInt(kCurrentDayKey) != today.day;
    if (newDay) {
        playerData.CreateDailyItem();
        playerData.IsOpenApp = true;
        return true;
    }
    // Same day, stored the old way: keep the date from now on.
    return !hasDate || !hasDay;
}

void GameManager::StoreToday() {
    const LocalClock::Date today = LocalClock::Today();
    KeyValueStore::SetInt(kCurrentDayKey, today.day);
    KeyValueStore::SetInt(kCurrentDateKey, today.AsNumber());
}

void GameManager::Start() {
    playerData.CheckAchievement();
    UpdateCoin(0);
}

void GameManager::UpdateCoin(int value) {
    Continue();
    const int from = playerData.coin;
    const int sum = AddClamped(from, value);
    playerData.coin = sum < 0 ? 0 : sum;
    if (value > 0) {
        if (Achievement* money = playerData.GetAchievement(AchievementId::TotalMoney))
            money->Current = AddClamped(money->Current, value);
    }
    SaveData();
}

void GameManager::PlayGame() { GameState = ::GameState::Gameplay; }

void GameManager::PvpPlay() {
    gameModeTemp = GameMode::PVP;
    SaveData();
    PlayGame();
    GameState = ::GameState::Menu;
}

void GameManager::Continue() { Time::SetTimeScale(1.f); }

void GameManager::PauseGame() { Time::SetTimeScale(0.f); }

void GameManager::EndGame(bool /*IsVictory*/) {
    if (GameState != ::GameState::Gameplay) return;
    GameState = ::GameState::EndGame;
    if (levelEndHook_) levelEndHook_();
}

void GameManager::SetLevelEndHook(std::function<void()> hook) { levelEndHook_ = std::move(hook); }

void GameManager::ResetBtn() {
    GameState = ::GameState::Menu;
    SceneManager::LoadScene(kGameSceneBuildIndex);
}

void GameManager::SaveData() {
    if (loadingRecord_ || throwawayRecord) return;
    SaveSystem::SavePlayer(playerData);
}

std::string GameManager::GetRandomName() const {
    if (danhSachTenNhanVat.empty()) return "";
    return danhSachTenNhanVat[static_cast<size_t>(Random::Range(0, static_cast<int>(danhSachTenNhanVat.size())))];
}

void GameManager::OnApplicationQuit() {
    playerData.IsOpenApp = true;
    SaveData();
}
