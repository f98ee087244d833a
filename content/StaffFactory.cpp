/*
 * Makes the balls that staffs of levels 20 to 23 shoot, and fits a staff with the gun that shoots
 * them. Arm finds the level's row in a table, gets the matching template from Ball and adds a
 * muzzle and a gun to the staff. Ball builds a template on first request and keeps it on a shelf
 * held by the engine, so staffs of one type share it. The templates are put together from common
 * helpers for the body, meshes, particles, trail and hit effect.
 */
#include "content/StaffFactory.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "game/player/FireBall.h"
#include "game/player/PlayerGun.h"
#include "game/player/WindBall.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/Spin.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace StaffFactory {
namespace {

// The level of row 0 in kGuns. Rows follow on by level without gaps, so level 22 is row 2,
// Thunder.
constexpr int kFirstStaff = 20;

// What makes each staff its own: how often it shoots and how.
struct GunRow {
    GunType type;
    float cooldown;
    bool shotgun;
    bool windMove;
};
// Indexed by level minus kFirstStaff, not by GunType. GunOf takes its upper bound from the size of
// this table, but Ball has its own limit of 4 and the shelf its own size, so a new type has to be
// added in those places too.
constexpr std::array<GunRow, 4> kGuns{{
    {GunType::Fire, 1.6f, false, false},
    {GunType::Ice, 2.2f, true, false},
    {GunType::Thunder, 2.5f, false, false},
    {GunType::Wind, 3.f, false, true},
}};

// The balls' art, kept while the engine lives (a template belongs to its engine).
class BallShelf : public EngineSystem {
public:
    // Indexed by the numeric value of GunType. Slot 0 stays empty because Ball turns that value
    // away.
    std::array<Ref<GameObject>, 5> balls;
};

// Children are made as templates too, so they belong to the template they hang under and not to
// the running scene.
GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::CreateTemplate(name, parent->transform());
}

// The strength of the glow travels in the alpha of the emission colour, leaving its red, green and
// blue as given. Each call makes a new material, so tuning one part does not touch another.
std::shared_ptr<Material> Glowing(Color c, float glow, const std::string& name) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    m->name = name;
    m->SetColor("_EmissionColor", c.WithAlpha(glow));
    return m;
}

MeshRenderer* Draw(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    r->castShadows = false;
    return r;
}

// A steady stream that runs as long as the ball does. Rate times lifetime gives the number alive:
// the fire ball's 60 a second at about 0.35 seconds is some 21 particles. The system is returned
// so that a caller can replace the defaults set here, as the thunder and wind balls do with the
// speed.
ParticleSystem* Emitter(GameObject* parent, const std::string& name, float rate, FloatRange life, FloatRange size,
                        Color a, Color b) {
    auto* ps = Child(parent, name)->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.f;
    ps->rateOverTime = rate;
    ps->startLifetime = life;
    ps->startSize = size;
    ps->startSpeed = {0.2f, 0.6f};
    ps->startColorA = a;
    ps->startColorB = b;
    ps->shapeRadius = 0.15f;
    // These scale the start size over a particle's life, so one born at 0.4 ends at 0.08 while the
    // colour below fades it out.
    ps->sizeOverLifetime = true;
    ps->sizeStart = 1.f;
    ps->sizeEnd = 0.2f;
    ps->colorStart = Color::White();
    ps->colorEnd = Color::White().WithAlpha(0.f);
    ps->additive = true;
    return ps;
}

// The one-off counterpart of Emitter, used under a HitRoot. Callers adjust the returned system for
// gravity, blending or shape.
ParticleSystem* Burst(GameObject* parent, const std::string& name, int count, FloatRange speed, FloatRange life,
                      FloatRange size, Color a, Color b) {
    auto* ps = Child(parent, name)->AddComponent<ParticleSystem>();
    ps->SetBurst(count, speed, life, size, a, b);
    ps->sizeOverLifetime = true;
    ps->sizeStart = 1.f;
    ps->sizeEnd = 0.3f;
    ps->colorStart = Color::White();
    ps->colorEnd = Color::White().WithAlpha(0.f);
    ps->additive = true;
    return ps;
}

// The ribbon narrows to nothing and fades out together, so its tail has no visible cut edge.
void Trail(GameObject* go, Color c, float width, float time) {
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = time;
    trail->startWidth = width;
    trail->endWidth = 0.f;
    trail->startColor = c;
    trail->endColor = c.WithAlpha(0.f);
    trail->minVertexDistance = 0.1f;
    trail->additive = true;
}

