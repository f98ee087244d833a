#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class GameObject;
class Material;
class Mesh;

// What the maps are made of: the outline of an island, its surface, the water round it, the sun,
// the kill volume under the water, and the placing of props. Every map is built round the world
// origin with its walkable top at y = 0.
namespace MapKit {

// Height of the water surface.
constexpr float kWaterLevel = -0.35f;

// A map looks the same on every run: its scatter comes from a fixed sequence, never from the
// game's random generator (which would also shift every draw the level makes after it).
class Scatter {
public:
    explicit Scatter(uint32_t seed) : s_(seed) {}
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t s_;
};

// The shore of an island seen from above: a closed polygon round the origin in the x-z plane
// (Vector2 x = world x, y = world z), star-shaped, so every ray from the origin leaves it once.
// Vertex i lies at angle 2 pi i / n, counter-clockwise from +x.
class Outline {
public:
    // Samples `radius(angle)` (angle in radians from +x toward +z) at `samples` angles.
    static Outline FromRadius(const std::function<float(float)>& radius, int samples = 240);
    static Outline Circle(float radius, int samples = 240);

    const std::vector<Vector2>& points() const { return points_; }
    // Distance from the origin to the shore in the direction `angle` (radians).
    float RadiusAt(float angle) const;
    // How far `p` lies outside the shore, measured along its ray from the origin (negative
    // inside).
    float Outside(const Vector2& p) const;
    bool Contains(const Vector2& p) const { return Outside(p) < 0; }
    // The stretches of the line z = `z` that lie on the island, as (x0, x1) pairs in order.
    std::vector<Vector2> Crossings(float z) const;
    float MinRadius() const;
    float MaxRadius() const;
    // The shore point at `angleDeg` degrees, moved `inset` toward the origin, at height y.
    Vector3 Inside(float angleDeg, float inset, float y = 0) const;

private:
    std::vector<Vector2> points_;
};

// Colours of an island's surface, from the middle of the top outward and down into the water.
struct SurfaceColors {
    Color centre;  // the middle of the top
    Color top;     // the rest of the top
    Color edge;    // a band along the shore on top
    Color slope;   // the bank into the water
    Color wet;     // under the waterline
};

// The island's body: a flat top at y = 0 bounded by `outline`, a bank sloping 0.7 down over 0.9
// outward, and a wet shelf under the water out to 2.6 from the shore. Flat shaded.
std::shared_ptr<Mesh> SurfaceMesh(const Outline& outline, const SurfaceColors& colors);

// The shared lit material of map props (vertex colours).
std::shared_ptr<Material> Lit();

// A child of `parent` (a template child when the parent is a template).
GameObject* Make(const std::string& name, GameObject* parent);
// A prop drawn with `mesh` at local `pos`, turned `yaw` degrees and scaled.
GameObject* Prop(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw = 0,
                 float scale = 1, std::shared_ptr<Material> mat = nullptr);
// A flat prop at the map's origin that casts no shadow (the island's body, patches, marks).
GameObject* Flat(GameObject* map, const std::string& name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> mat = nullptr);
// A prop that blocks walking with a box (size and centre in the prop's own units).
GameObject* Solid(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                  float scale, Vector3 boxSize, Vector3 boxCenter);
// A prop that blocks walking with an upright capsule (a trunk, a post).
GameObject* Post(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                 float scale, float radius = 0.3f, float height = 2.4f);

// Scenery that may hide the player from the follow camera: it fades while the camera's ray to
// the player meets it. With `crownRadius` above 0 a trigger sphere at local `crownAt` (the
// prop's own units) lets the ray meet a crown wider than the trunk that blocks walking; it sits
// on the ignore-raycast layer, so the game's other rays pass through it. Returns `prop`.
GameObject* Fadeable(GameObject* prop, float crownRadius = 0.f, Vector3 crownAt = {});

// The sea: an animated water plane at kWaterLevel whose foam follows the shore, approximated by
// up to eight circles (x, z, radius).
void AddWater(GameObject* map, const Color& water, const std::vector<Vector3>& shoreCircles);
// The sun, from the upper left, with soft shadows.
void AddSun(GameObject* map, float pitch = 52, float yaw = 58);
// An invisible slab under the water (tag "DeadZone"): a character that falls off any island
// meets it and dies, whatever its own checks saw.
void AddKillVolume(GameObject* map);

// Rocks half in the water along the shore.
void ShoreRocks(GameObject* map, const Outline& outline, Scatter& rnd, int count, const Color& light, const Color& dark,
                const std::string& name = "Rocks");

// Flat patches of a second colour scattered over the top, between `inner` and `outer` inset
// from the shore.
void Patches(GameObject* map, const Outline& outline, Scatter& rnd, int count, const Color& a, const Color& b,
             float inner = 3.f, float outer = 12.f);
// Little tufts of three blades (grass, reeds) scattered over the top.
void Tufts(GameObject* map, const Outline& outline, Scatter& rnd, int count, const Color& a, const Color& b,
           float inner = 0.6f, float outer = 14.f);

}  // namespace MapKit
