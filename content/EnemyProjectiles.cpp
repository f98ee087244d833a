/*
 * Builds the templates that enemy projectiles and their explosions are copied from. Each public
 * function keeps its template in a function-local handle and returns that same object on later
 * calls, so a change made through the returned pointer changes the shared template. A projectile
 * is a trigger from ProjectileTrigger, a mesh built from coloured primitives and a removal timer.
 * It also holds its explosion in fxExplore, so asking for a projectile first builds its burst if
 * needed, and both bombs share one blast. Explosions are a bare timed root with one child per
 * particle layer.
 */
#include "content/EnemyProjectiles.h"

#include <memory>
#include <string>

#include "game/enemies/BulletMage.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/TimerDestroyActor.h"
#include "game/shared/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace EnemyProjectiles {
namespace {
// Every template here is made on first use and lives as long as the engine; under a new engine
// the kept handles read null and the templates are made again.
constexpr float kOrbLife = 9.f;    // an orb that never gets near the player fades after this
constexpr float kShotLife = 16.f;  // just past a shot's 15 s flight
constexpr float kBombLife = 6.f;   // a bomb always goes at 2.5 s; this only backs that up

// White and unlit, so the colours baked into the mesh show at full strength whatever the scene's
// light. Each call makes a new material, which is why it is called only while a template is being
// built.
std::shared_ptr<Material> Glowing(const std::string& name) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
    m->name = name;
    return m;
}

// The lit counterpart of Glowing: the mesh colours are shaded by the scene's light.
std::shared_ptr<Material> Solid(const std::string& name) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    m->name = name;
    return m;
}

// Adds a renderer on each call and gives it one material, so a part that needs another material
// goes on a child object, as the bomb's spark does.
void Draw(GameObject* go, const MeshBuilder& mesh, std::shared_ptr<Material> material) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh.Build();
    r->SetSharedMaterial(std::move(material));
}

void Lifetime(GameObject* go, float seconds) { go->AddComponent<TimerDestroyActor>()->TimeDelay = seconds; }

// One burst of particles under an effect; the effect's root keeps nothing but the timer.
ParticleSystem* Burst(GameObject* root, const char* name, int count, FloatRange speed, FloatRange life, FloatRange size,
                      Color a, Color b, bool additive) {
    // Each layer sits on its own child because layers of one effect differ in blending, drag and
    // gravity. The hue comes from a and b; the white colours set below leave it alone and only
    // fade the alpha to nothing. Callers then shape growth or shrinking through sizeStart and
    // sizeEnd, which is why sizeOverLifetime is switched on here.
    GameObject* go = GameObject::CreateTemplate(name, root->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetBurst(count, speed, life, size, a, b);
    ps->colorStart = Color::White();
    ps->colorEnd = Color::White().WithAlpha(0);
    ps->additive = additive;
    ps->sizeOverLifetime = true;
    return ps;
}

GameObject* EffectTemplate(const char* name, float life) {
    GameObject* root = GameObject::CreateTemplate(name);
    Lifetime(root, life);
    return root;
}

}  // namespace

GameObject* OrbBurst() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* root = EffectTemplate("OrbBurst", 1.2f);
    ParticleSystem* flash =
        Burst(root, "Flash", 1, 0.f, 0.18f, 2.2f, Color::Bytes(255, 160, 250), Color::Bytes(255, 160, 250), true);
    // One particle with no speed that swells where it stands reads as a flash.
    flash->sizeStart = 0.6f;
    flash->sizeEnd = 1.3f;
    ParticleSystem* motes = Burst(root, "Motes", 22, {3.f, 6.f}, {0.4f, 0.8f}, {0.2f, 0.35f},
                                  Color::Bytes(230, 90, 255), Color::Bytes(255, 200, 255), true);
    // Drag makes the motes shoot out and then hang, while they shrink to nothing.
    motes->drag = 3.f;
    motes->sizeEnd = 0.f;
    ParticleSystem* smoke = Burst(root, "Smoke", 8, {1.f, 2.f}, {0.6f, 0.9f}, {0.6f, 0.9f},
                                  Color::Bytes(120, 50, 150, 200), Color::Bytes(170, 90, 190, 180), false);
    smoke->drag = 3.f;
    smoke->sizeStart = 0.6f;
    smoke->sizeEnd = 1.5f;
    made = root;
    return root;
}

