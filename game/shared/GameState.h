#pragma once

// Where the game is. Characters move and take damage, and the camera follows, only in
// Gameplay. The one live value is GameManager::GameState, which outlives scene reloads.
enum class GameState : int {
    Menu = 0,
    Gameplay = 1,
    EndGame = 2,
};
