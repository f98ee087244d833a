/*
 * Builds the boss projectiles, their bursts and the effects that hang on a boss's template, out of
 * meshes and particle systems put together in code. Each builder makes a template object, adds its
 * parts through the small helpers at the top and hands back the object or its transform; nothing
 * is remembered between calls. The two shells are the most linked up: each gets a damage trigger,
 * a burst template stored on that trigger, a spark trail and a timer. The builders that take a
 * parent place their result relative to it, so heights count from the parent's origin.
 */
#include "content/BossProjectiles.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/EnemyProjectiles.h"
#include "game/enemies/BossKnife.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/TimerDestroyActor.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/FloatSpin.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace BossProjectiles {
namespace {
// Shells outlive their flights (3 s for a cannon shell, 0.7 s for a barrage shell) by a little;
// a shell stopped short of its end by a contact goes at once anyway.
constexpr float kShellLife = 4.5f;
// Must stay above the longest particle life in a burst, the smoke's 1.1 s, or the timer would cut
// the smoke off while it still shows.
constexpr float kBurstLife = 1.6f;
constexpr float kDegToRad = 3.14159265f / 180.f;

// The material itself is plain white; the colours come from the SetColor calls on each mesh.
std::shared_ptr<Material> MaterialOf(ShaderKind kind, const std::string& name) {
    auto m = std::make_shared<Material>(kind, Color::White());
    m->name = name;
    return m;
}

// One call gives an object one mesh with one material, so a model mixing lit and unlit parts needs
// a second object for its glow. Unlit parts stand for light, hence no shadow.
MeshRenderer* Draw(GameObject* go, const MeshBuilder& mesh, ShaderKind kind, const std::string& name) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh.Build();
    r->SetSharedMaterial(MaterialOf(kind, name));
    if (kind == ShaderKind::Unlit) r->castShadows = false;
    return r;
}

// Shared base of the effects here: particles fade to clear over their life. The sizeStart and
// sizeEnd values set by the callers shape how the size changes over that same life.
ParticleSystem* Particles(GameObject* parent, const char* name) {
    GameObject* go = GameObject::CreateTemplate(name, parent->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->colorStart = Color::White();
    ps->colorEnd = Color::White().WithAlpha(0);
    ps->sizeOverLifetime = true;
    return ps;
}

// A one-off burst of `count` particles.
ParticleSystem* Puff(GameObject* parent, const char* name, int count, FloatRange speed, FloatRange life,
                     FloatRange size, Color a, Color b, bool additive) {
    ParticleSystem* ps = Particles(parent, name);
    ps->SetBurst(count, speed, life, size, a, b);
    ps->additive = additive;
    return ps;
}

// A trail of glowing sparks behind a flying shell.
void Sparks(GameObject* go, const Color& glow, float size) {
    // At 30 sparks a second, each living 0.25 to 0.45 s, about ten are alive at a time.
    ParticleSystem* trail = Particles(go, "Trail");
    trail->loop = true;
    trail->duration = 1.f;
    trail->rateOverTime = 30;
    trail->startSpeed = {0.2f, 0.8f};
    trail->startLifetime = {0.25f, 0.45f};
    trail->startSize = {size * 0.5f, size};
    trail->startColorA = glow;
    trail->startColorB = Color::Lerp(glow, Color::White(), 0.5f);
    trail->additive = true;
    trail->sizeEnd = 0.2f;
}
}  // namespace

// Speeds and particle sizes grow with `size`, but lifetimes don't, so kBurstLife fits a burst of
// whatever size. At the cannon shell's 1.2, embers leave at 3.6 to 8.4 and the flash particle is
// 2.64 across before its growth.
GameObject* Burst(const char* name, const Color& glow, float size) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->AddComponent<TimerDestroyActor>()->TimeDelay = kBurstLife;
    // A single motionless particle for 0.18 s. For size 1 it swells from 2.2 * 0.5 = 1.1 to 2.2 *
    // 1.4 = 3.08.
    ParticleSystem* flash = Puff(root, "Flash", 1, 0.f, 0.18f, size * 2.2f, Color::Lerp(glow, Color::White(), 0.5f),
                                 Color::Lerp(glow, Color::White(), 0.5f), true);
    flash->sizeStart = 0.5f;
    flash->sizeEnd = 1.4f;
    ParticleSystem* embers = Puff(root, "Embers", 24, {3.f * size, 7.f * size}, {0.35f, 0.7f},
                                  {0.2f * size, 0.4f * size}, glow, Color::Lerp(glow, Color::White(), 0.6f), true);
    embers->drag = 3.f;
    embers->gravityModifier = 0.3f;
    embers->sizeEnd = 0.f;
    // Not additive, unlike the flash and embers: these dark colours would barely show if added to
    // the background. The slightly negative gravity lets the smoke drift up.
    ParticleSystem* smoke = Puff(root, "Smoke", 10, {1.f * size, 2.5f * size}, {0.7f, 1.1f}, {0.8f * size, 1.3f * size},
                                 Color::Bytes(52, 46, 56, 210), Color::Bytes(96, 88, 96, 190), false);
    smoke->drag = 3.f;
    smoke->gravityModifier = -0.06f;
    smoke->sizeStart = 0.6f;
    smoke->sizeEnd = 1.6f;
    return root;
}