// A hit effect: a copy is made at each first hit and removes itself when its sparks are done.
GameObject* HitRoot(const std::string& name, float life) {
    GameObject* root = GameObject::CreateTemplate(name);
    // This system emits nothing and serves as a timer: it runs once for `life` seconds, and its
    // stop action then destroys the effect. Keep `life` above the longest particle lifetime among
    // the children, or they may be cut short; the frost burst uses 1.2 against 1.1 for its mist.
    auto* keeper = root->AddComponent<ParticleSystem>();
    keeper->duration = life;
    keeper->loop = false;
    keeper->rateOverTime = 0;
    keeper->bursts.clear();
    keeper->stopAction = ParticleSystem::StopAction::Destroy;
    return root;
}

// A ball's root: the trigger sphere on a kinematic body, on the player's weapon layer (the gun
// moves a copy onto its staff's layer).
template <class B>
B* BallRoot(GameObject*& root, const std::string& name, float colliderRadius) {
    // The caller needs both the object and its ball component, so the object comes back through
    // `root` and the component as the result.
    root = GameObject::CreateTemplate(name);
    auto* rb = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body is moved by code and not by forces. As a trigger,
    // the sphere reports overlaps without pushing what it meets.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(colliderRadius);
    sphere->SetIsTrigger(true);
    // Added last, so the body and the collider are already there when the ball component arrives.
    return root->AddComponent<B>();
}

GameObject* FireBallTemplate() {
    GameObject* root = nullptr;
    auto* ball = BallRoot<FireBall>(root, "FireBall", 0.35f);
    ball->gunType = GunType::Fire;
    // Separate from the 0.35 trigger sphere given to BallRoot; changing one leaves the other as it
    // was.
    ball->radius = 0.5f;
    Draw(Child(root, "Core"), MeshBuilder().SetColor(Color::Bytes(255, 236, 150)).Sphere(0.22f, 12, 8).Build(),
         Glowing(Color::Bytes(255, 200, 80), 1.f, "Fire core"));
    Draw(Child(root, "Shell"), MeshBuilder().SetColor(Color::Bytes(255, 110, 20)).Sphere(0.32f, 10, 7).Build(),
         Glowing(Color::Bytes(255, 90, 10), 0.85f, "Fire shell"));
    ParticleSystem* flames = Emitter(root, "Flames", 60, {0.25f, 0.45f}, {0.25f, 0.45f}, Color::Bytes(255, 170, 40),
                                     Color::Bytes(255, 70, 10));
    flames->gravityModifier = -0.25f;  // flames lick upward as they fall behind
    Trail(root, Color::Bytes(255, 130, 30, 220), 0.5f, 0.25f);

    GameObject* hit = HitRoot("FireBurst", 1.f);
    Burst(hit, "Blaze", 26, {2.f, 5.f}, {0.3f, 0.6f}, {0.4f, 0.8f}, Color::Bytes(255, 180, 50),
          Color::Bytes(255, 70, 10))
        ->gravityModifier = -0.4f;
    // Embers drop while the blaze above rises, because their gravity modifiers have opposite
    // signs.
    Burst(hit, "Embers", 14, {3.f, 6.f}, {0.5f, 0.8f}, {0.1f, 0.2f}, Color::Bytes(255, 240, 160),
          Color::Bytes(255, 150, 40))
        ->gravityModifier = 0.8f;
    // The burst is a root of its own and not a child of the ball, so it is not drawn along with
    // the ball in flight.
    ball->fxImpact = hit;
    return root;
}

GameObject* IceBallTemplate() {
    GameObject* root = nullptr;
    auto* ball = BallRoot<FireBall>(root, "IceBall", 0.3f);
    ball->gunType = GunType::Ice;
    ball->radius = 0.5f;
    // A shard: a long crystal along its flight with a frosty halo.
    GameObject* shard = Child(root, "Shard");
    // Each sphere is stretched along y and then tipped 90 degrees about x, which lays its long
    // side along z. The larger one reaches 0.2 * 1.8 = 0.36 each way from the centre. The low
    // segment counts give it flat, crystal-like faces.
    Draw(shard,
         MeshBuilder()
             .SetColor(Color::Bytes(150, 215, 255))
             .SetTransform({}, Quaternion::Euler(90, 0, 0), {1, 1.8f, 1})
             .Sphere(0.2f, 6, 4)
             .SetColor(Color::Bytes(235, 250, 255))
             .SetTransform({0, 0, -0.12f}, Quaternion::Euler(90, 0, 0), {1, 1.2f, 1})
             .Sphere(0.14f, 6, 4)
             .Build(),
         Glowing(Color::Bytes(60, 150, 255), 0.35f, "Ice shard"));
    // 90 / 0.25 is 360 degrees a second, one full turn about the long axis. Only the child spins,
    // so the root's heading is unaffected.
    shard->AddComponent<Spin>()->degreesPerSecond = Vector3{0, 0, 90} / 0.25f;
    Emitter(root, "Frost", 30, {0.4f, 0.7f}, {0.12f, 0.24f}, Color::Bytes(230, 250, 255), Color::Bytes(130, 210, 255));
    Trail(root, Color::Bytes(170, 230, 255, 200), 0.3f, 0.2f);

    GameObject* hit = HitRoot("FrostBurst", 1.2f);
    Burst(hit, "Shards", 18, {2.5f, 5.f}, {0.35f, 0.6f}, {0.15f, 0.3f}, Color::White(), Color::Bytes(140, 220, 255))
        ->gravityModifier = 1.2f;
    ParticleSystem* mist = Burst(hit, "Mist", 10, {0.3f, 1.f}, {0.7f, 1.1f}, {0.8f, 1.3f},
                                 Color::Bytes(200, 240, 255, 150), Color::Bytes(160, 220, 255, 120));
    // Mist is blended normally so that it looks like fog and not like light. It also grows, from
    // 0.6 to 1.2 of its start size, in place of the shrinking that Burst sets.
    mist->additive = false;
    mist->sizeStart = 0.6f;
    mist->sizeEnd = 1.2f;
    ball->fxImpact = hit;
    return root;
}

