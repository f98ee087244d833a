/*
 * Builds level props, pickups, the goal and their effects in code as template objects, and hands
 * the same template out again on later calls. The template functions pass a key and a builder to
 * Kept, and the builder puts together child objects, meshes, colliders and particle systems before
 * adding the gameplay component to the root. Simple breakables are described by a Breakable and
 * assembled in BuildBreakable, coins and hearts start from PickupRoot, and the rest are put
 * together by hand. Since templates are shared, a change made to a returned one shows up for every
 * later caller. GivePickupFx differs: it hangs a fresh copy of its template on a player.
 */
#include "content/WorldFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/WorldMeshes.h"
#include "game/player/PlayerController.h"
#include "game/shared/ObjectType.h"
#include "game/world/Chesh.h"
#include "game/world/Coin.h"
#include "game/world/FloatSpin.h"
#include "game/world/Goal.h"
#include "game/world/Heart.h"
#include "game/world/HitShake.h"
#include "game/world/Key.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "content/Palette.h"

namespace WorldFactory {
namespace {

using namespace Palette;

using Shape = ParticleSystem::Shape;

// Templates live until the engine shuts down; under a new engine the handles read null and the
// templates are made again.
GameObject* Kept(const std::string& key, const std::function<GameObject*()>& build) {
    // The key has to carry everything the build depends on, because the builder runs only when the
    // slot reads null. Two different builds under one key would both return whichever was made
    // first.
    static std::unordered_map<std::string, Ref<GameObject>> made;
    // The first request for a key creates an empty slot here. References into an unordered_map
    // survive rehashing, so the slot would stay valid even if a builder asked for other keys.
    Ref<GameObject>& slot = made[key];
    if (!slot) slot = build();
    return slot.get();
}

// One material shared by all renderers that Draw gets no material for, so changing it changes all
// those props at once.
std::shared_ptr<Material> Lit() {
    static auto m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::Lit);
        mat->name = "World props";
        return mat;
    }();
    return m;
}

// A see-through, unlit, added glow (the goal's beam).
std::shared_ptr<Material> Glow(Color c) {
    // A new material for each call, since the colour is stored in it; sharing one as Lit does
    // would tie all glows to one colour.
    auto mat = std::make_shared<Material>(ShaderKind::Unlit, c);
    mat->SetInt("_SrcBlend", 5);
    mat->SetInt("_DstBlend", 1);
    // With depth writing off, the see-through surface does not hide things drawn after it that
    // stand behind it.
    mat->SetInt("_ZWrite", 0);
    mat->SetRenderQueue(3000);
    return mat;
}

// The parent must not be null. The position is relative to the parent, so a parent's scale also
// stretches the offset.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = Vector3::zero()) {
    GameObject* go = GameObject::CreateTemplate(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    return go;
}

// Leaving out the material selects the shared Lit one. The renderer is returned so that callers
// can adjust it, as Goal does with shadows.
MeshRenderer* Draw(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat = nullptr) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(mat ? std::move(mat) : Lit());
    return r;
}

// ---------------------------------------------------------------------------------------------
// Particles

// A one-shot part of an effect: no emission until its bursts are set.
ParticleSystem* Part(GameObject* root, const std::string& name, Vector3 local = Vector3::zero()) {
    GameObject* go = Child(root, name, local);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    // The bursts given to parts here are all set at time 0, which lies inside this short span. A
    // burst set later than 0.05 would fall outside it.
    ps->duration = 0.05f;
    ps->rateOverTime = 0.f;
    ps->bursts.clear();
    // Parts fade out completely unless the caller sets another end colour afterwards, as Chips
    // does.
    ps->colorEnd = Color::White().WithAlpha(0.f);
    return ps;
}

// The root of an effect keeps time for its parts; it plays when told (a prop's own effect is
// played by the prop, and its copy by the breaking code).
GameObject* EffectRoot(GameObject* parent, const std::string& name, float life) {
    // Without a parent the effect is a template of its own, as for the pickup burst; with one it
    // is part of a prop and is copied along with it.
    GameObject* root = parent ? Child(parent, name) : GameObject::CreateTemplate(name);
    auto* keeper = root->AddComponent<ParticleSystem>();
    // The life given is longer than the longest particle in the parts: 1.2 for breakables against
    // at most 1.1 for the bush petals, and 0.9 for the pickup burst against 0.8. Keep that margin
    // when lengthening a part.
    keeper->duration = life;
    keeper->loop = false;
    keeper->playOnAwake = false;
    keeper->rateOverTime = 0.f;
    keeper->bursts.clear();
    return root;
}

