/*
 * Moves between menu, HUD and end screen by switching objects on and off, working on the record
 * that GameManager holds. Start sets up the menu, StartGame swaps it for the HUD, and EndGame
 * swaps that for the end screen and pays out the coins InGameManager counted. In PvP, StartGame
 * also launches the countdown that sets the state to Gameplay. An instance settles one level, so
 * the next level needs a new instance from a scene load.
 */
#include "game/flow/UIManager.h"

#include <optional>
#include <string>

#include "game/ads/OrnebayBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/progress/MenuAssetSprite.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/services/ConsentService.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

std::string LevelLabel(int level) { return "关卡" + std::to_string(level); }
}  // namespace

void UIManager::Start() {
    Show(UIMenu, true);
    Show(UIInGame, false);
    Show(UIEndGame, false);
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    PlayerData& record = manager->playerData;
    Write(LevelMenuTxt, LevelLabel(record.LevelMap));
    Write(cointTxt, std::to_string(record.coin));
    Show(UIHPBoss, false);
    // The flag is read, cleared and then saved below, so reloading the scene does not open the
    // daily offer again until a new day or a quit sets it. With IsTutorial set the flag is still
    // used up, though the panel is left as it was.
    const bool openApp = record.IsOpenApp;
    record.IsOpenApp = false;
    if (!record.IsTutorial) Show(UIDailyOffer, openApp);
    manager->SaveData();
    // Shown only when the consent service needs a privacy choice (the bridge updates it later).
    Show(GdprBtn, OrnebayBridge::instance && OrnebayBridge::instance->isHaveGDPR);
}

void UIManager::StartGame(GameMode gameMode) {
    Show(UIMenu, false);
    Show(UIInGame, true);
    if (GameManager* manager = GameManager::Instance()) {
        Write(LevelInGameTxt, LevelLabel(manager->playerData.LevelMap));
        Write(cointTxt, std::to_string(manager->playerData.coin));
    }
    int icon = 0;
    switch (gameMode) {
        case GameMode::KillEnemy:
            Write(GameModeTxt, "击败敌人");
            icon = 0;
            break;
        case GameMode::Survival:
            Write(GameModeTxt, "生存");
            icon = 1;
            break;
        case GameMode::CollectDiamond:
            Write(GameModeTxt, "收集钻石");
            icon = 2;
            break;
        case GameMode::KillBoss:
            Write(GameModeTxt, "击败 Boss");
            icon = 3;
            // Only the boss title changes size and place; nothing here restores them, as the next
            // level starts from a freshly loaded scene.
            if (GameModeTxt) {
                GameModeTxt->fontSize = 45;
                GameModeTxt->transform()->SetLocalPosition({47.1f, -129.6f, 0});
            }
            break;
        case GameMode::PVP:
            ShowBoost(false);
            Write(GameModeTxt, "人数");
            icon = 0;
            StartCoroutine(IECooldown());
            break;
    }
    // An empty icon slot keeps the sprite the image already has. SetNativeSize comes after the
    // assignment because it sizes the image from its current sprite.
    if (IconGameMode && IconGames[static_cast<size_t>(icon)]) {
        IconGameMode->sprite = IconGames[static_cast<size_t>(icon)];
        IconGameMode->SetNativeSize();
    }
}

Routine UIManager::IECooldown() {
    if (CooldownTxt) CooldownTxt->gameObject()->SetActive(true);
    for (int n = 3; n >= 1; --n) {
        Write(CooldownTxt, std::to_string(n));
        co_await WaitForSeconds(1.f);
    }
    Write(CooldownTxt, "开始");
    if (CooldownTxt) {
        Transform* t = CooldownTxt->transform();
        t->SetLocalScale(Vector3::one() * 0.5f);
        Tween::Scale(t, 1.f, 0.8f);
    }
    co_await WaitForSeconds(1.f);
    if (CooldownTxt) CooldownTxt->gameObject()->SetActive(false);
    // Reached after 4 s of waits: three for the numbers, one for the start word. PvpPlay leaves
    // the state at Menu, and outside Gameplay GameManager::EndGame does not bring up the end
    // screen.
    GameManager::GameState = GameState::Gameplay;
}

void UIManager::EndGame(bool IsVictory) {
    // The end routine calls this once per level; the guard keeps a stray second call from paying
    // the level twice.
    if (settled_) return;
    settled_ = true;
    Show(UIEndGame, true);
    Show(UIInGame, false);
    Show(WinUI, IsVictory);
    Show(LoseUI, !IsVictory);
    GameManager* manager = GameManager::Instance();
    InGameManager* inGame = InGameManager::Instance();
    MenuAssetSprite* sprites = MenuAssetSprite::Instance();
    if (manager) {
        PlayerData& record = manager->playerData;
        // Written before the victory branch moves the record on, so the label names the level just
        // played.
        Write(LevelEndGameTxt, LevelLabel(record.LevelMap));
        record.IsFirstPlay = false;
        if (IsVictory) {
            if (manager->gameModeTemp != GameMode::PVP) {
                record.CreateNewGameType();
                record.UpgradeAchievement(AchievementId::ReachLevel);
            }
            // The bonus joins the level's count before that is read below, so the end screen and
            // the payout both include it: 35 gathered coins show and pay as 135. A defeat pays
            // just what was gathered.
            if (inGame) inGame->UpdateCoin(100);
            if (bgUiEndGame && sprites && sprites->bgWin) bgUiEndGame->sprite = sprites->bgWin;
            // Drawn on victory only, so a defeat keeps the current map number; 0 to 5 is the range
            // ClampRecord accepts.
            record.MapNum = Random::Range(0, 6);
        } else if (bgUiEndGame && sprites && sprites->bgLose) {
            bgUiEndGame->sprite = sprites->bgLose;
        }
        const int levelCoins = inGame ? inGame->CoinInGame : 0;
        Write(CoinEndGameTxt, std::to_string(levelCoins));
        // The counter counts up to the new total.
        manager->UpdateCoin(levelCoins);
        manager->SaveData();
    }
    // The level is settled: this is what --levels counts.
    GameManager::LevelSettled();
}

void UIManager::SetupUIBoss(float currentHP, float maxHP) {
    // The search repeats on each call until an image is found, then the cached one is reused. 30
    // of 120 health fills a quarter of the bar.
    if (!bossHp && UIHPBoss && UIHPBoss->transform()->childCount() > 0)
        bossHp = UIHPBoss->transform()->GetChild(0)->gameObject()->GetComponentInChildren<Image>(true);
    if (bossHp) bossHp->SetFillAmount(maxHP > 0 ? currentHP / maxHP : 0.f);
}

void UIManager::ShowBoost(bool IsShow) { Show(BoostBtn, IsShow); }

void UIManager::ShowNoticeInven() {
    if (GameManager* manager = GameManager::Instance()) Show(noticeInventoryOb, manager->playerData.CheckCanMerge());
}

void UIManager::ShowNoticeAchievement() {
    if (GameManager* manager = GameManager::Instance()) Show(Notificaton, manager->playerData.CheckAchievement());
}

void UIManager::ShowPrivacyOptionsForm() {
    ConsentService* consent = Services::Consent();
    if (!consent) return;
    consent->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error) Log::Error("Error showing privacy options form with error: " + *error);
    });
}
