#pragma once

#include <memory>

class Mesh;

// The 20 catalogue hats as low-poly meshes, plainer at low levels (caps, beanies, straw hats)
// and grander higher up (helmets, wizard and pirate hats, horns, a halo, crowns). Each is built
// round a head of radius 0.42 centred on the mesh origin, +y up and the face toward +z, so a hat
// slot placed at the head's centre wears any of them.
namespace HatMeshes {
constexpr float kHeadRadius = 0.42f;
// Levels 0-19; any other level gives the level-0 cap.
std::shared_ptr<Mesh> Build(int level);
}  // namespace HatMeshes