// Bits of the broken thing flying out and falling back.
void Chips(GameObject* root, int count, Color a, Color b, FloatRange size, float speed, Vector3 local) {
    ParticleSystem* chips = Part(root, "Chips", local);
    chips->bursts = {{0.f, count}};
    chips->shape = Shape::Hemisphere;
    chips->shapeRadius = 0.35f;
    // The speed argument is the upper limit: 7.5 gives chips between 3.75 and 7.5, so they spread
    // out instead of moving as one shell.
    chips->startSpeed = {speed * 0.5f, speed};
    chips->startLifetime = {0.55f, 0.9f};
    chips->startSize = size;
    chips->startColorA = a;
    chips->startColorB = b;
    chips->gravityModifier = 2.f;
    chips->drag = 0.6f;
    chips->sizeOverLifetime = true;
    chips->sizeStart = 1.f;
    chips->sizeEnd = 0.55f;
    // Replaces the full fade set by Part, so chips are still faintly visible when their life ends.
    chips->colorEnd = Color(0.9f, 0.9f, 0.9f, 0.2f);
}

// A soft puff of dust or juice where the thing stood.
void Puff(GameObject* root, Color c, float size, Vector3 local) {
    ParticleSystem* puff = Part(root, "Puff", local);
    puff->bursts = {{0.f, 10}};
    puff->shape = Shape::Sphere;
    puff->shapeRadius = 0.4f;
    puff->startSpeed = {1.f, 2.5f};
    puff->startLifetime = {0.5f, 0.8f};
    // The size argument is the largest starting size: 1.4 gives puffs from 0.98 to 1.4, before the
    // growth over their lifetime.
    puff->startSize = {size * 0.7f, size};
    puff->startColorA = puff->startColorB = c;
    puff->drag = 3.f;
    puff->sizeOverLifetime = true;
    puff->sizeStart = 0.6f;
    puff->sizeEnd = 1.5f;
}

void Flash(GameObject* root, Color c, float size, Vector3 local) {
    ParticleSystem* f = Part(root, "Flash", local);
    // A single particle with no speed, so the flash stays at its point and only swells and fades.
    f->bursts = {{0.f, 1}};
    f->startSpeed = 0.f;
    f->startLifetime = 0.14f;
    f->startSize = size;
    f->startColorA = f->startColorB = c;
    f->sizeOverLifetime = true;
    f->sizeStart = 0.6f;
    f->sizeEnd = 1.3f;
    f->additive = true;
}

// Gold glints rising off something precious; `rate` per second, for ever.
ParticleSystem* Glints(GameObject* parent, Color c, float radius, float rate, Vector3 local) {
    GameObject* go = Child(parent, "Glints", local);
    auto* ps = go->AddComponent<ParticleSystem>();
    // Unlike the systems from Part, this one loops and emits by rate, with no bursts. It is
    // returned so that a caller can tune it, as WeaponDropFx does with the gravity.
    ps->loop = true;
    ps->duration = 1.f;
    ps->rateOverTime = rate;
    ps->bursts.clear();
    ps->shape = Shape::Sphere;
    ps->shapeRadius = radius;
    ps->startSpeed = {0.1f, 0.4f};
    ps->startLifetime = {0.6f, 1.f};
    ps->startSize = {0.12f, 0.22f};
    ps->startColorA = c;
    ps->startColorB = Color::White();
    // Negative gravity makes the glints drift upward.
    ps->gravityModifier = -0.08f;
    ps->sizeOverLifetime = true;
    ps->sizeStart = 1.f;
    ps->sizeEnd = 0.f;
    ps->colorEnd = Color::White().WithAlpha(0.f);
    ps->additive = true;
    return ps;
}

// ---------------------------------------------------------------------------------------------
// Breakables

