#pragma once

// Scenes to look at the enemies (throwaway: no game manager, no save):
// - "lookenemies": the five kinds in a row on the island, each in turn idling, running and
//   striking (orbs, shots and bombs fly at the player standing in front), one knocked over.
// - "lookfight": the same five coming at the player from the follow camera, as in a level.
namespace LookEnemyScene {
void Build();
void BuildFight();
}  // namespace LookEnemyScene
