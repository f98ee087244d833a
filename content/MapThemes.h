#pragma once

#include "content/MapKit.h"

class GameObject;

// The maps after the palm island, each with its shore and its build (surface, ground, water,
// props, sun). Map numbers are MapFactory's.
namespace MapThemes {

// 1: the farm, a rounded square of meadow with a windmill, hay, fences and a pumpkin patch.
MapKit::Outline FarmShore();
void BuildFarm(GameObject* map);
// 2: the meadow, a four-leafed clover of grass with mushrooms, flowers and a tree on each leaf.
MapKit::Outline MeadowShore();
void BuildMeadow(GameObject* map);
// 3: the mesa, a hexagon of red sandstone with rock towers, cacti and clay pots.
MapKit::Outline MesaShore();
void BuildMesa(GameObject* map);
// 4: the snow island, long across x, with pines, snowmen and ice crystals.
MapKit::Outline SnowShore();
void BuildSnow(GameObject* map);
// 5: the ruins, a five-pointed star of paving with a column on every point and braziers.
MapKit::Outline RuinsShore();
void BuildRuins(GameObject* map);

// Solid props stand only where the level needs no room: never within kClearCentre of the
// origin (the player's start), nor between kClearRingIn and kClearRingOut (the spawn ring, the
// PvP start points and the diamond points).
inline constexpr float kClearCentre = 3.5f;
inline constexpr float kClearRingIn = 6.5f;
inline constexpr float kClearRingOut = 13.5f;

}  // namespace MapThemes