struct Breakable {
    // The fields are filled by position in the calls below, so their order here must match those
    // initialiser lists.
    const char* name;
    std::shared_ptr<Mesh> mesh;
    ObjectType type;
    int hpBonus;
    // Measured in the root's space and not affected by modelScale, so a change to the model's
    // scale needs a matching change here.
    Vector3 boxSize, boxCenter;  // the solid the ring strikes
    Vector3 modelAt;             // where the visible part sits under the origin
    float modelScale;
    bool fxOnHit;
    // Called once while the template is built, never at breaking time. It must be set, as calling
    // an empty std::function throws.
    std::function<void(GameObject* fxRoot)> fx;  // fills the breaking effect
};

// The root carries the body, the collider and the damage component, while the mesh and its
// HitShake sit on a child. A jolt therefore moves only the visible part and leaves the solid where
// it was.
GameObject* BuildBreakable(const Breakable& d) {
    GameObject* root = GameObject::CreateTemplate(d.name);
    auto* rb = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the prop stays where it is placed and is not pushed about by
    // collisions.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(d.boxSize);
    box->SetCenter(d.boxCenter);
    // The jolt turns the model about its base, so the model's origin is its base.
    GameObject* model = Child(root, "Model", d.modelAt);
    model->transform()->SetLocalScale(Vector3::one() * d.modelScale);
    Draw(model, d.mesh);
    model->AddComponent<HitShake>();
    GameObject* fx = EffectRoot(root, "Fx", 1.2f);
    d.fx(fx);
    auto* breakable = root->AddComponent<ObjectCanDamage>();
    breakable->objectType = d.type;
    breakable->HpBonus = d.hpBonus;
    // This is the timekeeping system on the effect's root, not one of the parts that d.fx hung
    // below it.
    breakable->fx = fx->GetComponent<ParticleSystem>();
    breakable->FxTakeDamage = d.fxOnHit;
    return root;
}


// The height is the middle of the burst in the prop's own space: -0.3 for the box, whose origin is
// above its base, and 0.5 for the lockbox, whose origin is at its base.
void WoodBurst(GameObject* fx, float height) {
    Flash(fx, Color::Bytes(255, 240, 210, 220), 2.6f, {0, height, 0});
    Chips(fx, 18, kSplinterLight, kSplinterDark, {0.3f, 0.55f}, 7.5f, {0, height, 0});
    Chips(fx, 14, Color::Bytes(255, 206, 120), Color::Bytes(214, 130, 60), {0.16f, 0.28f}, 9.f, {0, height, 0});
    // The factor draws the dust toward the origin's level: a height of 0.5 gives 0.3, and -0.3
    // gives -0.18.
    Puff(fx, kDust, 1.4f, {0, height * 0.6f, 0});
}

}  // namespace

// The collider is 1.4 high around -0.3, so it reaches from -1 to 0.4 and its bottom meets the
// ground when the origin is at height 1.
GameObject* Box() {
    return Kept("Box", [] {
        // Level spawning places the box at height 1: its base is 1 below its origin.
        return BuildBreakable({"Box",
                               WorldMeshes::Box(),
                               ObjectType::Box,
                               1,
                               {1.4f, 1.4f, 1.4f},
                               {0, -0.3f, 0},
                               Vector3::zero(),
                               1.f,
                               false,
                               [](GameObject* fx) { WoodBurst(fx, -0.3f); }});
    });
}

// The collider is centred at half its height, so it stands on the origin's level. This is the one
// breakable here that sets fxOnHit.
GameObject* Bush() {
    return Kept("Bush", [] {
        return BuildBreakable({"Bush",
                               WorldMeshes::Bush(),
                               ObjectType::Bush,
                               1,
                               {1.5f, 1.2f, 1.5f},
                               {0, 0.6f, 0},
                               Vector3::zero(),
                               1.f,
                               true,
                               [](GameObject* fx) {
                                   Chips(fx, 14, Color::Bytes(92, 186, 80), Color::Bytes(150, 222, 100), {0.18f, 0.34f},
                                         4.5f, {0, 0.7f, 0});
                                   ParticleSystem* petals = Part(fx, "Petals", {0, 0.9f, 0});
                                   petals->bursts = {{0.f, 5}};
                                   petals->shapeRadius = 0.5f;
                                   petals->startSpeed = {1.f, 2.5f};
                                   petals->startLifetime = {0.8f, 1.1f};
                                   petals->startSize = {0.12f, 0.2f};
                                   petals->startColorA = Color::Bytes(255, 130, 180);
                                   petals->startColorB = Color::Bytes(255, 250, 236);
                                   // Light gravity and stronger drag than the leaf chips have let
                                   // the petals hang in the air after the chips drop.
                                   petals->gravityModifier = 0.3f;
                                   petals->drag = 1.5f;
                               }});
    });
}

