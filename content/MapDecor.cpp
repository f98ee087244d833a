/*
 * Makes scenery for the maps from simple shapes and attaches the behaviours that bring it to life.
 * Templates and the bomb material are made on first use and kept on a shelf owned by the engine,
 * so later maps reuse them. MeadowDecorations hands out those templates, and Scatter passes such a
 * list to a DecoMap. Behaviours that act on being enabled go through AddFilled, which makes sure
 * their fields are set before they wake.
 */
#include "content/MapDecor.h"

#include <cmath>
#include <string>

#include "content/MapKit.h"
#include "content/Palette.h"
#include "game/world/BoomExploreAnim.h"
#include "game/world/DecoMap.h"
#include "game/world/Push.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace MapDecor {
namespace {

using namespace Palette;

// Templates and the bombs' material, kept while the engine lives.
class DecorShelf : public EngineSystem {
public:
    // Empty until MeadowDecorations is first called; that emptiness is the sign that the templates
    // still have to be made.
    std::vector<Ref<GameObject>> meadow;
    std::shared_ptr<Material> bomb;
};

DecorShelf& Shelf() { return Engine::Get().GetOrCreateSystem<DecorShelf>(); }

// Adds a behaviour that acts when it is enabled, filled by `fill` first: on a map built live the
// object is switched off while the behaviour is added and filled.
template <class B, class F>
B* AddFilled(GameObject* go, F&& fill) {
    // Templates are left as they are, and an object that was already switched off stays off
    // afterwards; only one that was on is toggled.
    const bool live = !go->IsTemplate() && go->activeSelf();
    if (live) go->SetActive(false);
    B* b = go->AddComponent<B>();
    fill(b);
    // Switching on again is what wakes the behaviour, so this must stay after fill.
    if (live) go->SetActive(true);
    return b;
}

// Makes a template, not an object in the scene, and gives it the shared lit material; the colours
// come from the mesh itself.
GameObject* Drawn(const std::string& name, std::shared_ptr<Mesh> mesh) {
    GameObject* go = GameObject::CreateTemplate(name);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(MapKit::Lit());
    return go;
}

// Seven flowers stepped 0.9 radians apart, their distance cycling through 0.12, 0.21 and 0.30 so
// they do not form a plain ring. For k = 4 the angle is 3.6 and the distance 0.12 + 0.09 = 0.21.
// The fixed formula gives the same clump each time.
std::shared_ptr<Mesh> Clump(const Color& petal) {
    MeshBuilder b;
    for (int k = 0; k < 7; ++k) {
        const float a = k * 0.9f;
        const float d = 0.12f + 0.09f * (k % 3);
        const Vector3 p{std::cos(a) * d, 0, std::sin(a) * d};
        b.SetColor(kGrassEdge).SetTransform(p + Vector3{0, 0.14f, 0}).Cylinder(0.022f, 0.28f, 4);
        b.SetColor(petal).SetTransform(p + Vector3{0, 0.31f, 0}).Sphere(0.085f, 6, 4);
    }
    // A sphere flattened to about a third of its height makes the low tuft that hides the feet of
    // the stems.
    b.SetColor(kGrassDark).SetTransform({0, 0.05f, 0}, Quaternion::identity(), {1, 0.35f, 1}).Sphere(0.3f, 7, 4);
    return b.Build(true);
}

std::shared_ptr<Mesh> Toadstool(const Color& cap) {
    return MeshBuilder()
        .SetColor(Color::Bytes(250, 240, 220))
        .SetTransform({0, 0.16f, 0})
        .Frustum(0.08f, 0.06f, 0.32f, 7)
        .SetColor(cap)
        .SetTransform({0, 0.34f, 0}, Quaternion::identity(), {1, 0.6f, 1})
        .Sphere(0.22f, 8, 5)
        .Build(true);
}

}  // namespace

// The pointers returned lead to the shared templates themselves, so a change made through one is
// seen by every later caller.
std::vector<Transform*> MeadowDecorations() {
    DecorShelf& shelf = Shelf();
    if (shelf.meadow.empty()) {
        shelf.meadow.push_back(Drawn("DecoFlowersPink", Clump(Color::Bytes(255, 130, 180))));
        shelf.meadow.push_back(Drawn("DecoFlowersBlue", Clump(Color::Bytes(130, 170, 255))));
        shelf.meadow.push_back(Drawn("DecoToadstool", Toadstool(Color::Bytes(236, 70, 60))));
        shelf.meadow.push_back(Drawn("DecoPuffball", Toadstool(Color::Bytes(250, 200, 90))));
    }
    std::vector<Transform*> out;
    for (const auto& t : shelf.meadow) out.push_back(t->transform());
    return out;
}

void Scatter(GameObject* map, const std::vector<Transform*>& decorations) {
    // Made before the DecoMap because the fill below needs its transform.
    GameObject* centre = MapKit::Make("DecoCenter", map);
    // The lambda runs inside this call, so capturing the local variables by reference is sound.
    AddFilled<DecoMap>(MapKit::Make("DecoMap", map), [&](DecoMap* deco) {
        for (Transform* t : decorations) deco->Objects.push_back(t);
        deco->CenterPos = centre->transform();
    });
}

