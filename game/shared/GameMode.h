#pragma once

// The mission of a level. Stored as its integer value in the save file, so the numbers are
// fixed for good.
enum class GameMode : int {
    KillEnemy = 0,
    Survival = 1,
    CollectDiamond = 2,
    KillBoss = 3,
    PVP = 4,
};

// Name for logs and traces ("KillEnemy"); "?" for a value outside the enumeration.
const char* GameModeName(GameMode mode);
