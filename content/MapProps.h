#pragma once

#include <memory>

#include "content/Palette.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Mesh;

// The props and palette the maps share: the island's trees, crates, barrels, fences, bushes and
// pumpkins. Each mesh is built once and shared by every map that places it. Every prop stands on
// y = 0 at its origin.
namespace MapProps {
using namespace Palette;

// The warm prop palette of the islands.

std::shared_ptr<Mesh> PalmMesh();       // a leaning palm, about 3.8 tall
std::shared_ptr<Mesh> RoundTreeMesh();  // a round-crowned tree, about 2.9 tall
// Where their crowns are, for the camera ray that fades them (MapKit::Fadeable).
inline constexpr float kPalmCrown = 1.5f;
inline constexpr Vector3 kPalmCrownAt{1.05f, 3.3f, 0};
inline constexpr float kTreeCrown = 1.25f;
inline constexpr Vector3 kTreeCrownAt{0, 2.1f, 0};
std::shared_ptr<Mesh> CrateMesh();   // a 1.2 crate centred on its origin
std::shared_ptr<Mesh> BarrelMesh();  // a banded barrel, 1 tall
std::shared_ptr<Mesh> FenceMesh();   // three posts and two rails, 2.6 wide
std::shared_ptr<Mesh> BushMesh();
std::shared_ptr<Mesh> PumpkinMesh();

}  // namespace MapProps