GameObject* ShotSpark() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* root = EffectTemplate("ShotSpark", 0.8f);
    ParticleSystem* flash =
        Burst(root, "Flash", 1, 0.f, 0.12f, 1.1f, Color::Bytes(255, 220, 120), Color::Bytes(255, 220, 120), true);
    flash->sizeStart = 0.5f;
    flash->sizeEnd = 1.2f;
    ParticleSystem* sparks = Burst(root, "Sparks", 12, {3.f, 7.f}, {0.2f, 0.45f}, {0.1f, 0.2f},
                                   Color::Bytes(255, 170, 60), Color::Bytes(255, 240, 170), true);
    sparks->drag = 2.f;
    sparks->gravityModifier = 0.3f;
    sparks->sizeEnd = 0.f;
    made = root;
    return root;
}

GameObject* BombBlast() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* root = EffectTemplate("BombBlast", 1.6f);
    ParticleSystem* flash =
        Burst(root, "Flash", 1, 0.f, 0.2f, 4.5f, Color::Bytes(255, 236, 170), Color::Bytes(255, 236, 170), true);
    flash->sizeStart = 0.5f;
    flash->sizeEnd = 1.3f;
    ParticleSystem* fire = Burst(root, "Fire", 26, {3.f, 7.f}, {0.35f, 0.6f}, {0.8f, 1.3f}, Color::Bytes(255, 120, 30),
                                 Color::Bytes(255, 210, 80), true);
    fire->drag = 4.f;
    fire->sizeStart = 0.7f;
    fire->sizeEnd = 1.4f;
    ParticleSystem* smoke = Burst(root, "Smoke", 14, {1.5f, 3.5f}, {0.8f, 1.3f}, {1.f, 1.6f},
                                  Color::Bytes(70, 60, 70, 220), Color::Bytes(120, 110, 115, 200), false);
    smoke->drag = 3.f;
    // Negative gravity lets the smoke drift upward, while the debris below gets more than normal
    // gravity and drops fast.
    smoke->gravityModifier = -0.08f;
    smoke->sizeStart = 0.6f;
    smoke->sizeEnd = 1.6f;
    ParticleSystem* debris = Burst(root, "Debris", 12, {5.f, 9.f}, {0.5f, 0.9f}, {0.15f, 0.25f},
                                   Color::Bytes(60, 40, 40), Color::Bytes(110, 70, 50), false);
    debris->gravityModifier = 1.2f;
    debris->sizeEnd = 0.6f;
    made = root;
    return root;
}

GameObject* Orb() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* go = GameObject::CreateTemplate("MageOrb");
    auto* orb = EnemyProjectiles::ProjectileTrigger<BulletMage>(go, 0.3f);
    orb->IsBullet = true;
    orb->speed = 3.4f;
    orb->fxExplore = OrbBurst();
    MeshBuilder mesh;
    mesh.SetColor(Color::Bytes(255, 120, 250)).Sphere(0.26f, 14, 10);
    mesh.SetColor(Color::Bytes(255, 235, 255)).Sphere(0.15f, 10, 7);
    // Three rings pitched 0, 60 and 120 degrees make a cage round the ball; a fourth at 180 would
    // lie on the first. Their radius of 0.34 puts them just outside the 0.3 trigger.
    for (int i = 0; i < 3; ++i)
        mesh.SetColor(Color::Bytes(200, 80, 255))
            .SetTransform(Vector3::zero(), Quaternion::Euler(60.f * static_cast<float>(i), 35, 0))
            .Torus(0.34f, 0.025f, 20, 5);
    Draw(go, mesh, Glowing("Orb glow"));
    Lifetime(go, kOrbLife);
    made = go;
    return go;
}

GameObject* SniperShot() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* go = GameObject::CreateTemplate("SniperShot");
    auto* shot = EnemyProjectiles::ProjectileTrigger<EnemyDamage>(go, 0.16f);
    shot->IsBullet = true;
    shot->fxExplore = ShotSpark();
    MeshBuilder mesh;
    // The capsule is built along y; a quarter turn about x lays it along z, the direction of
    // flight.
    mesh.SetColor(Color::Bytes(255, 190, 70))
        .SetTransform(Vector3::zero(), Quaternion::Euler(90, 0, 0))
        .Capsule(0.09f, 0.55f, 10, 3);
    mesh.SetColor(Color::Bytes(255, 250, 210))
        .SetTransform(Vector3::zero(), Quaternion::Euler(90, 0, 0))
        .Capsule(0.05f, 0.42f, 8, 2);
    Draw(go, mesh, Glowing("Shot glow"));
    Lifetime(go, kShotLife);
    made = go;
    return go;
}

