/*
 * Tracks the running level's mission and ends the level when it is met. SelectGameMode reads the
 * targets, so they must be set before it runs. The Update methods only move counters and labels;
 * the caller has to follow them with CheckMission, which compares the counters and calls EndGame.
 * Survival bypasses that check, because IESurvival counts down and ends the level itself.
 */
#include "game/flow/GameController.h"

#include <cmath>
#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Text.h"

namespace {
GameManager* Manager() { return GameManager::Instance(); }
}  // namespace

void GameController::Awake() {
    // The lambda reads the fields whenever it is called, so the trace reports the mission as it
    // stands at that moment.
    Trace::Register("mission", this, [this] {
        int progress = 0;
        int target = 0;
        switch (gameMode) {
            case GameMode::KillEnemy:
                progress = currentKill;
                target = KillEnemyCountMax;
                break;
            case GameMode::Survival:
                target = static_cast<int>(kSurvivalSeconds);
                // Progress is the seconds already counted off: with 30 left it is 45 - 30 = 15.
                progress = target - static_cast<int>(std::ceil(timeSurvival));
                break;
            case GameMode::CollectDiamond:
                progress = DiamonCurrent;
                target = DiamonCountMax;
                break;
            case GameMode::KillBoss:
                progress = KillBossCurrent;
                target = KillBossCountMax;
                break;
            case GameMode::PVP:
                target = pvpRivals_;
                // Rivals fallen so far: 8 at the start and 3 still alive give 5.
                progress = pvpRivals_ - KillEnemyCountMax;
                break;
        }
        // Stays a JSON null in the modes without a clock.
        nlohmann::ordered_json timeLeft = nullptr;
        if (gameMode == GameMode::Survival) timeLeft = static_cast<int>(std::ceil(timeSurvival));
        return nlohmann::ordered_json{
            {"mode", GameModeName(gameMode)},
            {"progress", progress},
            {"target", target},
            {"timeLeft", timeLeft},
        };
    });
}

void GameController::SetLabel(Text* label, const std::string& text, bool shown) {
    if (!label) return;
    label->text = text;
    label->gameObject()->SetActive(shown);
}

void GameController::ShowProgress(int progress, int target) {
    SetLabel(KillEnemyTxt, std::to_string(progress) + "/" + std::to_string(target), true);
}

void GameController::SelectGameMode(GameMode gM) {
    gameMode = gM;
    // Both labels go dark first, so a mode shows only what its own case switches on; KillBoss
    // shows neither.
    if (timeSurvivalTxt) timeSurvivalTxt->gameObject()->SetActive(false);
    if (KillEnemyTxt) KillEnemyTxt->gameObject()->SetActive(false);
    switch (gameMode) {
        case GameMode::KillEnemy:
            ShowProgress(currentKill, KillEnemyCountMax);
            break;
        case GameMode::Survival:
            if (timeSurvivalTxt) timeSurvivalTxt->gameObject()->SetActive(true);
            timeSurvival = kSurvivalSeconds;
            StartCoroutine(IESurvival());
            break;
        case GameMode::CollectDiamond:
            ShowProgress(DiamonCurrent, DiamonCountMax);
            break;
        case GameMode::KillBoss:
            IsKillBoss = false;
            break;
        case GameMode::PVP:
            // Kept because UpdateEnemyKillPVP counts KillEnemyCountMax down, which would lose the
            // starting number the trace needs.
            pvpRivals_ = KillEnemyCountMax;
            SetLabel(KillEnemyTxt, std::to_string(KillEnemyCountMax) + "/" + std::to_string(kPvpRivals), true);
            break;
    }
    if (UIManager* ui = UIManager::Instance()) ui->StartGame(gameMode);
}

void GameController::UpdateEnemyKill() {
    if (gameMode != GameMode::KillEnemy) return;
    currentKill += 1;
    SetLabel(KillEnemyTxt, std::to_string(currentKill) + "/" + std::to_string(KillEnemyCountMax), true);
}

// Here KillEnemyCountMax is itself the counter: it falls with each rival, and CheckMission takes
// zero or less as met.
void GameController::UpdateEnemyKillPVP() {
    if (gameMode != GameMode::PVP) return;
    KillEnemyCountMax -= 1;
    SetLabel(KillEnemyTxt, std::to_string(KillEnemyCountMax), true);
}

void GameController::UpdateDiamonPicked() {
    if (gameMode != GameMode::CollectDiamond) return;
    DiamonCurrent += 1;
    SetLabel(KillEnemyTxt, std::to_string(DiamonCurrent) + "/" + std::to_string(DiamonCountMax), true);
}

// Unlike the other counters this one has no mode test, but CheckMission reads IsKillBoss only in
// KillBoss. With two bosses the first death leaves the flag false and the second sets it.
void GameController::UpdateKillBoss() {
    KillBossCurrent += 1;
    if (KillBossCurrent >= KillBossCountMax) IsKillBoss = true;
}

void GameController::CheckMission() {
    if (GameManager::GameState != GameState::Gameplay) return;
    bool met = false;
    switch (gameMode) {
        case GameMode::KillEnemy:
            met = currentKill >= KillEnemyCountMax;
            break;
        case GameMode::CollectDiamond:
            met = DiamonCurrent >= DiamonCountMax;
            break;
        case GameMode::KillBoss:
            met = IsKillBoss;
            break;
        case GameMode::PVP:
            met = KillEnemyCountMax <= 0;
            break;
        case GameMode::Survival:
            break;  // the countdown decides
    }
    if (!met) return;
    if (GameManager* manager = Manager()) manager->EndGame(true);
}

Routine GameController::IESurvival() {
    // Each second is counted from the start of the countdown, not from the frame the last one
    // was noticed in, so the frames' rounding does not pile up over the 45 s.
    double next = Time::timeAsDouble();
    // The first second comes off at once, so the label goes to 44 as the countdown starts, reaches
    // 0 after 44 s, and the win follows at 45 s. A tick that falls outside Gameplay subtracts
    // nothing while the clock moves on, so the countdown then lasts longer.
    while (timeSurvival >= 0) {
        if (GameManager::GameState == GameState::Gameplay) {
            timeSurvival -= 1;
            if (timeSurvivalTxt) timeSurvivalTxt->text = std::to_string(static_cast<int>(timeSurvival));
        }
        next += 1.0;
        // The small tolerance accepts a frame that lands a hair before the second through
        // rounding, instead of waiting one more frame.
        co_await WaitUntil([next] { return Time::timeAsDouble() >= next - 1e-4; });
        if (timeSurvival <= 0) {
            if (GameManager* manager = Manager()) manager->EndGame(true);
            co_return;
        }
    }
}