GameObject* ThunderBallTemplate() {
    GameObject* root = nullptr;
    auto* ball = BallRoot<FireBall>(root, "ThunderBall", 0.35f);
    ball->gunType = GunType::Thunder;
    ball->radius = 0.5f;
    Draw(Child(root, "Core"), MeshBuilder().SetColor(Color::Bytes(255, 255, 210)).Sphere(0.2f, 12, 8).Build(),
         Glowing(Color::Bytes(255, 250, 160), 1.f, "Thunder core"));
    // A cage of crackling rings round the core, spinning on two axes.
    GameObject* cage = Child(root, "Cage");
    // The first ring is built before any transform is set and keeps its plain pose; the others are
    // turned 90 degrees about x and about z.
    Draw(cage,
         MeshBuilder()
             .SetColor(Color::Bytes(255, 226, 60))
             .Torus(0.3f, 0.03f, 16, 4)
             .SetTransform({}, Quaternion::Euler(90, 0, 0))
             .Torus(0.3f, 0.03f, 16, 4)
             .SetColor(Color::Bytes(180, 140, 255))
             .SetTransform({}, Quaternion::Euler(0, 0, 90))
             .Torus(0.34f, 0.025f, 16, 4)
             .Build(),
         Glowing(Color::Bytes(255, 230, 90), 0.9f, "Thunder cage"));
    // Works out at 300 degrees a second about x and about 467 about y.
    cage->AddComponent<Spin>()->degreesPerSecond = Vector3{90, 140, 0} / 0.3f;
    ParticleSystem* sparks = Emitter(root, "Sparks", 40, {0.1f, 0.25f}, {0.08f, 0.18f}, Color::Bytes(255, 255, 200),
                                     Color::Bytes(200, 170, 255));
    // Much faster than Emitter's default. With lifetimes of 0.1 to 0.25 seconds, a spark covers
    // roughly 0.15 to 0.75 units before it dies.
    sparks->startSpeed = {1.5f, 3.f};
    Trail(root, Color::Bytes(255, 235, 90, 230), 0.35f, 0.18f);

    GameObject* hit = HitRoot("ThunderFlash", 0.8f);
    // A single large particle that stays in place for 0.15 seconds; the plain numbers stand for
    // ranges of one value.
    Burst(hit, "Flash", 1, 0.f, 0.15f, 2.2f, Color::Bytes(255, 255, 220), Color::Bytes(255, 255, 220));
    Burst(hit, "Sparks", 22, {4.f, 8.f}, {0.15f, 0.35f}, {0.08f, 0.16f}, Color::Bytes(255, 250, 180),
          Color::Bytes(190, 160, 255));
    ball->fxImpact = hit;
    return root;
}

