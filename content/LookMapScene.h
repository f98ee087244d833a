#pragma once

// "lookmap0" … "lookmap5": one map seen from high above at an angle, with the arena's fixed
// points marked (the spawn ring, the diamond points, the PvP start points), for looking at the
// maps. "lookmapplay0" … "lookmapplay5": the same map from the follow camera at the start.
namespace LookMapScene {
void Build(int mapNum, bool overview);
}  // namespace LookMapScene
