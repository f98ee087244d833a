#pragma once

// Scenes to look at the bosses (throwaway: no game manager, no save):
// - "lookbosses": the seven in a row on the island, each in turn idling, running and attacking
//   (shells, knives and barrages fly at the player standing in front).
// - "lookboss0" … "lookboss6": one boss coming at the player from the follow camera, with the
//   HUD and its boss bar, as in a boss level.
namespace LookBossScene {
void Build();
void BuildFight(int boss);
}  // namespace LookBossScene