// Cones and cylinders are built along y, so the 90 degree turn about x lays them along +z, the way
// the blade points. The small third scale applies before that turn and so flattens the blade
// vertically, leaving its full width sideways.
GameObject* Knife(const char* name, const Color& glow, bool flame) {
    GameObject* go = GameObject::CreateTemplate(name);
    EnemyProjectiles::ProjectileTrigger<BossKnife>(go, flame ? 0.2f : 0.16f);
    MeshBuilder steel;
    MeshBuilder light;
    const Color hilt = Color::Bytes(46, 36, 40);
    const Color bright = Color::Lerp(glow, Color::White(), 0.55f);
    if (flame) {
        // A broad wavy blade of fire over a black hilt and a gold guard.
        steel.SetColor(hilt).SetTransform({0, 0, -0.26f}, Quaternion::Euler(90, 0, 0)).Cylinder(0.035f, 0.16f, 6);
        steel.SetColor(Color::Bytes(238, 192, 74)).SetTransform({0, 0, -0.17f}).Box({0.24f, 0.045f, 0.045f});
        // Three cones step along the blade at z = -0.15, 0 and 0.15, narrowing from 0.12 to 0.095
        // to 0.07 and shifting 0.02 to alternate sides, which makes the wave. Each is 0.24 long
        // against a step of 0.15, so neighbours overlap and leave no gap.
        for (int i = 0; i < 3; ++i) {
            const float z = -0.15f + static_cast<float>(i) * 0.15f;
            const float w = 0.12f - static_cast<float>(i) * 0.025f;
            light.SetColor(glow)
                .SetTransform({(i % 2 == 0 ? 0.02f : -0.02f), 0, z}, Quaternion::Euler(90, 0, 0), {1, 1, 0.3f})
                .Cone(w, 0.24f, 6);
        }
        light.SetColor(bright)
            .SetTransform({0, 0, -0.12f}, Quaternion::Euler(90, 0, 0), {1, 1, 0.35f})
            .Cone(0.05f, 0.46f, 5);
    } else {
        // A long dagger: a dark hilt and pale guard, a blade of light.
        steel.SetColor(hilt).SetTransform({0, 0, -0.24f}, Quaternion::Euler(90, 0, 0)).Cylinder(0.03f, 0.14f, 6);
        steel.SetColor(Color::Bytes(200, 204, 230)).SetTransform({0, 0, -0.16f}).Box({0.16f, 0.035f, 0.035f});
        light.SetColor(glow)
            .SetTransform({0, 0, -0.14f}, Quaternion::Euler(90, 0, 0), {1, 1, 0.3f})
            .Cone(0.07f, 0.48f, 4);
        light.SetColor(bright)
            .SetTransform({0, 0.01f, -0.13f}, Quaternion::Euler(90, 0, 0), {1, 1, 0.2f})
            .Cone(0.035f, 0.42f, 4);
    }
    Draw(go, steel, ShaderKind::Lit, std::string(name) + " steel");
    // The glow sits on a child without an offset, so both meshes share the same origin and the
    // positions above line up.
    GameObject* edge = GameObject::CreateTemplate("Edge", go->transform());
    Draw(edge, light, ShaderKind::Unlit, std::string(name) + " glow");
    return go;
}

