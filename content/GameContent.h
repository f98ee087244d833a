#pragma once

struct AppOptions;

// Everything the game is made of: registers its scenes (with the functions that build them)
// and fills the engine's project data (layers, tables).
namespace GameContent {
void Register(const AppOptions& options);
}
