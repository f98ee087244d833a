#include "game/flow/GameManager.h"

#include <algorithm>

#include "game/ads/ApplovinBridge.h"
#include "game/ads/OrnebayBridge.h"
#include "game/characters/AudioManager.h"
#include "game/characters/PlayerAnimator.h"
#include "game/flow/CameraFollow.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameManager.h"
#include "game/flow/LocalClock.h"
#include "game/flow/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/SpawnController.h"
#include "game/shared/AchievementId.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/trace/Trace.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kCurrentDayKey = "CurrentDay";
constexpr const char* kCurrentDateKey = "CurrentDate";
constexpr int kGameSceneBuildIndex = 1;
constexpr float kEndScreenDelay = 2.f;  // real seconds from the end of a level to its end screen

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
    gameController = GetComponent<GameController>();
    if (CameraMain) cameraFollow = CameraMain->GetComponent<CameraFollow>();
    LoadSave();
    gameModeTemp = playerData.gameMode;
    if (inputField) inputField->SetText(playerData.name);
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
    ClampRecord();
    if (uIMenu) uIMenu->CheckLevel();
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

void GameManager::ClampRecord() {
    std::string changed;
    auto clamp = [&changed](int& value, int lo, int hi, const char* name) {
        const int kept = std::clamp(value, lo, hi);
        if (kept == value) return;
        changed += std::string(changed.empty() ? "" : ", ") + name + " " + std::to_string(value) + " -> " +
                   std::to_string(kept);
        value = kept;
    };
    clamp(playerData.LevelMap, 1, kHighestLevel, "LevelMap");
    clamp(playerData.MapNum, 0, kMapCount - 1, "MapNum");
    // The next normal level is one of the four modes of the rotation; PvP comes only from its
    // own button.
    int mode = static_cast<int>(playerData.gameMode);
    clamp(mode, static_cast<int>(GameMode::KillEnemy), static_cast<int>(GameMode::KillBoss), "gameMode");
    playerData.gameMode = static_cast<GameMode>(mode);
    std::erase_if(playerData.ListGameTypeCanPlay, [&changed](GameMode m) {
        const bool ordinary = m == GameMode::KillEnemy || m == GameMode::CollectDiamond || m == GameMode::Survival;
        if (!ordinary) changed += std::string(changed.empty() ? "" : ", ") + "a mode outside the rotation";
        return !ordinary;
    });
    if (!changed.empty()) Log::Warning("The saved record was out of range and is played as: " + changed + ".");
}

void GameManager::Start() {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->ShowNoticeAchievement();
    if (ui) ui->ShowNoticeInven();
    if (CameraMain) CameraMain->cullingMask = LayerMaskMenu;
    UpdateCoin(0);
    if (SpawnController* spawn = SpawnController::Instance()) spawn->SpawnMap();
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
    // The counter counts to the new total.
    UIManager* ui = UIManager::Instance();
    if (ui && ui->cointTxt) {
        if (CountCoin* counter = CountCoin::Instance())
            counter->StartCount(from, playerData.coin, ui->cointTxt.get(), CountCoin::kCountTime);
        else
            ui->cointTxt->text = std::to_string(playerData.coin);
    }
    SaveData();
}

void GameManager::PlayGame() {
    GameState = ::GameState::Gameplay;
    if (SpawnController* spawn = SpawnController::Instance()) spawn->StartGame(gameModeTemp);
    if (CameraMain) CameraMain->cullingMask = layerMaskGamePlay;
    if (currentPlayer) currentPlayer->StartGame();
    if (gameController) gameController->SelectGameMode(gameModeTemp);
    if (AudioManager* audio = AudioManager::Live()) audio->InGame();
    OrnebayBridge::LogEvent("ornebay_tessaroc_play_level_" + std::to_string(playerData.LevelMap));
}

void GameManager::PvpPlay() {
    gameModeTemp = GameMode::PVP;
    playerData.name = inputField ? inputField->text() : std::string();
    SaveData();
    PlayGame();
    if (cameraFollow) cameraFollow->PvpMode();
    GameState = ::GameState::Menu;
}

void GameManager::Continue() {
    Time::SetTimeScale(1.f);
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
}

void GameManager::PauseGame() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    Time::SetTimeScale(0.f);
}

void GameManager::ShowInitAds() {
    if (ApplovinBridge* bridge = ApplovinBridge::instance.get()) bridge->ShowInterAdsApplovin(nullptr);
}

void GameManager::EndGame(bool IsVictory) {
    ShowInitAds();
    AudioManager* audio = AudioManager::Live();
    if (audio) audio->PlaySound(SoundName::InGame, true);
    if (IsVictory && currentPlayer && currentPlayer->controllAnimator) currentPlayer->controllAnimator->Win();
    if (audio) audio->PlaySound(IsVictory ? SoundName::win : SoundName::failed, false);
    if (GameState != ::GameState::Gameplay) return;
    StartCoroutine(IEShowEndGameUI(IsVictory));
    GameState = ::GameState::EndGame;
}

Routine GameManager::IEShowEndGameUI(bool IsVictory) {
    co_await WaitForSecondsRealtime(kEndScreenDelay);
    if (UIManager* ui = UIManager::Instance()) ui->EndGame(IsVictory);
}

void GameManager::LevelSettled() {
    if (levelEndHook_) levelEndHook_();
}

void GameManager::SetLevelEndHook(std::function<void()> hook) { levelEndHook_ = std::move(hook); }

void GameManager::ResetBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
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