GameObject* WindBallTemplate() {
    GameObject* root = nullptr;
    // Unlike the other three this is a WindBall, given no gun type or radius here, and its trigger
    // is the widest of the four.
    auto* ball = BallRoot<WindBall>(root, "WindBall", 0.55f);
    // A whirl: rings of air that widen upward, spinning fast about the vertical.
    GameObject* whirl = Child(root, "Whirl");
    MeshBuilder b;
    for (int k = 0; k < 4; ++k) {
        // Radii run 0.22, 0.34, 0.46, 0.58 while heights run from -0.3 to 0.36. Every ring leans
        // by 8 degrees, but each is turned 40 further than the last, so the leans point different
        // ways. Dividing k by 3 lets the last ring reach the full end colour.
        const float r = 0.22f + k * 0.12f;
        b.SetColor(Color::Lerp(Color::Bytes(200, 255, 230), Color::Bytes(120, 230, 190), k / 3.f))
            .SetTransform({0, -0.3f + k * 0.22f, 0}, Quaternion::Euler(0, k * 40.f, 8))
            .Torus(r, 0.035f, 14, 4);
    }
    Draw(whirl, b.Build(), Glowing(Color::Bytes(170, 255, 215), 0.55f, "Whirl"));
    // 120 / 0.12 is 1000 degrees a second.
    whirl->AddComponent<Spin>()->degreesPerSecond = Vector3{0, 120, 0} / 0.12f;
    ParticleSystem* gusts = Emitter(root, "Gusts", 35, {0.4f, 0.7f}, {0.12f, 0.25f}, Color::Bytes(230, 255, 245),
                                    Color::Bytes(150, 240, 200));
    gusts->shape = ParticleSystem::Shape::Circle;
    gusts->shapeRadius = 0.5f;
    gusts->startSpeed = {0.8f, 1.6f};
    gusts->gravityModifier = -0.15f;
    Trail(whirl, Color::Bytes(190, 255, 225, 160), 0.25f, 0.3f);

    GameObject* hit = HitRoot("WindBurst", 1.f);
    ParticleSystem* swirl = Burst(hit, "Swirl", 24, {3.f, 5.f}, {0.35f, 0.6f}, {0.2f, 0.35f},
                                  Color::Bytes(230, 255, 245), Color::Bytes(140, 240, 200));
    swirl->shape = ParticleSystem::Shape::Circle;
    swirl->shapeRadius = 0.4f;
    // Drag slows the sparks after their quick start, so the ring spreads fast and then lingers.
    swirl->drag = 2.f;
    ball->fxImpact = hit;
    return root;
}

}  // namespace

// Levels 20 to 23 give Fire, Ice, Thunder and Wind; 19 and 24 give None. The test for a negative
// index has to come before the cast, which would turn it into a huge number.
GunType GunOf(int level) {
    const int i = level - kFirstStaff;
    return i >= 0 && i < static_cast<int>(kGuns.size()) ? kGuns[static_cast<size_t>(i)].type : GunType::None;
}

// Returns null for a value outside 1 to 4. Otherwise the pointer is to the shared template, which
// the shelf holds; callers must not change or destroy it as if it were their own.
GameObject* Ball(GunType type) {
    const int i = static_cast<int>(type);
    if (i <= 0 || i > 4) return nullptr;
    // A reference, so the assignment below fills the shelf itself and the next request finds the
    // ball ready.
    Ref<GameObject>& slot = Engine::Get().GetOrCreateSystem<BallShelf>().balls[static_cast<size_t>(i)];
    if (!slot) {
        GameObject* made = type == GunType::Fire      ? FireBallTemplate()
                           : type == GunType::Ice     ? IceBallTemplate()
                           : type == GunType::Thunder ? ThunderBallTemplate()
                                                      : WindBallTemplate();
        // Done after the whole ball is built, so that its children get the layer as well.
        made->SetLayerRecursively(Layers::kPlayerWeapon);
        slot = made;
    }
    return slot.get();
}

// Does nothing for a null staff or a level without a gun, so it can be called for other levels
// too. Call it once per staff, since each call adds another muzzle and gun.
void Arm(GameObject* staff, int level, const Vector3& orbCenter) {
    const GunType type = GunOf(level);
    if (type == GunType::None || !staff) return;
    // In range, because GunOf has already ruled out levels outside the table.
    const GunRow& row = kGuns[static_cast<size_t>(level - kFirstStaff)];
    // The muzzle has to be of the same kind as its staff: a template under a template, a live
    // object under a live one.
    GameObject* muzzle = staff->IsTemplate() ? GameObject::CreateTemplate("Muzzle", staff->transform())
                                             : GameObject::Create("Muzzle", staff->transform());
    // Just beyond the orb, facing away from the hub (the staff's forward points at it).
    muzzle->transform()->SetLocalPosition(orbCenter + Vector3{0, 0, -0.25f});
    // Half a turn about y points the muzzle's forward along the staff's -z, the same way as the
    // offset. With the orb at (0, 0, -1), the muzzle sits at (0, 0, -1.25) and faces outward.
    muzzle->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* gun = staff->AddComponent<PlayerGun>();
    gun->Bullet = Ball(type);
    gun->cooldown = row.cooldown;
    gun->dir = muzzle->transform();
    gun->IsShotgun = row.shotgun;
    gun->IsWindMove = row.windMove;
    gun->GunType = type;
}

}  // namespace StaffFactory
