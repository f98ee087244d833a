#pragma once

#include <array>
#include <memory>

#include "game/shared/GameMode.h"
#include "platform/core/MonoSingleton.h"
#include "platform/routines/Routine.h"

class GameObject;
class Image;
class Text;
struct Sprite;

// Switches the game scene's screen between the menu, the in-level HUD and the end screen; writes
// the level number, the coin total and the mode's title and icon; runs the PvP start countdown;
// drives the boss bar; and settles a finished level on the end screen (coins, the next level and
// mode after a victory, the next map, save).
//
// Every field is a scene reference; any of them may be missing, and what would use it is then
// skipped.
class UIManager : public MonoSingleton<UIManager> {
    RINGFALL_COMPONENT(UIManager)
public:
    Ref<Text> cointTxt;                 // the coin total (the coin count-up writes here too)
    Ref<Text> GameModeTxt;              // title of the level's mode
    Ref<Text> LevelMenuTxt;             // level label on the menu
    Ref<Text> LevelEndGameTxt;          // level label on the end screen
    Ref<Text> LevelInGameTxt;           // level label on the HUD
    Ref<Text> CooldownTxt;              // the PvP start countdown
    Ref<Text> CoinEndGameTxt;           // the level's coins on the end screen
    Ref<GameObject> Notificaton;        // achievement badge
    Ref<GameObject> BoostBtn;           // the chain-boost button
    Ref<GameObject> InventoryBtn;       // the menu's bag button
    Ref<GameObject> GdprBtn;            // opens the privacy options
    Ref<GameObject> UIEndGame;          // the end screen
    Ref<GameObject> WinUI;              // victory part of the end screen
    Ref<GameObject> LoseUI;             // defeat part of the end screen
    Ref<GameObject> UIMenu;             // the menu screen
    Ref<GameObject> UIInGame;           // the in-level HUD
    Ref<GameObject> UIHPBoss;           // the boss health bar
    Ref<GameObject> UIDailyOffer;       // the daily offer panel
    Ref<GameObject> noticeInventoryOb;  // badge on the bag button: a merge is possible
    Ref<Image> bgUiEndGame;             // background of the end screen
    Ref<Image> IconGameMode;            // icon of the level's mode
    // Mode icons: 0 kill enemies (also PvP), 1 survival, 2 collect diamonds, 3 boss.
    std::array<std::shared_ptr<const Sprite>, 4> IconGames;

    // The HUD of a level in the given mode (called when the mission is selected).
    void StartGame(GameMode gameMode);
    // The end screen, and the settlement of the level just played. Runs once per level: a
    // second call (the scene is reloaded for the next level) changes nothing.
    void EndGame(bool IsVictory);
    // Boss bar fill = currentHP / maxHP (0 when maxHP is not positive).
    void SetupUIBoss(float currentHP, float maxHP);
    void ShowBoost(bool IsShow);
    // The bag button's badge shows exactly when two owned items can merge.
    void ShowNoticeInven();
    // The achievement badge shows exactly when some achievement's reward waits to be collected.
    void ShowNoticeAchievement();
    // The privacy-options form of the consent service; a failure is logged.
    void ShowPrivacyOptionsForm();

    void Start() override;

    bool settled() const { return settled_; }

private:
    Routine IECooldown();

    Ref<Image> bossHp;  // fill image of the boss bar, found on first use
    bool settled_ = false;
};
