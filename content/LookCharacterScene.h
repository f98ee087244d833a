#pragma once

// "lookcharacter": the characters on a patch of island, for looking at them: the player
// standing, the player running, and a target knocked over into a ragdoll.
namespace LookCharacterScene {
void Build();
}  // namespace LookCharacterScene