GameObject* CannonShell(const char* name, const Color& glow) {
    GameObject* go = GameObject::CreateTemplate(name);
    // The trigger is slightly larger than the 0.3 iron ball, so contact comes just before the ball
    // visibly touches.
    EnemyDamage* hit = EnemyProjectiles::ProjectileTrigger(go, 0.32f);
    hit->IsBullet = true;
    // The joined name is a temporary that dies at the end of this statement, so the pointer is
    // good only for the length of the Burst call.
    hit->fxExplore = Burst((std::string(name) + "Burst").c_str(), glow, 1.2f);
    MeshBuilder iron;
    iron.SetColor(Color::Bytes(44, 42, 50)).Sphere(0.3f, 14, 10);
    iron.SetColor(Color::Bytes(120, 116, 128))
        .SetTransform({-0.1f, 0.12f, -0.12f}, Quaternion::identity(), {1, 1, 0.5f})
        .Sphere(0.07f, 8, 5);
    Draw(go, iron, ShaderKind::Lit, std::string(name) + " iron");
    GameObject* core = GameObject::CreateTemplate("Core", go->transform());
    MeshBuilder band;
    band.SetColor(glow).Torus(0.3f, 0.035f, 18, 4);
    // The second hoop is the first stood upright, so the two cross. Their centre line lies on the
    // ball's 0.3 surface, and half of the 0.035 tube's thickness stands proud of the iron.
    band.SetColor(glow).SetTransform(Vector3::zero(), Quaternion::Euler(90, 0, 0)).Torus(0.3f, 0.035f, 18, 4);
    Draw(core, band, ShaderKind::Unlit, std::string(name) + " core");
    Sparks(go, glow, 0.25f);
    go->AddComponent<TimerDestroyActor>()->TimeDelay = kShellLife;
    return go;
}

// Unlike the cannon shell it is unlit throughout, so a single mesh on the root is enough and no
// child is needed.
GameObject* BarrageShell(const char* name, const Color& glow) {
    GameObject* go = GameObject::CreateTemplate(name);
    EnemyDamage* hit = EnemyProjectiles::ProjectileTrigger(go, 0.3f);
    hit->IsBullet = true;
    hit->fxExplore = Burst((std::string(name) + "Burst").c_str(), glow, 1.f);
    MeshBuilder fire;
    fire.SetColor(glow).Sphere(0.28f, 14, 10);
    fire.SetColor(Color::Lerp(glow, Color::White(), 0.7f)).Sphere(0.17f, 10, 7);
    // Hoops at 0, 60 and 120 degrees: a hoop looks the same after half a turn, so steps of 60
    // spread three evenly. Their 0.34 radius keeps them clear of the 0.28 ball.
    for (int i = 0; i < 3; ++i)
        fire.SetColor(Color::Lerp(glow, Color::Black(), 0.25f))
            .SetTransform(Vector3::zero(), Quaternion::Euler(60.f * static_cast<float>(i), 20, 0))
            .Torus(0.34f, 0.02f, 18, 4);
    Draw(go, fire, ShaderKind::Unlit, std::string(name) + " fire");
    Sparks(go, glow, 0.3f);
    go->AddComponent<TimerDestroyActor>()->TimeDelay = kShellLife;
    return go;
}

// `radius` sets how far the shock travels, while the dust's speeds and sizes are fixed and only
// its starting circle widens.
Transform* LandingDust(Transform* parent, const Color& glow, float radius) {
    GameObject* go = GameObject::CreateTemplate("LandingDust", parent);
    go->transform()->SetLocalPosition({0, 0.15f, 0});
    ParticleSystem* dust = Puff(go, "Dust", 36, {4.f, 7.f}, {0.5f, 0.9f}, {0.9f, 1.5f},
                                Color::Bytes(176, 160, 136, 220), Color::Bytes(214, 200, 176, 200), false);
    dust->shape = ParticleSystem::Shape::Circle;
    dust->shapeRadius = radius * 0.3f;
    dust->drag = 3.5f;
    dust->sizeStart = 0.6f;
    dust->sizeEnd = 1.5f;
    // Speed is tied to `radius` so that the ring ends near it. For radius 3, particles start 0.3
    // out and cover 6.6 * 0.3 = 1.98 up to 7.8 * 0.4 = 3.12, finishing about 2.3 to 3.4 from the
    // centre.
    ParticleSystem* shock = Puff(go, "Shock", 48, {radius * 2.2f, radius * 2.6f}, {0.3f, 0.4f}, {0.35f, 0.5f}, glow,
                                 Color::Lerp(glow, Color::White(), 0.5f), true);
    shock->shape = ParticleSystem::Shape::Circle;
    shock->shapeRadius = 0.3f;
    shock->sizeEnd = 0.3f;
    // Nothing shows until the landing asks for it.
    for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true)) ps->playOnAwake = false;
    // Emits nothing, having rate 0 and no burst; it only gives the returned object a particle
    // system of its own. It is added after the loop above, which therefore misses it, so it must
    // turn off playOnAwake itself.
    auto* root = go->AddComponent<ParticleSystem>();
    root->playOnAwake = false;
    root->loop = false;
    root->rateOverTime = 0;
    root->duration = 0.05f;
    return go->transform();
}

