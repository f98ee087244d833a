#include "content/MapFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/MapProps.h"
#include "content/MapThemes.h"
#include "game/flow/CameraFollow.h"
#include "game/progress/MapInfo.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace MapFactory {
namespace {

using namespace MapKit;
using namespace MapProps;

// The island: a sand plateau whose edge slopes into the water, wet sand at the waterline,
// grass patches and tufts along the rim, and rocks half in the water.
std::shared_ptr<Mesh> IslandMesh() {
    static auto mesh = [] {
        const float r = kIslandRadius;
        MeshBuilder b;
        b.SetColor(kSand).SetTransform({0, -0.35f, 0}).Frustum(r + 0.9f, r, 0.7f, 56);
        b.SetColor(kWetSand).SetTransform({0, -1.1f, 0}).Frustum(r + 2.6f, r + 0.9f, 0.8f, 56);
        Scatter rnd(7);
        // Darker sand patches on the plateau.
        for (int i = 0; i < 14; ++i) {
            float a = rnd.Range(0, 2 * Mathf::PI), d = rnd.Range(3.f, r - 3.f);
            b.SetColor(Color::Lerp(kSand, kSandDark, 0.55f))
                .SetTransform({std::cos(a) * d, 0.005f, std::sin(a) * d}, Quaternion::Euler(0, rnd.Range(0, 90), 0),
                              {rnd.Range(0.8f, 1.6f), 1, rnd.Range(0.8f, 1.6f)})
                .Cylinder(rnd.Range(0.6f, 1.2f), 0.02f, 11);
        }
        // A broken band of grass just inside the edge, with tufts.
        for (int i = 0; i < 34; ++i) {
            float a = (i + rnd.Range(-0.3f, 0.3f)) * 2 * Mathf::PI / 34.f;
            float d = r - rnd.Range(0.9f, 1.8f);
            b.SetColor(i % 3 ? kGrass : kGrassDark)
                .SetTransform({std::cos(a) * d, 0.02f, std::sin(a) * d}, Quaternion::Euler(0, -a * Mathf::Rad2Deg, 0),
                              {rnd.Range(0.7f, 1.1f), 1, rnd.Range(1.6f, 2.6f)})
                .Cylinder(rnd.Range(0.8f, 1.3f), 0.06f, 7);
        }
        for (int i = 0; i < 70; ++i) {
            float a = rnd.Range(0, 2 * Mathf::PI), d = r - rnd.Range(0.3f, 2.4f);
            Vector3 p{std::cos(a) * d, 0, std::sin(a) * d};
            for (int k = 0; k < 3; ++k) {
                b.SetColor(k == 1 ? kGrassDark : kGrass)
                    .SetTransform(p + Vector3{(k - 1) * 0.12f, 0, rnd.Range(-0.08f, 0.08f)},
                                  Quaternion::Euler(rnd.Range(-15, 15), 0, (k - 1) * 18.f))
                    .Cone(0.07f, rnd.Range(0.3f, 0.5f), 4);
            }
        }
        // Rocks on the rim, half in the water, a few clusters.
        for (int i = 0; i < 26; ++i) {
            float a = rnd.Range(0, 2 * Mathf::PI), d = r + rnd.Range(-0.1f, 1.6f);
            float s = rnd.Range(0.35f, 1.0f);
            Vector3 p{std::cos(a) * d, -0.25f, std::sin(a) * d};
            b.SetColor(i % 2 ? kRock : kRockDark)
                .SetTransform(p, Quaternion::Euler(rnd.Range(0, 40), rnd.Range(0, 180), rnd.Range(0, 40)),
                              {s * rnd.Range(1.f, 1.5f), s * rnd.Range(0.6f, 1.f), s})
                .Sphere(0.8f, 6, 4);
            if (i % 3 == 0)
                b.SetColor(kRock)
                    .SetTransform(p + Vector3{std::cos(a + 1.6f) * s, 0, std::sin(a + 1.6f) * s},
                                  Quaternion::identity(), Vector3::one() * s * 0.5f)
                    .Sphere(0.8f, 5, 4);
        }
        return b.Build(true);
    }();
    return mesh;
}

void BuildIsland(GameObject* map) {
    // Water all round, foaming and lighter where it meets the island.
    AddWater(map, kWater, {{0, 0, kIslandRadius + 0.55f}});
    Flat(map, "Island", IslandMesh());
    AddDiscGround(map, kIslandRadius);

    // Props round the edge and a few nearer the middle, clear of the player's start and of the
    // ring the enemies appear on.
    const float r = kIslandRadius;
    Fadeable(Post(map, "Palm0", PalmMesh(), {-r + 3.2f, 0, 5.5f}, 20, 1.1f), kPalmCrown, kPalmCrownAt);
    Fadeable(Post(map, "Palm1", PalmMesh(), {r - 3.f, 0, -4.f}, 200, 1.f), kPalmCrown, kPalmCrownAt);
    Fadeable(Post(map, "Palm2", PalmMesh(), {6.f, 0, r - 3.4f}, 120, 1.15f), kPalmCrown, kPalmCrownAt);
    Fadeable(Post(map, "Palm3", PalmMesh(), {-7.5f, 0, -r + 4.2f}, 300, 0.95f), kPalmCrown, kPalmCrownAt);
    Fadeable(Post(map, "Tree0", RoundTreeMesh(), {-r + 4.f, 0, -3.5f}, 0, 1.f), kTreeCrown, kTreeCrownAt);
    Fadeable(Post(map, "Tree1", RoundTreeMesh(), {11.f, 0, 10.f}, 70, 0.9f), kTreeCrown, kTreeCrownAt);
    Fadeable(Post(map, "Tree2", RoundTreeMesh(), {-4.f, 0, r - 3.2f}, 140, 1.05f), kTreeCrown, kTreeCrownAt);
    Solid(map, "Crate0", CrateMesh(), {13.2f, 0.6f, 5.6f}, 15, 1, {1.2f, 1.2f, 1.2f}, {});
    Solid(map, "Crate1", CrateMesh(), {14.2f, 0.5f, 7.1f}, -20, 0.8f, {1.2f, 1.2f, 1.2f}, {});
    Solid(map, "Crate2", CrateMesh(), {-10.4f, 0.6f, -9.9f}, 40, 1, {1.2f, 1.2f, 1.2f}, {});
    Solid(map, "Barrel0", BarrelMesh(), {-3.6f, 0, 4.4f}, 0, 1, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    Solid(map, "Barrel1", BarrelMesh(), {-2.8f, 0, 5.2f}, 40, 0.9f, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    Solid(map, "Barrel2", BarrelMesh(), {12.5f, 0, -8.5f}, 10, 1, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    for (int i = 0; i < 3; ++i) {
        float a = (205.f + i * 9.f) * Mathf::Deg2Rad;
        float d = r - 2.3f;
        Solid(map, "Fence" + std::to_string(i), FenceMesh(), {std::cos(a) * d, 0, std::sin(a) * d},
              90.f - a * Mathf::Rad2Deg, 1, {2.7f, 1.1f, 0.25f}, {0, 0.55f, 0});
    }
    Prop(map, "Bush0", BushMesh(), {3.5f, 0, -7.f}, 10, 1);
    Prop(map, "Bush1", BushMesh(), {-12.f, 0, 2.f}, 80, 1.2f);
    Prop(map, "Bush2", BushMesh(), {9.5f, 0, -12.f}, 200, 0.9f);
    Prop(map, "Bush3", BushMesh(), {-2.5f, 0, 13.f}, 150, 1.1f);
    Prop(map, "Bush4", BushMesh(), {14.f, 0, 3.f}, 30, 1.f);
    Prop(map, "Pumpkin0", PumpkinMesh(), {-4.2f, 0, -5.f}, 20, 1);
    Prop(map, "Pumpkin1", PumpkinMesh(), {-3.4f, 0, -5.7f}, 80, 0.8f);
    Prop(map, "Pumpkin2", PumpkinMesh(), {5.f, 0, 11.5f}, 140, 1.1f);

    AddSun(map);
}

int Clamped(int mapNum) { return std::clamp(mapNum, 0, kMapCount - 1); }

GameObject* Build(int mapNum, bool asTemplate) {
    mapNum = Clamped(mapNum);
    const std::string name = "Map" + std::to_string(mapNum);
    GameObject* map = asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name);
    switch (mapNum) {
        case 0:
            BuildIsland(map);
            break;
        case 1:
            MapThemes::BuildFarm(map);
            break;
        case 2:
            MapThemes::BuildMeadow(map);
            break;
        case 3:
            MapThemes::BuildMesa(map);
            break;
        case 4:
            MapThemes::BuildSnow(map);
            break;
        default:
            MapThemes::BuildRuins(map);
            break;
    }
    AddKillVolume(map);
    return map;
}

// The closed polygon `points` with every vertex dropped that lies within `tolerance` of the
// line through its kept neighbours (Douglas-Peucker, run on the two halves of the ring).
void SimplifyRun(const std::vector<Vector2>& p, size_t from, size_t to, float tolerance, std::vector<bool>& keep) {
    const size_t n = p.size();
    const Vector2 a = p[from % n], b = p[to % n];
    const Vector2 d = b - a;
    const float len = std::sqrt(d.sqrMagnitude());
    float worst = 0;
    size_t at = from;
    for (size_t i = from + 1; i < to; ++i) {
        const Vector2 q = p[i % n] - a;
        const float off = len > 0 ? std::fabs(d.x * q.y - d.y * q.x) / len : std::sqrt(q.sqrMagnitude());
        if (off > worst) {
            worst = off;
            at = i;
        }
    }
    if (worst <= tolerance) return;
    keep[at % n] = true;
    SimplifyRun(p, from, at, tolerance, keep);
    SimplifyRun(p, at, to, tolerance, keep);
}

std::vector<Vector2> Simplified(const std::vector<Vector2>& points, float tolerance) {
    const size_t n = points.size();
    if (n < 4) return points;
    std::vector<bool> keep(n, false);
    keep[0] = keep[n / 2] = true;
    SimplifyRun(points, 0, n / 2, tolerance, keep);
    SimplifyRun(points, n / 2, n, tolerance, keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

}  // namespace

// A round shore needs no boxes: one solid disc, its top at the beach height (y = 0), so a ray
// or a sweep over the island meets one thing.
void AddDiscGround(GameObject* map, float radius) {
    GameObject* g = Make("Ground", map);
    g->SetLayer(Layers::kGround);
    g->transform()->SetLocalPosition({0, -1.f, 0});
    auto* disc = g->AddComponent<CylinderCollider>();
    disc->SetRadius(radius);
    disc->SetHeight(2.f);
}

// The ground under any shore, as few boxes as keep it exact to a few centimetres:
// - a rim of boxes along the shore, one per edge of the shore simplified to within kChord,
//   each kRimDepth deep, its outer face on the shore pushed out by kChord; at an inward bend the
//   box runs on inland far enough to close the gap to its neighbour, at an outward corner only
//   by kSeam;
// - inside the rim, bands across z, each with one box per stretch of land that the whole band
//   crosses (so they never reach past the shore), cut in pieces no longer than kLongest.
// Boxes meet with a little overlap: their edges are rounded by the physics margin, and a ray
// straight down a seam between two flush boxes would sink into that rounding.
void AddGround(GameObject* map, const Outline& outline) {
    constexpr float kChord = 0.03f;    // the simplified shore stays this close to the real one
    constexpr float kRimDepth = 3.f;   // how far inland the rim reaches
    constexpr float kInset = 1.f;      // the bands stop this far (along the radius) inside the shore
    constexpr float kGap = 1.4f;       // how much a band may fall short of its inset shore
    constexpr float kThinnest = 0.5f;  // bands are not split below this
    constexpr float kLongest = 24.f;   // longest band piece
    constexpr float kSeam = 0.06f;     // overlap where boxes meet
    int index = 0;
    auto box = [&](const Vector3& centre, float yaw, const Vector3& size) {
        GameObject* g = Make("Ground" + std::to_string(index++), map);
        g->SetLayer(Layers::kGround);
        g->transform()->SetLocalPosition(centre);
        g->transform()->SetLocalEulerAngles({0, yaw, 0});
        g->AddComponent<BoxCollider>()->SetSize(size);
    };

    // The rim.
    const std::vector<Vector2> shore = Simplified(outline.points(), kChord);
    const size_t n = shore.size();
    auto dirOf = [&](size_t i) {
        const Vector2 d = shore[(i + 1) % n] - shore[i];
        return d / std::sqrt(d.sqrMagnitude());
    };
    auto cross = [](const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; };
    // How far an edge's box runs on past its end where the shore bends to the next edge.
    auto runOn = [&](const Vector2& from, const Vector2& to) {
        const float turn = std::asin(std::clamp(cross(from, to), -1.f, 1.f));
        if (turn >= 0) return kSeam;  // an outward corner
        return kSeam + kRimDepth * std::tan(std::min(-turn, 1.2f));
    };
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = shore[i], b = shore[(i + 1) % n];
        const Vector2 t = dirOf(i);
        const Vector2 inward{-t.y, t.x};
        const float before = runOn(dirOf((i + n - 1) % n), t);
        const float after = runOn(t, dirOf((i + 1) % n));
        const float length = std::sqrt((b - a).sqrMagnitude()) + before + after;
        const Vector2 mid = (a + b) * 0.5f + t * ((after - before) / 2) + inward * (kRimDepth / 2 - kChord);
        box({mid.x, -1.f, mid.y}, std::atan2(-t.y, t.x) * Mathf::Rad2Deg, {length, 2.f, kRimDepth});
    }

    // The bands inside it.
    const Outline inner = Outline::FromRadius([&](float a) { return std::max(0.f, outline.RadiusAt(a) - kInset); });
    float zLo = 1e9f, zHi = -1e9f;
    for (const Vector2& p : inner.points()) {
        zLo = std::min(zLo, p.y);
        zHi = std::max(zHi, p.y);
    }
    // The stretches of land every line of the band crosses, and how much shorter they are than
    // the widest line's.
    auto spans = [&](float z0, float z1, float* shortfall) {
        std::vector<Vector2> common;
        float widest = 0, narrowest = 0;
        for (int k = 0; k <= 8; ++k) {
            const float z = std::clamp(z0 + (z1 - z0) * k / 8.f, zLo + 1e-3f, zHi - 1e-3f);
            const std::vector<Vector2> here = inner.Crossings(z);
            float width = 0;
            for (const Vector2& s : here) width += s.y - s.x;
            widest = k == 0 ? width : std::max(widest, width);
            if (k == 0) {
                common = here;
                continue;
            }
            std::vector<Vector2> both;
            for (const Vector2& c : common)
                for (const Vector2& h : here) {
                    const float lo = std::max(c.x, h.x), hi = std::min(c.y, h.y);
                    if (hi > lo) both.push_back({lo, hi});
                }
            common = both;
        }
        for (const Vector2& c : common) narrowest += c.y - c.x;
        *shortfall = (widest - narrowest) / 2;
        return common;
    };
    std::vector<Vector2> bands;
    const int first = std::max(1, static_cast<int>(std::ceil((zHi - zLo) / 3.f)));
    for (int i = first - 1; i >= 0; --i)
        bands.push_back({zLo + (zHi - zLo) * i / first, zLo + (zHi - zLo) * (i + 1) / first});
    while (!bands.empty()) {
        const Vector2 band = bands.back();
        bands.pop_back();
        float shortfall = 0;
        const std::vector<Vector2> land = spans(band.x, band.y, &shortfall);
        if (band.y - band.x > 2 * kThinnest && shortfall > kGap) {
            const float mid = (band.x + band.y) / 2;
            bands.push_back({mid, band.y});
            bands.push_back({band.x, mid});
            continue;
        }
        const float z0 = band.x - kSeam, z1 = band.y + kSeam;
        for (const Vector2& s : land) {
            const int pieces = std::max(1, static_cast<int>(std::ceil((s.y - s.x) / kLongest)));
            const float step = (s.y - s.x) / pieces;
            for (int k = 0; k < pieces; ++k) {
                const float x0 = s.x + k * step - (k > 0 ? kSeam : 0);
                const float x1 = s.x + (k + 1) * step + (k + 1 < pieces ? kSeam : 0);
                box({(x0 + x1) / 2, -1.f, (z0 + z1) / 2}, 0, {x1 - x0, 2.f, z1 - z0});
            }
        }
    }
}

void AddIsland(GameObject* map, const Outline& outline, const SurfaceColors& colors) {
    Flat(map, "Island", SurfaceMesh(outline, colors));
    AddGround(map, outline);
}

Outline Shore(int mapNum) {
    switch (Clamped(mapNum)) {
        case 0:
            return Outline::Circle(kIslandRadius);
        case 1:
            return MapThemes::FarmShore();
        case 2:
            return MapThemes::MeadowShore();
        case 3:
            return MapThemes::MesaShore();
        case 4:
            return MapThemes::SnowShore();
        default:
            return MapThemes::RuinsShore();
    }
}

void ApplyAtmosphere(int mapNum) {
    RenderSettings::Reset();
    RenderSettings::skyHorizonColor = Color::Bytes(200, 236, 250);
    RenderSettings::skyTopColor = Color::Bytes(70, 150, 232);
    RenderSettings::ambientSkyColor = Color::Bytes(176, 204, 236);
    RenderSettings::ambientGroundColor = Color::Bytes(150, 132, 108);
    switch (Clamped(mapNum)) {
        case 3:  // the mesa: a warmer, hazier sky
            RenderSettings::skyHorizonColor = Color::Bytes(250, 228, 196);
            RenderSettings::skyTopColor = Color::Bytes(96, 160, 228);
            RenderSettings::ambientGroundColor = Color::Bytes(170, 128, 96);
            break;
        case 4:  // the snow island: a cold, pale sky
            RenderSettings::skyHorizonColor = Color::Bytes(222, 238, 250);
            RenderSettings::skyTopColor = Color::Bytes(104, 156, 220);
            RenderSettings::ambientSkyColor = Color::Bytes(190, 212, 240);
            RenderSettings::ambientGroundColor = Color::Bytes(150, 160, 180);
            break;
        case 5:  // the ruins: a touch of evening
            RenderSettings::skyHorizonColor = Color::Bytes(236, 226, 240);
            RenderSettings::skyTopColor = Color::Bytes(84, 128, 214);
            break;
        default:
            break;
    }
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogStartDistance = 28.f;
    RenderSettings::fogEndDistance = 85.f;
}

GameObject* BuildMap(int mapNum) {
    ApplyAtmosphere(mapNum);
    return Build(mapNum, false);
}

MapInfo* CreateMapInfo() {
    GameObject* go = GameObject::Create("MapInfo");
    auto* info = go->AddComponent<MapInfo>();
    auto point = [go](const std::string& name, const Vector3& at) {
        GameObject* p = GameObject::Create(name, go->transform());
        p->transform()->SetPosition(at);
        return p->transform();
    };
    info->centerPos = point("CenterPos", Vector3::zero());
    info->bossPos = point("BossPos", kBossPoint);
    for (size_t i = 0; i < kKeyPoints.size(); ++i)
        info->keyPos.push_back(point("KeyPos" + std::to_string(i), kKeyPoints[i]));
    for (int i = 0; i < kStartPoints; ++i) {
        const float a = (90.f + i * 360.f / kStartPoints) * Mathf::Deg2Rad;
        info->characterPos.push_back(
            point("CharacterPos" + std::to_string(i), {std::cos(a) * kStartRadius, 0.05f, std::sin(a) * kStartRadius}));
    }
    return info;
}

GameObject* BuildMapTemplate(int mapNum) { return Build(mapNum, true); }

GameObject* MapTemplate(int mapNum) {
    static std::array<Ref<GameObject>, kMapCount> made;
    Ref<GameObject>& slot = made[static_cast<size_t>(Clamped(mapNum))];
    if (!slot) slot = BuildMapTemplate(mapNum);
    return slot.get();
}

Camera* CreateMainCamera(Transform* player) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    const Vector3 target = player ? player->position() : Vector3::zero();
    go->transform()->SetPosition(target + kCameraOffset);
    go->transform()->LookAt(target + Vector3{0, 0.5f, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = kCameraFieldOfView;
    cam->farClipPlane = 150.f;
    go->AddComponent<CameraFollow>()->Player = player;
    return cam;
}

}  // namespace MapFactory