namespace {
// A round black bomb with a fuse and its spark, on the ground at its origin.
void DrawBomb(GameObject* go, float radius, float lift) {
    // `lift` is the height of the ball's centre above the object's origin. Every part is placed
    // from that centre and scaled by the radius, so one routine draws both bombs.
    MeshBuilder body;
    body.SetColor(Color::Bytes(46, 40, 54)).SetTransform({0, lift, 0}).Sphere(radius, 16, 12);
    body.SetColor(Color::Bytes(255, 255, 255))
        .SetTransform({-radius * 0.35f, lift + radius * 0.4f, radius * 0.55f}, Quaternion::identity(), {1, 1, 0.6f})
        .Sphere(radius * 0.16f, 8, 6);
    // The cap's lower edge is sunk into the ball so that no gap shows: with radius 0.4 it spans
    // 0.33 to 0.43 above the centre.
    body.SetColor(Color::Bytes(170, 150, 120))
        .SetTransform({0, lift + radius * 0.95f, 0})
        .Cylinder(radius * 0.3f, radius * 0.25f, 10);
    body.SetColor(Color::Bytes(120, 90, 60))
        .SetTransform({0.04f, lift + radius * 1.25f, 0}, Quaternion::Euler(0, 0, -20))
        .Cylinder(0.035f, radius * 0.5f, 6);
    Draw(go, body, Solid("Bomb"));
    GameObject* spark = GameObject::CreateTemplate("Spark", go->transform());
    // Meets the upper end of the tilted fuse: with radius 0.4 and lift 0.42 the spark sits at
    // height 1.02.
    spark->transform()->SetLocalPosition({0.1f, lift + radius * 1.5f, 0});
    MeshBuilder glow;
    glow.SetColor(Color::Bytes(255, 210, 90)).Sphere(0.09f, 8, 6);
    glow.SetColor(Color::Bytes(255, 120, 40))
        .SetTransform({0, 0, 0}, Quaternion::identity(), {1.6f, 0.5f, 1.6f})
        .Sphere(0.1f, 8, 5);
    Draw(spark, glow, Glowing("Fuse spark"));
    auto* sparks = spark->AddComponent<ParticleSystem>();
    // Unlike the one-off bursts, the fuse sparks for as long as the bomb exists. At 18 a second,
    // living 0.3 s on average, about five are in the air at once.
    sparks->loop = true;
    sparks->duration = 1.f;
    sparks->rateOverTime = 18;
    sparks->startSpeed = {0.8f, 1.8f};
    sparks->startLifetime = {0.2f, 0.4f};
    sparks->startSize = {0.08f, 0.14f};
    sparks->startColorA = Color::Bytes(255, 180, 60);
    sparks->startColorB = Color::Bytes(255, 245, 180);
    sparks->gravityModifier = 0.4f;
    sparks->additive = true;
}
}  // namespace

GameObject* RollingBomb() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* go = GameObject::CreateTemplate("RollingBomb");
    // The trigger reaches a little past the drawn ball of 0.32, so contact registers just before
    // the surfaces meet.
    auto* bomb = EnemyProjectiles::ProjectileTrigger<BulletMage>(go, 0.45f);
    bomb->IsBoom = true;
    bomb->IsBullet = true;
    bomb->speed = 3.f;
    bomb->fxExplore = BombBlast();
    // No lift: the origin is the ball's centre, so turning the object spins the ball in place.
    DrawBomb(go, 0.32f, 0);
    Lifetime(go, kBombLife);
    made = go;
    return go;
}

GameObject* Bomb() {
    static Ref<GameObject> made;
    if (made) return made.get();
    GameObject* go = GameObject::CreateTemplate("Bomb");
    // Harmless until its fuse is out: then its doubled volume sets off the blast on whoever
    // is still close.
    auto* bomb = EnemyProjectiles::ProjectileTrigger<EnemyDamage>(go, 1.1f);
    bomb->IsBoom = true;
    bomb->IsEnColliderBegin = false;
    bomb->fxExplore = BombBlast();
    // A lift of 0.42 for a radius of 0.4 stands this bomb on its origin with 0.02 to spare, so it
    // can be placed at ground height.
    DrawBomb(go, 0.4f, 0.42f);
    Lifetime(go, kBombLife);
    made = go;
    return go;
}

}  // namespace EnemyProjectiles
