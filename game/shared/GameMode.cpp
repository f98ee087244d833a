/*
 * Turns a mission into its literal name. A number cast to GameMode that matches no case falls past
 * the switch to "?".
 */
#include "game/shared/GameMode.h"

const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::KillEnemy:
            return "KillEnemy";
        case GameMode::Survival:
            return "Survival";
        case GameMode::CollectDiamond:
            return "CollectDiamond";
        case GameMode::KillBoss:
            return "KillBoss";
        case GameMode::PVP:
            return "PVP";
    }
    return "?";
}
