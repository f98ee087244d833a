#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "content/Palette.h"

class Mesh;

// The props and palette the maps share: the island's trees, crates, barrels, fences, bushes and
// pumpkins. Each mesh is built once and shared by every map that places it. Every prop stands on
// y = 0 at its origin.
namespace MapProps {
using namespace Palette;

// The warm prop palette of the islands.

std::shared_ptr<Mesh> PalmMesh();       // a leaning palm, about 3.8 tall
std::shared_ptr<Mesh> RoundTreeMesh();  // a round-crowned tree, about 2.9 tall
std::shared_ptr<Mesh> CrateMesh();      // a 1.2 crate centred on its origin
std::shared_ptr<Mesh> BarrelMesh();     // a banded barrel, 1 tall
std::shared_ptr<Mesh> FenceMesh();      // three posts and two rails, 2.6 wide
std::shared_ptr<Mesh> BushMesh();
std::shared_ptr<Mesh> PumpkinMesh();

}  // namespace MapProps
