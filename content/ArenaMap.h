#pragma once

#include "content/MapKit.h"

class GameObject;

// The last-one-standing arena: an island of its own, unlike the six level maps. A rounded
// octagon of pale sand raked in rings round a centre stone ringed with the rivals' eight
// colours, a banner in each colour at every corner, low stone walls on every other side (the
// open sides let a thrown body fly into the water) and braziers burning between the banners.
// Built round the world origin like every map; the scene's MapInfo start points (radius 8) and
// the box square lie on open sand.
namespace ArenaMap {
constexpr float kInner = 19.5f;  // the shore's distance from the origin at the middle of a side
MapKit::Outline Shore();
// The arena as a template for level spawning's MapPvps, made once per engine and kept.
GameObject* Template();
// Builds the arena under `map` (surface and ground, water, props, sun and kill volume).
void Build(GameObject* map);
}  // namespace ArenaMap
