#pragma once

#include <string>

#include "game/shared/GameMode.h"
#include "platform/core/Behaviour.h"

class Text;

// The mission of the running level: which mode is played, its target, the counter that moves
// toward it and the small HUD label that shows the progress. Deaths, rival deaths and diamond
// pickups report here and then ask for a check; a met mission ends the level as a victory. The
// survival mode is won by a 45 s countdown run here. Defeat is decided elsewhere (the player's
// death ends the level directly).
//
// Sits on the game manager's object. The counters start at their scene values with every load
// of the game scene; a level never starts twice in one scene.
class GameController : public Behaviour {
    RINGFALL_COMPONENT(GameController)
public:
    static constexpr float kSurvivalSeconds = 45.f;
    static constexpr int kPvpRivals = 8;  // the fixed right-hand side of the PvP label

    GameMode gameMode = GameMode::KillEnemy;
    // KillEnemy: kills needed (the total of all waves). PVP: rivals still alive.
    int KillEnemyCountMax = 0;
    int currentKill = 0;
    // CollectDiamond: diamonds needed (2 or 3, redrawn by spawning every 10 s).
    int DiamonCountMax = 0;
    int DiamonCurrent = 0;
    // Survival: seconds left; whole seconds once the countdown runs.
    float timeSurvival = 0;
    bool IsGoal = false;  // the player reached the goal; no mission reads it
    bool IsKillBoss = false;
    // Boss deaths needed: set by spawning to the number of bosses it creates.
    int KillBossCountMax = 0;
    int KillBossCurrent = 0;

    // Scene labels (made by the HUD's content): the survival countdown, and the progress label
    // of KillEnemy, CollectDiamond and PVP. Either may be missing.
    Ref<Text> timeSurvivalTxt;
    Ref<Text> KillEnemyTxt;

    // Called once per level by the game manager, after spawning has set the targets: shows the
    // mode's label, starts the survival countdown, and switches the HUD to the level.
    void SelectGameMode(GameMode gM);
    // An ordinary enemy died (acts only in KillEnemy).
    void UpdateEnemyKill();
    // A rival died (acts only in PVP).
    void UpdateEnemyKillPVP();
    // A diamond was picked up (acts only in CollectDiamond).
    void UpdateDiamonPicked();
    // A boss died: one more toward KillBossCountMax.
    void UpdateKillBoss();
    // Ends the level as a victory when the mission is met. Acts only while the level is being
    // played: an enemy bleeding to death after the player's defeat wins nothing.
    void CheckMission();

    // The trace member "mission": {"mode", "progress", "target", "timeLeft"}.
    void Awake() override;

private:
    Routine IESurvival();
    int pvpRivals_ = 0;  // rivals at the start of a PvP level
    void ShowProgress(int progress, int target);
    void SetLabel(Text* label, const std::string& text, bool shown);
};
