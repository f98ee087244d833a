#pragma once

#include "platform/math/Vector3.h"

class Camera;
class GameObject;
class Transform;

// The arenas the levels are played on. Every map is built round the world origin (the level's
// spawn rings are measured from there) with its walkable ground on layer 11 and nothing to
// stand on beyond its edge, so the player's ground ray misses over the water.
namespace MapFactory {

// Number of the maps that exist so far (map 0: the island). A level's `MapNum` outside them
// is played on map 0.
constexpr int kMapCount = 1;

// Map 0: an island of sand with a grassy, rocky rim in turquoise water, walkable out to this
// radius (the ground colliders overshoot it by less than 0.1).
constexpr float kIslandRadius = 17.5f;
// Height of the water surface.
constexpr float kWaterLevel = -0.35f;

// Builds map `mapNum` in the running scene, with its sun, and sets the sky, ambient light and
// fog it is meant to be seen with. Returns the map's root.
GameObject* BuildMap(int mapNum);
// The same map as a template, for level spawning to copy; ApplyAtmosphere gives it its sky.
GameObject* BuildMapTemplate(int mapNum);
// Sky gradient, ambient light and fog of map `mapNum`.
void ApplyAtmosphere(int mapNum);

// Where the follow camera sits relative to the player: behind and above, looking down at about
// 52 degrees, so the ring and a good part of the island show on a portrait screen.
constexpr Vector3 kCameraOffset{0, 13.f, -10.f};
constexpr float kCameraFieldOfView = 50.f;

// The main camera (tag "MainCamera") at kCameraOffset from `player`, looking at it, with a
// CameraFollow that keeps that offset during play. `player` may be null (a still view of the
// origin).
Camera* CreateMainCamera(Transform* player);

}  // namespace MapFactory
