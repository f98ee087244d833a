#pragma once

// The game scene (build index 1): the menu, every level and the end screens. It is loaded anew
// for every level.
namespace GamePlayScene {
constexpr const char* kName = "GamePlay";
constexpr int kBuildIndex = 1;
void Build();
}  // namespace GamePlayScene