// The scale of 1.3 enlarges only the mesh; the collider's 1.4 by 1.2 by 1.4 is already the final
// size.
GameObject* Pumpkin() {
    return Kept("Pumpkin", [] {
        return BuildBreakable({"Pumpkin",
                               WorldMeshes::Pumpkin(),
                               ObjectType::Pumpkin,
                               2,
                               {1.4f, 1.2f, 1.4f},
                               {0, 0.6f, 0},
                               Vector3::zero(),
                               1.3f,
                               false,
                               [](GameObject* fx) {
                                   Flash(fx, Color::Bytes(255, 220, 150, 220), 2.f, {0, 0.5f, 0});
                                   Chips(fx, 22, Color::Bytes(252, 146, 40), Color::Bytes(226, 96, 20), {0.24f, 0.44f},
                                         6.f, {0, 0.5f, 0});
                                   ParticleSystem* seeds = Part(fx, "Seeds", {0, 0.5f, 0});
                                   seeds->bursts = {{0.f, 12}};
                                   seeds->shape = Shape::Hemisphere;
                                   seeds->startSpeed = {3.f, 5.f};
                                   seeds->startLifetime = {0.5f, 0.8f};
                                   seeds->startSize = {0.08f, 0.14f};
                                   seeds->startColorA = seeds->startColorB = Color::Bytes(255, 240, 200);
                                   seeds->gravityModifier = 2.f;
                                   Puff(fx, Color::Bytes(255, 190, 110, 180), 1.1f, {0, 0.4f, 0});
                               }});
    });
}

// Its object type is Chest, although the treasure chest is built by Chest() with a Chesh and gets
// no ObjectCanDamage there. Code that checks for ObjectType::Chest on an ObjectCanDamage meets
// this prop.
GameObject* Lockbox() {
    return Kept("Lockbox", [] {
        return BuildBreakable({"Lockbox",
                               WorldMeshes::Lockbox(),
                               ObjectType::Chest,
                               3,
                               {1.1f, 0.95f, 0.8f},
                               {0, 0.475f, 0},
                               Vector3::zero(),
                               1.f,
                               false,
                               [](GameObject* fx) {
                                   WoodBurst(fx, 0.5f);
                                   // Adds grey bits to the shared wooden burst, from slightly
                                   // higher up.
                                   Chips(fx, 8, Color::Bytes(150, 158, 178), Color::Bytes(92, 98, 118), {0.16f, 0.26f},
                                         6.f, {0, 0.6f, 0});
                               }});
    });
}

// Built without BuildBreakable because it carries a Chesh in place of ObjectCanDamage and has no
// breaking effect of its own. The glints hang on the root, beside the model, so they do not jolt
// with it.
GameObject* Chest() {
    return Kept("Chest", [] {
        GameObject* root = GameObject::CreateTemplate("Chest");
        auto* rb = root->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* box = root->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 1.35f, 1.15f});
        box->SetCenter({0, 0.67f, 0});
        GameObject* model = Child(root, "Model");
        Draw(model, WorldMeshes::Chest());
        model->AddComponent<HitShake>()->squash = 0.14f;
        // Treasure shows itself: glints rise off the lid all the time.
        Glints(root, Color::Bytes(255, 214, 90), 0.8f, 5.f, {0, 1.1f, 0});
        root->AddComponent<Chesh>();
        return root;
    });
}

// ---------------------------------------------------------------------------------------------
// Pickups

namespace {

// A trigger ball the player walks into, the look floating `lift` above the ground under a
// FloatSpin.
GameObject* PickupRoot(const std::string& name, float radius, float lift, GameObject** look) {
    // Hands the look back through the pointer so that the caller can add its mesh and FloatSpin.
    // With the spin on the look, the trigger on the root stays still.
    GameObject* root = GameObject::CreateTemplate(name);
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->SetRadius(radius);
    // Centred at the same lift as the look, so the player touches the pickup where it is seen.
    trigger->SetCenter({0, lift, 0});
    trigger->SetIsTrigger(true);
    *look = Child(root, "Look", {0, lift, 0});
    return root;
}

}  // namespace

