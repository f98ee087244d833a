#pragma once

// A playground of every engine feature at once (`ringfall --scene sandbox`): the island in
// animated water with shadows and fog, the player walking by the stick with its idle and run
// clips, a spinning ring of weapons that knocks a stack of crates about, a ragdoll dummy that
// falls when hit, particle bursts on hits, a Chinese label, a button that plays a sound and a
// floating health bar.
namespace SandboxScene {
inline constexpr const char* kName = "sandbox";
inline constexpr int kBuildIndex = 111;
void Build();
}  // namespace SandboxScene
