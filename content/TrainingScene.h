#pragma once

// The training ground (`ringfall --scene training`): the player on the first map with the
// catalogue's starting weapon and a few standing targets to smash, already in play. Used by the
// tests and to feel the walking, the ring and the hits.
namespace TrainingScene {
inline constexpr const char* kName = "training";
inline constexpr int kBuildIndex = 110;
void Build();
}  // namespace TrainingScene