GameObject* WindZone(GameObject* map, const Vector3& at, const Vector2& size) {
    GameObject* zone = MapKit::Make("WindZone", map);
    zone->transform()->SetLocalPosition(at);
    auto* box = zone->AddComponent<BoxCollider>();
    // The size's y is the extent along z. With a height of 2 centred at 1, the trigger reaches
    // from the pad up to 2 and blocks nobody.
    box->SetSize({size.x, 2.f, size.y});
    box->SetCenter({0, 1.f, 0});
    box->SetIsTrigger(true);
    zone->AddComponent<Push>();

    // The pad: a pale rounded slab with three rows of chevrons pointing the way the wind blows.
    MeshBuilder pad;
    pad.SetColor(Color::Bytes(214, 240, 250)).SetTransform({0, 0.01f, 0}).Box({size.x, 0.02f, size.y});
    // The builder keeps this colour until it is set again, so it holds for all 18 bars of the nine
    // chevrons.
    pad.SetColor(Color::Bytes(120, 196, 236));
    for (int row = -1; row <= 1; ++row)
        for (int k = -1; k <= 1; ++k) {
            // A "<": two bars meeting at a tip on the -x side.
            const Vector3 tip{size.x * 0.3f * k - 0.2f, 0.025f, size.y * 0.32f * row};
            // Half a bar is 0.275 long, about 0.19 along each axis once turned by 45 degrees, so
            // this offset puts one end on the tip. A change of bar length needs a new offset.
            pad.SetTransform(tip + Vector3{0.19f, 0, 0.19f}, Quaternion::Euler(0, 45, 0)).Box({0.14f, 0.02f, 0.55f});
            pad.SetTransform(tip + Vector3{0.19f, 0, -0.19f}, Quaternion::Euler(0, -45, 0)).Box({0.14f, 0.02f, 0.55f});
        }
    MapKit::Flat(zone, "Pad", pad.Build(true));

    // Streaks: white puffs blown across the pad from its +x side.
    GameObject* gusts = MapKit::Make("Gusts", zone);
    gusts->transform()->SetLocalPosition({size.x * 0.5f, 0.5f, 0});
    // Turning by -90 degrees points the emitter's forward from +z to -x, across the pad from the
    // edge it sits on.
    gusts->transform()->SetLocalEulerAngles({0, -90, 0});
    auto* ps = gusts->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.f;
    ps->rateOverTime = 40;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 4.f;
    ps->shapeRadius = size.y * 0.45f;
    ps->startSpeed = {4.f, 6.f};
    // Pad length over the mean speed of 5, so an average puff lives just long enough to cross. A
    // pad 4 long gives 0.8 seconds, in which puffs travel 3.2 to 4.8.
    ps->startLifetime = size.x / 5.f;
    ps->startSize = {0.2f, 0.35f};
    ps->startColorA = Color(1, 1, 1, 0.9f);
    ps->startColorB = Color::Bytes(200, 236, 255, 200);
    ps->colorStart = Color::White();
    // Fading to clear keeps puffs from vanishing abruptly at the end of their life.
    ps->colorEnd = Color::White().WithAlpha(0.f);
    return zone;
}

std::shared_ptr<Material> BombMaterial() {
    // A reference into the shelf, so the assignment below is what stores the material for later
    // calls.
    auto& m = Shelf().bomb;
    if (!m) {
        m = std::make_shared<Material>(ShaderKind::Lit, Color(1, 0, 0, 1));
        m->name = "Bomb";
    }
    return m;
}

// The two meshes are built once and shared by all bombs. The body's origin is its centre, so it is
// raised by its radius to rest on `at`, and the cap's heights are measured from that centre.
GameObject* Bomb(GameObject* map, const Vector3& at, float yaw) {
    static auto body = MeshBuilder().SetColor(Color::Bytes(240, 236, 236)).Sphere(0.55f, 12, 8).Build(true);
    static auto cap = MeshBuilder()
                          .SetColor(Color::Bytes(60, 62, 72))
                          .SetTransform({0, 0.52f, 0})
                          .Cylinder(0.18f, 0.16f, 10)
                          .SetColor(Color::Bytes(150, 120, 80))
                          .SetTransform({0.05f, 0.72f, 0}, Quaternion::Euler(0, 0, -20))
                          .Cylinder(0.035f, 0.3f, 5)
                          .SetColor(Color::Bytes(255, 220, 90))
                          .SetTransform({0.11f, 0.88f, 0})
                          .Sphere(0.07f, 6, 4)
                          .Build(true);
    GameObject* bomb = MapKit::Prop(map, "BlinkingBomb", body, at + Vector3{0, 0.55f, 0}, yaw, 1, BombMaterial());
    // Same radius as the body mesh; keep the two equal so that what blocks matches what is seen.
    bomb->AddComponent<SphereCollider>()->SetRadius(0.55f);
    // All bombs get one material, so a colour change made through it shows on all of them at once.
    AddFilled<BoomExploreAnim>(bomb, [](BoomExploreAnim* blink) { blink->material = BombMaterial(); });
    MapKit::Prop(bomb, "Cap", cap, {}, 0, 1);
    return bomb;
}

}  // namespace MapDecor
