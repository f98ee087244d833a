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
    Prop(map, "Island", IslandMesh(), {0, 0, 0})->GetComponent<MeshRenderer>()->castShadows = false;
    AddGround(map, Outline::Circle(kIslandRadius));

    // Props round the edge and a few nearer the middle, clear of the player's start and of the
    // ring the enemies appear on.
    const float r = kIslandRadius;
    Post(map, "Palm0", PalmMesh(), {-r + 3.2f, 0, 5.5f}, 20, 1.1f);
    Post(map, "Palm1", PalmMesh(), {r - 3.f, 0, -4.f}, 200, 1.f);
    Post(map, "Palm2", PalmMesh(), {6.f, 0, r - 3.4f}, 120, 1.15f);
    Post(map, "Palm3", PalmMesh(), {-7.5f, 0, -r + 4.2f}, 300, 0.95f);
    Post(map, "Tree0", RoundTreeMesh(), {-r + 4.f, 0, -3.5f}, 0, 1.f);
    Post(map, "Tree1", RoundTreeMesh(), {11.f, 0, 10.f}, 70, 0.9f);
    Post(map, "Tree2", RoundTreeMesh(), {-4.f, 0, r - 3.2f}, 140, 1.05f);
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

// One piece of ground: a box whose top is the walkable surface at y = 0.
void GroundBox(GameObject* map, int index, float x0, float x1, float z0, float z1) {
    GameObject* g = Make("Ground" + std::to_string(index), map);
    g->SetLayer(Layers::kGround);
    g->transform()->SetLocalPosition({(x0 + x1) / 2, -1.f, (z0 + z1) / 2});
    g->AddComponent<BoxCollider>()->SetSize({x1 - x0, 2.f, z1 - z0});
}

}  // namespace

// The ground under any shore: the island is cut into bands across z, and each band gets one box
// per stretch of land it crosses, as long as the widest crossing inside the band. A band is
// halved until none of its boxes reaches more than kReach past the shore, so the ground stops at
// the waterline wherever the shore runs (thin bands only where the shore runs nearly along x).
// Neighbouring bands overlap by 2 kSeam only: a box's edges are rounded by the physics margin,
// and a ray straight down a seam between two flush boxes would sink into that rounding.
void AddGround(GameObject* map, const Outline& outline) {
    constexpr float kReach = 0.08f;     // how far past the shore a box may stick out
    constexpr float kThinnest = 0.02f;  // bands are not split below this
    constexpr float kSeam = 0.05f;      // each band reaches this far into its neighbours
    constexpr float kWidest = 4.f;      // first cut
    constexpr int kSamples = 9;         // crossings measured per band
    const auto& pts = outline.points();
    float zLo = 1e9f, zHi = -1e9f;
    for (const Vector2& p : pts) {
        zLo = std::min(zLo, p.y);
        zHi = std::max(zHi, p.y);
    }
    // The stretches of land a band crosses, merged over the band.
    auto spans = [&](float z0, float z1) {
        std::vector<Vector2> all;
        for (int k = 0; k < kSamples; ++k) {
            const float z = std::clamp(z0 + (z1 - z0) * k / (kSamples - 1.f), zLo + 1e-4f, zHi - 1e-4f);
            for (const Vector2& s : outline.Crossings(z)) all.push_back(s);
        }
        std::sort(all.begin(), all.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
        std::vector<Vector2> merged;
        for (const Vector2& s : all) {
            if (!merged.empty() && s.x <= merged.back().y)
                merged.back().y = std::max(merged.back().y, s.y);
            else
                merged.push_back(s);
        }
        return merged;
    };
    // How far the boxes of a band reach past the shore, along their edges.
    auto reach = [&](const std::vector<Vector2>& boxes, float z0, float z1) {
        float worst = -1e9f;
        for (const Vector2& s : boxes) {
            const int steps = std::max(2, static_cast<int>((s.y - s.x) / 0.2f));
            for (int i = 0; i <= steps; ++i) {
                const float x = s.x + (s.y - s.x) * i / steps;
                worst = std::max({worst, outline.Outside({x, z0}), outline.Outside({x, z1})});
            }
            for (int i = 0; i <= 8; ++i) {
                const float z = z0 + (z1 - z0) * i / 8.f;
                worst = std::max({worst, outline.Outside({s.x, z}), outline.Outside({s.y, z})});
            }
        }
        return worst;
    };
    int index = 0;
    std::vector<Vector2> bands;
    const int first = std::max(1, static_cast<int>(std::ceil((zHi - zLo) / kWidest)));
    for (int i = first - 1; i >= 0; --i)
        bands.push_back({zLo + (zHi - zLo) * i / first, zLo + (zHi - zLo) * (i + 1) / first});
    while (!bands.empty()) {
        const Vector2 band = bands.back();
        bands.pop_back();
        const std::vector<Vector2> boxes = spans(band.x, band.y);
        if (band.y - band.x > kThinnest && reach(boxes, band.x - kSeam, band.y + kSeam) > kReach) {
            const float mid = (band.x + band.y) / 2;
            bands.push_back({mid, band.y});
            bands.push_back({band.x, mid});
            continue;
        }
        for (const Vector2& s : boxes) GroundBox(map, index++, s.x, s.y, band.x - kSeam, band.y + kSeam);
    }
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