GameObject* Coin(int value) {
    // The value is part of the key, so coins of 10 and of 30 are separate templates, each with its
    // own amount stored in it.
    return Kept("Coin" + std::to_string(value), [value] {
        GameObject* look = nullptr;
        // Bigger amounts come as a heap, which turns more slowly.
        const bool heap = value >= 25;
        // With the limit at 25, a value of 10 gives a single coin turning at 180 degrees per
        // second, and 30 gives a heap turning at 60.
        GameObject* root = PickupRoot(heap ? "CoinStack" : "Coin", 0.75f, 0.7f, &look);
        look->transform()->SetLocalScale(Vector3::one() * 1.25f);
        Draw(look, heap ? WorldMeshes::CoinStack() : WorldMeshes::Coin());
        auto* spin = look->AddComponent<FloatSpin>();
        spin->degreesPerSecond = heap ? 60.f : 180.f;
        Glints(root, Color::Bytes(255, 214, 70), 0.4f, heap ? 6.f : 3.f, {0, 0.7f, 0});
        // The leading colons are needed: inside this namespace plain Coin names the function, not
        // the component class.
        root->AddComponent<::Coin>()->value = value;
        return root;
    });
}

GameObject* Heart(int value) {
    // Keyed by value like the coins, since the amount is stored in the template.
    return Kept("Heart" + std::to_string(value), [value] {
        GameObject* look = nullptr;
        GameObject* root = PickupRoot("Heart", 0.75f, 0.8f, &look);
        look->transform()->SetLocalScale(Vector3::one() * 1.5f);
        Draw(look, WorldMeshes::Heart());
        auto* spin = look->AddComponent<FloatSpin>();
        spin->degreesPerSecond = 70.f;
        spin->swing = 35.f;
        Glints(root, Color::Bytes(255, 120, 150), 0.5f, 3.f, {0, 0.8f, 0});
        root->AddComponent<::Heart>()->value = value;
        return root;
    });
}

GameObject* Diamond() {
    return Kept("Diamond", [] {
        GameObject* root = GameObject::CreateTemplate("Diamond");
        // The five looks come first among the children: the key shows one of them.
        const Color glow[] = {Color::Bytes(120, 220, 255), Color::Bytes(255, 150, 220), Color::Bytes(150, 255, 140),
                              Color::Bytes(255, 220, 100), Color::Bytes(190, 150, 255)};
        // The glow table has five entries and is indexed by look, so raising kDiamondLooks above
        // five needs more colours here. The looks are made before any other child, so child i is
        // look i.
        for (int i = 0; i < WorldMeshes::kDiamondLooks; ++i) {
            GameObject* look = Child(root, "Look" + std::to_string(i), {0, 0.9f, 0});
            look->transform()->SetLocalScale(Vector3::one() * 1.6f);
            Draw(look, WorldMeshes::Diamond(i));
            look->AddComponent<FloatSpin>()->degreesPerSecond = 150.f;
            // Hung under the look and not the root, so the glints show and hide together with
            // their own cut.
            Glints(look, glow[i], 0.45f, 6.f, Vector3::zero());
            // All looks start hidden, so nothing is seen until one of them is switched on. The
            // trigger and the Key sit on the root, which stays active.
            look->SetActive(false);
        }
        auto* trigger = root->AddComponent<SphereCollider>();
        trigger->SetRadius(0.8f);
        trigger->SetCenter({0, 0.9f, 0});
        trigger->SetIsTrigger(true);
        root->AddComponent<Key>();
        return root;
    });
}

GameObject* Goal() {
    return Kept("Goal", [] {
        GameObject* root = GameObject::CreateTemplate("Goal");
        Draw(Child(root, "Ring"), WorldMeshes::GoalRing())->castShadows = false;
        GameObject* beam = Child(root, "Beam");
        beam->transform()->SetLocalScale({2.5f, 3.5f, 2.5f});
        MeshRenderer* light = Draw(beam, WorldMeshes::Beam(), Glow(Color::Bytes(255, 220, 110, 120)));
        // Light should neither throw a shadow nor be darkened by one.
        light->castShadows = false;
        light->receiveShadows = false;
        Glints(root, Color::Bytes(255, 230, 140), 1.2f, 10.f, {0, 0.6f, 0});
        auto* volume = root->AddComponent<BoxCollider>();
        volume->SetSize({2.6f, 3.f, 2.6f});
        // Half of the height of 3, so the volume stands on the ground and reaches up to 3.
        volume->SetCenter({0, 1.5f, 0});
        volume->SetIsTrigger(true);
        root->AddComponent<::Goal>();
        return root;
    });
}

