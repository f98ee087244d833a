#pragma once

#include <memory>

#include "platform/math/Color.h"

class Mesh;

// The props and palette the maps share: the island's trees, crates, barrels, fences, bushes and
// pumpkins. Each mesh is built once and shared by every map that places it. Every prop stands on
// y = 0 at its origin.
namespace MapProps {

// The warm prop palette of the islands.
inline constexpr Color kSand = Color::Bytes(248, 224, 162);
inline constexpr Color kSandDark = Color::Bytes(232, 200, 134);
inline constexpr Color kWetSand = Color::Bytes(214, 184, 128);
inline constexpr Color kGrass = Color::Bytes(122, 204, 88);
inline constexpr Color kGrassDark = Color::Bytes(84, 170, 72);
inline constexpr Color kRock = Color::Bytes(158, 164, 178);
inline constexpr Color kRockDark = Color::Bytes(124, 130, 146);
inline constexpr Color kWood = Color::Bytes(206, 146, 82);
inline constexpr Color kWoodDark = Color::Bytes(150, 98, 54);
inline constexpr Color kTrunk = Color::Bytes(170, 120, 74);
inline constexpr Color kLeaf = Color::Bytes(86, 186, 84);
inline constexpr Color kLeafLight = Color::Bytes(136, 214, 96);
inline constexpr Color kPumpkin = Color::Bytes(250, 140, 40);
inline constexpr Color kIronBand = Color::Bytes(110, 110, 124);
inline constexpr Color kWater = Color::Bytes(36, 192, 210);

std::shared_ptr<Mesh> PalmMesh();       // a leaning palm, about 3.8 tall
std::shared_ptr<Mesh> RoundTreeMesh();  // a round-crowned tree, about 2.9 tall
std::shared_ptr<Mesh> CrateMesh();      // a 1.2 crate centred on its origin
std::shared_ptr<Mesh> BarrelMesh();     // a banded barrel, 1 tall
std::shared_ptr<Mesh> FenceMesh();      // three posts and two rails, 2.6 wide
std::shared_ptr<Mesh> BushMesh();
std::shared_ptr<Mesh> PumpkinMesh();

}  // namespace MapProps
