#pragma once

#include <array>

#include "content/MapKit.h"
#include "platform/math/Vector3.h"

class Camera;
class GameObject;
class MapInfo;
class Transform;

// The arenas the levels are played on. Every map is built round the world origin (the level's
// spawn rings are measured from there) with its walkable ground on layer 11 and nothing to
// stand on beyond its edge, so the player's ground ray misses over the water.
namespace MapFactory {

// The normal maps, each an island of its own shape and props:
//   0 the palm island (round), 1 the farm (a rounded square), 2 the meadow (a four-leafed
//   clover), 3 the mesa (a hexagon of red rock), 4 the snow island (long across x), 5 the ruins
//   (a five-pointed star). A `mapNum` outside 0-5 is played on the nearest of them.
constexpr int kMapCount = 6;

// Map 0's shore radius. Every map holds at least the square x, z in [-12.5, 12.5] (where boxes
// fall) and the spawn ring 10-12 round the origin.
constexpr float kIslandRadius = 17.5f;
constexpr float kWaterLevel = MapKit::kWaterLevel;

// Builds map `mapNum` in the running scene, with its sun, water and kill volume, and sets the
// sky, ambient light and fog it is meant to be seen with. Returns the map's root.
GameObject* BuildMap(int mapNum);
// The same map as a template, for level spawning to copy; ApplyAtmosphere gives it its sky.
GameObject* BuildMapTemplate(int mapNum);
// BuildMapTemplate made once per engine and kept.
GameObject* MapTemplate(int mapNum);
// Sky gradient, ambient light and fog of map `mapNum`.
void ApplyAtmosphere(int mapNum);
// The shore of map `mapNum`: where its ground ends.
MapKit::Outline Shore(int mapNum);

// The walkable ground of a map (layer 11, top at y = 0) under the whole of `outline` and no
// further than 0.08 past it, so the player's ground ray misses over the water. Every map's
// ground is made here.
void AddGround(GameObject* map, const MapKit::Outline& outline);

// The island's body drawn in `colors` and its ground, both bounded by `outline`.
void AddIsland(GameObject* map, const MapKit::Outline& outline, const MapKit::SurfaceColors& colors);

// The arena's fixed points, one set for every map: the centre the spawn ring turns about, the
// diamond points, the PvP start points and the boss point. All of them stand on land, clear of
// solid props, on each of the six maps.
inline constexpr std::array<Vector3, 3> kKeyPoints{Vector3{0, 1, 7}, Vector3{-7, 1, -5}, Vector3{7, 1, -5}};
inline constexpr int kStartPoints = 9;
inline constexpr float kStartRadius = 8.f;
inline constexpr Vector3 kBossPoint{0, 0, 8};
// The MapInfo with those points, in the running scene.
MapInfo* CreateMapInfo();

// Where the follow camera sits relative to the player: behind and above, looking down at about
// 52 degrees, so the ring and a good part of the island show on a portrait screen.
constexpr Vector3 kCameraOffset{0, 13.f, -10.f};
constexpr float kCameraFieldOfView = 50.f;

// The main camera (tag "MainCamera") at kCameraOffset from `player`, looking at it, with a
// CameraFollow that keeps that offset during play. `player` may be null (a still view of the
// origin).
Camera* CreateMainCamera(Transform* player);

}  // namespace MapFactory