GameObject* CastingCircle(Transform* parent, const Color& glow, float radius) {
    GameObject* go = GameObject::CreateTemplate("CastingCircle", parent);
    // Lifted a little so the flat circle doesn't flicker against the ground it lies on.
    go->transform()->SetLocalPosition({0, 0.06f, 0});
    GameObject* disc = GameObject::CreateTemplate("Runes", go->transform());
    MeshBuilder m;
    m.SetColor(glow).Torus(radius, 0.05f, 48, 4);
    m.SetColor(glow).Torus(radius * 0.78f, 0.035f, 40, 4);
    m.SetColor(Color::Lerp(glow, Color::White(), 0.4f)).Torus(radius * 0.3f, 0.03f, 24, 4);
    // A five-pointed star between the rings, and rune marks round it.
    for (int i = 0; i < 5; ++i) {
        const float a = (static_cast<float>(i) * 72.f + 36.f) * kDegToRad;
        const float chord = 2.f * radius * 0.78f * std::sin(72.f * kDegToRad);
        const float inset = radius * 0.78f * std::cos(72.f * kDegToRad);
        m.SetColor(glow)
            .SetTransform({std::sin(a) * inset, 0, std::cos(a) * inset}, Quaternion::Euler(0, a / kDegToRad + 90, 0))
            .Box({chord, 0.02f, 0.06f});
    }
    // Twelve marks, 30 degrees apart, each with its long side pointing outwards. At 0.89 of the
    // radius they sit midway between the rings at 0.78 and 1; for radius 2 a long mark covers 1.67
    // to 1.89, inside the gap from 1.56 to 2.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.f * kDegToRad;
        const float at = radius * 0.89f;
        m.SetColor(glow)
            .SetTransform({std::sin(a) * at, 0, std::cos(a) * at}, Quaternion::Euler(0, a / kDegToRad, 0))
            .Box({0.06f, 0.02f, i % 2 == 0 ? 0.22f : 0.12f});
    }
    Draw(disc, m, ShaderKind::Unlit, "Casting circle");
    // Only the disc turns, once in 8 s, and the motes beside it are not carried round. Zero bob
    // keeps it level with the ground.
    auto* spin = disc->AddComponent<FloatSpin>();
    spin->degreesPerSecond = 45;
    spin->bobHeight = 0;
    ParticleSystem* motes = Particles(go, "Motes");
    motes->loop = true;
    motes->duration = 1.f;
    motes->rateOverTime = 40;
    motes->shape = ParticleSystem::Shape::Circle;
    motes->shapeRadius = radius * 0.9f;
    motes->startSpeed = {0.f, 0.3f};
    motes->startLifetime = {0.6f, 1.1f};
    motes->startSize = {0.12f, 0.22f};
    motes->startColorA = glow;
    motes->startColorB = Color::Lerp(glow, Color::White(), 0.5f);
    motes->gravityModifier = -0.25f;
    motes->additive = true;
    // Switching off the root rather than the disc hides runes and motes together, and one
    // SetActive(true) brings both back.
    go->SetActive(false);
    return go;
}

Transform* KnifeRing(Transform* parent, const Color& glow, float height, float radius) {
    GameObject* go = GameObject::CreateTemplate("KnifeRing", parent);
    go->transform()->SetLocalPosition({0, height, 0});
    // Everything under the hub is laid out for a ring of radius 1 and stretched by this scale. At
    // radius 1.8 the orbit's tube grows from 0.012 to about 0.022. A radius of 0 would shrink the
    // whole ring to a point.
    go->transform()->SetLocalScale(Vector3::one() * radius);
    MeshBuilder orbit;
    orbit.SetColor(glow.WithAlpha(1)).Torus(1.f, 0.012f, 48, 3);
    Draw(go, orbit, ShaderKind::Unlit, "Knife orbit");
    return go->transform();
}

}  // namespace BossProjectiles
