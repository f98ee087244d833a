#include "content/MapFactory.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/Palette.h"
#include "game/flow/CameraFollow.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace MapFactory {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.f;

using namespace Palette;

// The map looks the same on every run: its scatter comes from a fixed sequence.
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

std::shared_ptr<Material> Lit() {
    static auto m = std::make_shared<Material>(ShaderKind::Lit);
    return m;
}

GameObject* Make(const std::string& name, GameObject* parent) {
    Transform* p = parent ? parent->transform() : nullptr;
    return parent && parent->IsTemplate() ? GameObject::CreateTemplate(name, p) : GameObject::Create(name, p);
}

GameObject* Prop(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw = 0,
                 float scale = 1, std::shared_ptr<Material> mat = nullptr) {
    GameObject* go = Make(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    go->transform()->SetLocalScale(Vector3::one() * scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(mat ? std::move(mat) : Lit());
    return go;
}

// Meshes of the props, built once.
std::shared_ptr<Mesh> PalmMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        Vector3 p{0, 0, 0};
        float lean = 0;
        for (int i = 0; i < 6; ++i) {
            lean += 5.f;
            Quaternion q = Quaternion::Euler(0, 0, -lean);
            Vector3 up = q * Vector3::up();
            b.SetColor(i % 2 ? kTrunk : kWoodDark)
                .SetTransform(p + up * 0.3f, q)
                .Frustum(0.26f - i * 0.025f, 0.23f - i * 0.025f, 0.62f, 7);
            p += up * 0.6f;
        }
        for (int k = 0; k < 7; ++k) {
            float yaw = k * 360.f / 7.f + 10.f;
            Quaternion q = Quaternion::Euler(0, yaw, 0) * Quaternion::Euler(28, 0, 0);
            b.SetColor(k % 2 ? kLeaf : kLeafLight)
                .SetTransform(p + q * Vector3{0, 0.05f, 1.0f}, q, {0.42f, 0.09f, 1.25f})
                .Sphere(1.f, 7, 5);
        }
        b.SetColor(kWoodDark);
        for (int k = 0; k < 3; ++k) {
            float a = k * 120.f * kDeg;
            b.SetTransform(p + Vector3{std::cos(a) * 0.2f, -0.18f, std::sin(a) * 0.2f}).Sphere(0.14f, 7, 5);
        }
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> RoundTreeMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kTrunk)
                           .SetTransform({0, 0.7f, 0})
                           .Frustum(0.26f, 0.18f, 1.4f, 7)
                           .SetColor(kLeaf)
                           .SetTransform({0, 1.9f, 0})
                           .Sphere(1.05f, 8, 6)
                           .SetColor(kLeafLight)
                           .SetTransform({0.5f, 2.45f, 0.2f})
                           .Sphere(0.7f, 7, 5)
                           .SetColor(kGrassDark)
                           .SetTransform({-0.55f, 2.2f, -0.3f})
                           .Sphere(0.65f, 7, 5)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> CrateMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kWood).RoundedBox({1.2f, 1.2f, 1.2f}, 0.06f, 1);
        b.SetColor(kWoodDark);
        for (float x : {-0.56f, 0.56f})
            for (float z : {-0.56f, 0.56f}) b.SetTransform({x, 0, z}).Box({0.14f, 1.24f, 0.14f});
        for (float y : {-0.56f, 0.56f}) {
            b.SetTransform({0, y, 0.56f}).Box({1.24f, 0.14f, 0.14f});
            b.SetTransform({0, y, -0.56f}).Box({1.24f, 0.14f, 0.14f});
            b.SetTransform({0.56f, y, 0}).Box({0.14f, 0.14f, 1.24f});
            b.SetTransform({-0.56f, y, 0}).Box({0.14f, 0.14f, 1.24f});
        }
        b.SetTransform({0, 0, 0.61f}, Quaternion::Euler(0, 0, 45)).Box({1.5f, 0.13f, 0.04f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BarrelMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kWood)
                           .SetTransform({0, 0.25f, 0})
                           .Frustum(0.42f, 0.5f, 0.5f, 12)
                           .SetTransform({0, 0.75f, 0})
                           .Frustum(0.5f, 0.42f, 0.5f, 12)
                           .SetColor(kIronBand)
                           .SetTransform({0, 0.22f, 0})
                           .Cylinder(0.47f, 0.07f, 12)
                           .SetTransform({0, 0.78f, 0})
                           .Cylinder(0.47f, 0.07f, 12)
                           .SetColor(kWoodDark)
                           .SetTransform({0, 1.0f, 0})
                           .Cylinder(0.4f, 0.03f, 12)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> FenceMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kWood);
        for (float x : {-1.2f, 0.f, 1.2f}) b.SetTransform({x, 0.5f, 0}).Box({0.18f, 1.0f, 0.18f});
        b.SetColor(kWood);
        for (float x : {-1.2f, 0.f, 1.2f}) b.SetTransform({x, 1.04f, 0}).Cone(0.13f, 0.16f, 4);
        b.SetColor(kWoodDark);
        b.SetTransform({0, 0.72f, 0.06f}).Box({2.6f, 0.14f, 0.08f});
        b.SetTransform({0, 0.36f, 0.06f}).Box({2.6f, 0.14f, 0.08f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BushMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kGrassDark)
                           .SetTransform({0, 0.4f, 0})
                           .Sphere(0.55f, 8, 6)
                           .SetColor(kLeaf)
                           .SetTransform({0.45f, 0.32f, 0.1f})
                           .Sphere(0.42f, 7, 5)
                           .SetColor(kLeafLight)
                           .SetTransform({-0.35f, 0.3f, 0.25f})
                           .Sphere(0.38f, 7, 5)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> PumpkinMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kPumpkin)
                           .SetTransform({0, 0.34f, 0}, Quaternion::identity(), {1, 0.85f, 1})
                           .Torus(0.3f, 0.3f, 10, 8)
                           .SetColor(Color::Bytes(90, 140, 50))
                           .SetTransform({0, 0.66f, 0}, Quaternion::Euler(0, 0, 12))
                           .Cylinder(0.06f, 0.24f, 6)
                           .SetColor(kLeaf)
                           .SetTransform({0.16f, 0.6f, 0}, Quaternion::Euler(0, 0, -20), {1, 0.2f, 0.6f})
                           .Sphere(0.16f, 6, 4)
                           .Build(true);
    return mesh;
}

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
            float a = rnd.Range(0, 2 * kPi), d = rnd.Range(3.f, r - 3.f);
            b.SetColor(Color::Lerp(kSand, kSandDark, 0.55f))
                .SetTransform({std::cos(a) * d, 0.005f, std::sin(a) * d}, Quaternion::Euler(0, rnd.Range(0, 90), 0),
                              {rnd.Range(0.8f, 1.6f), 1, rnd.Range(0.8f, 1.6f)})
                .Cylinder(rnd.Range(0.6f, 1.2f), 0.02f, 11);
        }
        // A broken band of grass just inside the edge, with tufts.
        for (int i = 0; i < 34; ++i) {
            float a = (i + rnd.Range(-0.3f, 0.3f)) * 2 * kPi / 34.f;
            float d = r - rnd.Range(0.9f, 1.8f);
            b.SetColor(i % 3 ? kGrass : kGrassDark)
                .SetTransform({std::cos(a) * d, 0.02f, std::sin(a) * d}, Quaternion::Euler(0, -a / kDeg, 0),
                              {rnd.Range(0.7f, 1.1f), 1, rnd.Range(1.6f, 2.6f)})
                .Cylinder(rnd.Range(0.8f, 1.3f), 0.06f, 7);
        }
        for (int i = 0; i < 70; ++i) {
            float a = rnd.Range(0, 2 * kPi), d = r - rnd.Range(0.3f, 2.4f);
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
            float a = rnd.Range(0, 2 * kPi), d = r + rnd.Range(-0.1f, 1.6f);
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

// Ground colliders covering the walkable disc: boxes turned in equal steps round the centre,
// each as long as the diameter and just wide enough that together they fill the disc; their
// corners stick out past the edge by at most R (1 / cos(90° / n) - 1), under 0.1 here.
void AddGround(GameObject* map) {
    constexpr int kBoxes = 16;
    const float halfWidth = kIslandRadius * std::sin(90.f / kBoxes * kDeg);
    for (int k = 0; k < kBoxes; ++k) {
        GameObject* g = Make("Ground" + std::to_string(k), map);
        g->SetLayer(Layers::kGround);
        g->transform()->SetLocalPosition({0, -1.f, 0});
        g->transform()->SetLocalEulerAngles({0, k * 180.f / kBoxes, 0});
        g->AddComponent<BoxCollider>()->SetSize({2 * kIslandRadius, 2.f, 2 * halfWidth});
    }
}

GameObject* Solid(GameObject* map, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                  float scale, Vector3 boxSize, Vector3 boxCenter) {
    GameObject* go = Prop(map, name, std::move(mesh), pos, yaw, scale);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(boxSize);
    box->SetCenter(boxCenter);
    return go;
}

GameObject* Tree(GameObject* map, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 pos, float yaw,
                 float scale) {
    GameObject* go = Prop(map, name, std::move(mesh), pos, yaw, scale);
    auto* trunk = go->AddComponent<CapsuleCollider>();
    trunk->SetRadius(0.3f);
    trunk->SetHeight(2.4f);
    trunk->SetCenter({0, 1.2f, 0});
    return go;
}

void BuildIsland(GameObject* map) {
    // Water all round, foaming and lighter where it meets the island.
    auto water = std::make_shared<Material>(ShaderKind::Water, kWater);
    water->SetVectorArray("_Shore", {Color(0, 0, kIslandRadius + 0.55f, 0)});
    GameObject* sea =
        Prop(map, "Water", MeshBuilder().Plane({220, 220}, 90, 90, 0.06f, 5).Build(), {0, kWaterLevel, 0}, 0, 1, water);
    sea->GetComponent<MeshRenderer>()->castShadows = false;
    Prop(map, "Island", IslandMesh(), {0, 0, 0})->GetComponent<MeshRenderer>()->castShadows = false;
    AddGround(map);

    // Props round the edge and a few nearer the middle, clear of the player's start.
    const float r = kIslandRadius;
    Tree(map, "Palm0", PalmMesh(), {-r + 3.2f, 0, 5.5f}, 20, 1.1f);
    Tree(map, "Palm1", PalmMesh(), {r - 3.f, 0, -4.f}, 200, 1.f);
    Tree(map, "Palm2", PalmMesh(), {6.f, 0, r - 3.4f}, 120, 1.15f);
    Tree(map, "Palm3", PalmMesh(), {-7.5f, 0, -r + 4.2f}, 300, 0.95f);
    Tree(map, "Tree0", RoundTreeMesh(), {-r + 4.f, 0, -3.5f}, 0, 1.f);
    Tree(map, "Tree1", RoundTreeMesh(), {11.f, 0, 10.f}, 70, 0.9f);
    Tree(map, "Tree2", RoundTreeMesh(), {-4.f, 0, r - 3.2f}, 140, 1.05f);
    Solid(map, "Crate0", CrateMesh(), {7.5f, 0.6f, 3.f}, 15, 1, {1.2f, 1.2f, 1.2f}, {});
    Solid(map, "Crate1", CrateMesh(), {8.6f, 0.5f, 4.3f}, -20, 0.8f, {1.2f, 1.2f, 1.2f}, {});
    Solid(map, "Crate2", CrateMesh(), {-9.5f, 0.6f, -9.f}, 40, 1, {1.2f, 1.2f, 1.2f}, {});
    Solid(map, "Barrel0", BarrelMesh(), {-6.f, 0, 7.f}, 0, 1, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    Solid(map, "Barrel1", BarrelMesh(), {-5.1f, 0, 7.7f}, 40, 0.9f, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    Solid(map, "Barrel2", BarrelMesh(), {12.5f, 0, -8.5f}, 10, 1, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    for (int i = 0; i < 3; ++i) {
        float a = (205.f + i * 9.f) * kDeg;
        float d = r - 2.3f;
        Solid(map, "Fence" + std::to_string(i), FenceMesh(), {std::cos(a) * d, 0, std::sin(a) * d}, 90.f - a / kDeg, 1,
              {2.7f, 1.1f, 0.25f}, {0, 0.55f, 0});
    }
    Prop(map, "Bush0", BushMesh(), {3.5f, 0, -7.f}, 10, 1);
    Prop(map, "Bush1", BushMesh(), {-12.f, 0, 2.f}, 80, 1.2f);
    Prop(map, "Bush2", BushMesh(), {9.5f, 0, -12.f}, 200, 0.9f);
    Prop(map, "Bush3", BushMesh(), {-2.5f, 0, 13.f}, 150, 1.1f);
    Prop(map, "Bush4", BushMesh(), {14.f, 0, 3.f}, 30, 1.f);
    Prop(map, "Pumpkin0", PumpkinMesh(), {-4.2f, 0, -5.f}, 20, 1);
    Prop(map, "Pumpkin1", PumpkinMesh(), {-3.4f, 0, -5.7f}, 80, 0.8f);
    Prop(map, "Pumpkin2", PumpkinMesh(), {5.f, 0, 11.5f}, 140, 1.1f);

    // The sun, from the upper left, with soft shadows.
    GameObject* sun = Make("Sun", map);
    sun->transform()->SetLocalEulerAngles({52, 58, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadowStrength = 0.5f;
    light->shadowDistance = 40.f;
}

GameObject* Build(int mapNum, bool asTemplate) {
    if (mapNum < 0 || mapNum >= kMapCount) mapNum = 0;
    const std::string name = "Map" + std::to_string(mapNum);
    GameObject* map = asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name);
    BuildIsland(map);
    return map;
}

}  // namespace

void ApplyAtmosphere(int /*mapNum*/) {
    RenderSettings::Reset();
    RenderSettings::skyHorizonColor = Color::Bytes(200, 236, 250);
    RenderSettings::skyTopColor = Color::Bytes(70, 150, 232);
    RenderSettings::ambientSkyColor = Color::Bytes(176, 204, 236);
    RenderSettings::ambientGroundColor = Color::Bytes(150, 132, 108);
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogStartDistance = 28.f;
    RenderSettings::fogEndDistance = 85.f;
}

GameObject* BuildMap(int mapNum) {
    ApplyAtmosphere(mapNum);
    return Build(mapNum, false);
}

GameObject* BuildMapTemplate(int mapNum) { return Build(mapNum, true); }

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
