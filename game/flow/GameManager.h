#pragma once

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/PlayerData.h"
#include "game/shared/GameMode.h"
#include "game/shared/GameState.h"
#include "platform/core/MonoSingleton.h"

class Camera;
class CameraFollow;
class GameController;
class InputField;
class PlayerController;
class UIMenu;

// Owns the player's progress while the game scene lives, the global game state, and the moves
// from the menu into a level and from a level to its end. Every level starts from a freshly
// loaded game scene, so all of this starts over at each load; only GameState and the save file
// carry over.
//
// Creation loads the save (and draws new daily offers on a new day), then writes it back and
// only then stores the day; the first frame shows the coins. Every change of the record is
// followed by SaveData.
class GameManager : public MonoSingleton<GameManager> {
    RINGFALL_COMPONENT(GameManager)
public:
    // The global state: Menu at program start, kept across scene reloads; every way back to
    // the menu sets Menu explicitly.
    static inline ::GameState GameState = ::GameState::Menu;

    // The highest level a record is played at, and the number of normal maps; a save beyond
    // them is brought back inside at load.
    static constexpr int kHighestLevel = 999;
    static constexpr int kMapCount = 6;

    // The only live copy of the player's record while the scene lives.
    PlayerData playerData;
    // Scene references (the scene builder fills them).
    Ref<PlayerController> currentPlayer;
    Ref<GameController> gameController;  // found on this object at creation
    Ref<UIMenu> uIMenu;
    Ref<Camera> CameraMain;
    // The mode the next started level uses: the record's mode, or PVP after the PvP button.
    GameMode gameModeTemp = GameMode::KillEnemy;
    // What the camera draws in the menu and during a level (bit n: layer n).
    uint32_t LayerMaskMenu = 0xFFFFFFFFu;
    uint32_t layerMaskGamePlay = 0xFFFFFFFFu;
    // Where the player types the name shown over its head in PvP.
    Ref<InputField> inputField;
    // Display names of computer-controlled characters (scene data: 49 names).
    std::vector<std::string> danhSachTenNhanVat;
    // Scene data, set before creation by scenes other than the game's own (training, sandbox):
    // the record is a new player's and is never saved, and the daily reset is not done, so such
    // a scene never touches the player's save or the day kept in the settings.
    bool throwawayRecord = false;

    // Adds a signed amount to the coins (never below 0), counts gains toward the money
    // achievement, restores the time scale and saves.
    void UpdateCoin(int value);
    // Starts a level in gameModeTemp.
    void PlayGame();
    // Starts a PvP level; it starts frozen (Menu) until the start countdown sets Gameplay.
    void PvpPlay();
    void Continue();   // time scale 1, then the button click
    void PauseGame();  // the button click, then time scale 0
    // Ends the level. Every call asks for an interstitial and, on victory, plays the player's
    // win pose; only the first call of a level (in Gameplay) moves to EndGame and brings up the
    // end screen 2 s of real time later, which settles the level and runs the level-end hook.
    void EndGame(bool IsVictory);
    // Run once for every level the end screen settles; the app installs it to count levels
    // for --levels, and clears it (an empty hook) when it stops.
    static void SetLevelEndHook(std::function<void()> hook);
    // Called by the end screen once it has settled the level.
    static void LevelSettled();
    // Asks the ad bridge for an interstitial (no close action); its pacing decides whether one
    // shows. Every UI button's click and every level end ask.
    void ShowInitAds();
    // Back to the menu by reloading the game scene.
    void ResetBtn();
    // Writes playerData. Skipped while the record is being loaded: the load writes the
    // complete record itself once it is in place.
    void SaveData();
    // One of danhSachTenNhanVat, drawn uniformly; empty when there are none.
    std::string GetRandomName() const;

    void Start() override;
    void OnApplicationQuit() override;

protected:
    // Replaces the singleton base's step: the instance is found by the search on first use.
    void Awake() override;

private:
    void LoadSave();
    bool DailyReset();
    void StoreToday();
    // Brings a record from a damaged or hand-edited save back into the ranges the game can
    // play (level from 1, a normal mode), with one warning per load that changes something.
    void ClampRecord();
    Routine IEShowEndGameUI(bool IsVictory);

    static inline std::function<void()> levelEndHook_;
    Ref<CameraFollow> cameraFollow;
    bool loadingRecord_ = false;
};
