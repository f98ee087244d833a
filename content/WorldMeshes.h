#pragma once

#include <memory>

class Mesh;

// The low-poly meshes of the world objects, built once and shared (do not edit them). Sizes in
// world units, vertex colours from the prop palette; each stands on y = 0 unless said otherwise.
namespace WorldMeshes {

// The breakable box: iron-cornered planks in two woods with a dark frame and a cross brace,
// 1.4 units a side, centred on (0, -0.3, 0) so that its base is 1 unit below its origin.
std::shared_ptr<Mesh> Box();
// A round leafy bush with pink and white flowers and red berries, about 1.5 wide.
std::shared_ptr<Mesh> Bush();
// A ribbed pumpkin with a curled stem and a leaf, about 1.1 wide.
std::shared_ptr<Mesh> Pumpkin();
// A small lockbox with a rounded lid, iron bands and a gold lock plate, about 1.1 wide.
std::shared_ptr<Mesh> Lockbox();
// The treasure chest: warm wood, gold bands and corners, a big lock and gems on the lid,
// about 1.8 wide.
std::shared_ptr<Mesh> Chest();

// Pickups, centred on their origin and facing +z (they spin about y).
std::shared_ptr<Mesh> Coin();       // one gold coin standing on its rim, 0.75 across
std::shared_ptr<Mesh> CoinStack();  // a heap of coins with one standing on top
std::shared_ptr<Mesh> Heart();      // a plump red heart with a white gleam
// The diamond's five looks (cut and colour), look 0-4; any other number gives look 0.
std::shared_ptr<Mesh> Diamond(int look);
constexpr int kDiamondLooks = 5;

// The goal: a gold ring on the ground with a flag (the beam above it is drawn apart).
std::shared_ptr<Mesh> GoalRing();
// The goal's beam of light: an open tube 1 unit tall and 1 across, for a see-through material.
std::shared_ptr<Mesh> Beam();

}  // namespace WorldMeshes