GameObject* WeaponDropFx() {
    return Kept("WeaponDropFx", [] {
        GameObject* root = GameObject::CreateTemplate("FxWeaponDrop");
        // A warm pool of light the weapon lies in, and sparkles rising out of it.
        auto* halo = root->AddComponent<ParticleSystem>();
        halo->loop = true;
        halo->duration = 1.f;
        halo->rateOverTime = 2.5f;
        // At 2.5 per second the rate averages one particle every 0.4 seconds; the burst puts two
        // there at time 0, so the pool does not start out empty.
        halo->bursts = {{0.f, 2}};
        halo->shapeRadius = 0.1f;
        halo->startSpeed = 0.f;
        halo->startLifetime = {0.9f, 1.2f};
        halo->startSize = {1.1f, 1.4f};
        halo->startColorA = Color::Bytes(255, 196, 60, 70);
        halo->startColorB = Color::Bytes(255, 226, 120, 70);
        halo->sizeOverLifetime = true;
        halo->sizeStart = 0.8f;
        halo->sizeEnd = 1.1f;
        halo->colorEnd = Color::White().WithAlpha(0.f);
        halo->additive = true;
        ParticleSystem* rise = Glints(root, Color::Bytes(255, 220, 120), 0.6f, 14.f, Vector3::zero());
        // Stronger lift than the default of Glints, so the sparkles climb out of the halo instead
        // of hovering in it.
        rise->gravityModifier = -0.25f;
        return root;
    });
}

ParticleSystem* GivePickupFx(PlayerController* player) {
    if (!player) return nullptr;
    static Ref<GameObject> made;
    // Follows the same rule as Kept: the template is built on first use and again whenever the
    // handle reads null.
    if (!made) {
        GameObject* root = EffectRoot(nullptr, "FxPickup", 0.9f);
        Flash(root, Color::Bytes(255, 244, 190, 230), 2.2f, {0, 1.f, 0});
        ParticleSystem* ring = Part(root, "Ring", {0, 0.3f, 0});
        ring->bursts = {{0.f, 24}};
        ring->shape = Shape::Circle;
        ring->shapeRadius = 0.5f;
        ring->startSpeed = 3.f;
        ring->startLifetime = {0.3f, 0.4f};
        ring->startSize = {0.25f, 0.35f};
        ring->startColorA = Color::Bytes(255, 220, 90);
        ring->startColorB = Color::Bytes(255, 255, 220);
        // Drag brakes the sparks soon after they leave the circle, which keeps them together as a
        // ring.
        ring->drag = 4.f;
        ring->additive = true;
        ParticleSystem* up = Part(root, "Rise", {0, 0.5f, 0});
        up->bursts = {{0.f, 12}};
        up->shapeRadius = 0.5f;
        up->startSpeed = {0.5f, 1.5f};
        up->startLifetime = {0.5f, 0.8f};
        up->startSize = {0.16f, 0.26f};
        up->startColorA = Color::Bytes(255, 230, 120);
        up->startColorB = Color::White();
        up->gravityModifier = -0.4f;
        up->additive = true;
        made = root;
    }
    // Each call adds another copy under the player and points fxPickup at the newest, so one call
    // per player is enough.
    GameObject* copy = Instantiate(made.get(), player->transform(), false);
    player->fxPickup = copy->GetComponent<ParticleSystem>();
    return player->fxPickup.get();
}

// The list always has five entries, matching kSomthingInBoxsCount, and callers rely on the
// positions. The entries are shared templates, not copies, so the same pointer can appear more
// than once: with both arguments null, the first three are all the coin of 10.
std::vector<GameObject*> SomthingInBoxs(GameObject* releasedEnemy, GameObject* bomb) {
    return {releasedEnemy ? releasedEnemy : Coin(10), bomb ? bomb : Coin(10), Coin(10), Coin(30), Heart(20)};
}

}  // namespace WorldFactory
