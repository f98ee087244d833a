/*
 * Builds character templates from a look: a mesh, collider and rigid body for each skeleton bone,
 * joints between them, a hat slot, a health bar and the behaviours on top. BuildRig does the
 * shared work and returns pointers to the pieces in a Rig; the player and character builders call
 * it first, then add their components and wire those pointers in. Shapes are written as rest-pose
 * coordinates in character space and converted to bone space by CharacterSkeleton, so meshes,
 * colliders and attachment points share one set of axes. Bones are built in index order, because
 * each needs its parent's object and body.
 */
#include "content/CharacterFactory.h"

#include <cmath>
#include <vector>

#include "content/CharacterClips.h"
#include "content/CharacterSkeleton.h"
#include "content/GameIcons.h"
#include "content/Palette.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/DummyAnimator.h"
#include "game/characters/MyCharacterController.h"
#include "game/characters/PlayerAnimator.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/TakeDamageChangeMaterial.h"
#include "game/player/PlayerController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorStateMachine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace CharacterFactory {
namespace {
using namespace CharacterSkeleton;

constexpr int kUiLayer = 5;
constexpr float kBarScale = 0.01f;  // world units per bar unit
// Shared by the head's mesh, its collider and the hat slot, so moving it moves all three together.
// It lies 0.32 above the Head joint at 1.13.
constexpr Vector3 kHeadCentre{0, 1.45f, 0};
constexpr float kHeadRadius = 0.4f;
using namespace Palette;

// Shapes of one bone's part, placed in character space at rest and stored in the bone's space.
class Part {
public:
    explicit Part(int bone) : bone_(bone) {}
    // Sets colour and placement on the builder and returns it, so the shape chained onto the call
    // lands there. Hips example: {0, 0.6, 0} is 0.02 below the joint and becomes (0.02, 0, 0),
    // since the hips' right points down.
    MeshBuilder& At(const Color& color, const Vector3& where, const Vector3& scale = Vector3::one(),
                    const Vector3& euler = Vector3::zero()) {
        builder_.SetColor(color);
        // Rotation is converted along with position, so a shape stays lined up with the
        // character's axes even on the turned hips; scale acts along the shape's own axes and
        // needs no conversion.
        builder_.SetTransform(ToBonePoint(bone_, where), ToBoneRotation(bone_, Quaternion::Euler(euler)), scale);
        return builder_;
    }
    std::shared_ptr<Mesh> Build() const { return builder_.Build(); }

private:
    int bone_;
    MeshBuilder builder_;
};

// Bones on the centre line, with x = 0, count as the right side.
float Side(int bone) { return Info(bone).position.x < 0 ? -1.f : 1.f; }

// Heights are absolute character-space values, while limbs take x from their bone, so one case
// serves both left and right.
std::shared_ptr<Mesh> PartMesh(int bone, const CharacterLook& look) {
    Part p(bone);
    const Vector3 at = Info(bone).position;
    switch (bone) {
        case Hips:
            p.At(look.legs, {0, 0.6f, 0}).RoundedBox({0.54f, 0.28f, 0.42f}, 0.13f, 3);
            break;
        case Spine:
            // A unit sphere's scale gives its half-axes: this torso runs from y 0.63 to 1.23, and
            // its front reaches z 0.245.
            p.At(look.body, {0, 0.93f, 0}, {0.31f, 0.3f, 0.245f}).Sphere(1.f, 18, 12);
            // Reaches z 0.19 + 0.1 = 0.29, past the torso's 0.245, so it shows as a patch on the
            // front.
            p.At(look.belly, {0, 0.89f, 0.19f}, {0.18f, 0.18f, 0.1f}).Sphere(1.f, 14, 9);
            break;
        case Head: {
            p.At(look.body, kHeadCentre).Sphere(kHeadRadius, 26, 18);
            // The face works like the belly: its front at z 0.43 stands just out of the head's
            // 0.4.
            p.At(look.belly, {0, 1.40f, 0.26f}, {0.3f, 0.25f, 0.17f}).Sphere(1.f, 24, 16);
            for (float s : {-1.f, 1.f}) {
                p.At(kEyes, {s * 0.13f, 1.465f, 0.4f}, {0.06f, 0.085f, 0.035f}).Sphere(1.f, 12, 8);
                // The 0.018 shift is not multiplied by s, so both highlights sit on the same side
                // of their eyes, at x -0.112 and 0.148, as if lit by one light.
                p.At(kShine, {s * 0.13f + 0.018f, 1.495f, 0.43f}, {0.021f, 0.021f, 0.01f}).Sphere(1.f, 8, 5);
                p.At(look.cheeks, {s * 0.225f, 1.37f, 0.365f}, {0.06f, 0.036f, 0.024f}).Sphere(1.f, 10, 6);
            }
            // A small smile of beads along an arc.
            for (int i = -2; i <= 2; ++i) {
                // For i = 2 the angle is 0.64 rad, giving x 0.036 and y 1.369; the middle bead
                // stays at 1.355, so the ends turn up.
                const float a = static_cast<float>(i) * 0.32f;
                p.At(kEyes, {std::sin(a) * 0.06f, 1.355f + (1 - std::cos(a)) * 0.07f, 0.425f}, {0.016f, 0.016f, 0.012f})
                    .Sphere(1.f, 6, 4);
            }
            break;
        }
        case UpperArmL:
        case UpperArmR:
            p.At(look.body, {at.x, 0.93f, 0}).Capsule(0.1f, 0.34f, 12, 3);
            break;
        case LowerArmL:
        case LowerArmR:
            p.At(look.body, {at.x, 0.69f, 0}).Capsule(0.09f, 0.3f, 12, 3);
            break;
        case HandL:
        case HandR:
            p.At(look.belly, {at.x, 0.52f, 0}).Sphere(0.115f, 12, 8);
            break;
        case UpperLegL:
        case UpperLegR:
            p.At(look.legs, {at.x, 0.43f, 0}).Capsule(0.12f, 0.36f, 12, 3);
            break;
        case LowerLegL:
        case LowerLegR:
            p.At(look.legs, {at.x, 0.2f, 0}).Capsule(0.11f, 0.32f, 12, 3);
            // The shoe belongs to the lower leg, as there is no foot bone. It is set 0.01 outward
            // and a little forward, and its centre is half its 0.13 height above the ground, which
            // puts the sole at y = 0.
            p.At(look.shoes, {at.x + Side(bone) * 0.01f, 0.065f, 0.045f}).RoundedBox({0.23f, 0.13f, 0.33f}, 0.06f, 2);
            break;
        default:
            break;
    }
    return p.Build();
}

struct Physique {
    float mass;
    float twist, swing1, swing2;  // joint limits, degrees
};

// The hips' zero limits go unread, because AddJoint is called just for bones with a parent. The
// default case serves the two lower legs. Over all thirteen bones the masses add up to 17.3.
Physique PhysiqueOf(int bone) {
    switch (bone) {
        case Hips:
            return {3.f, 0, 0, 0};
        case Spine:
            return {3.f, 15, 25, 15};
        case Head:
            return {1.5f, 30, 30, 20};
        case UpperArmL:
        case UpperArmR:
            return {1.f, 30, 70, 50};
        case LowerArmL:
        case LowerArmR:
            return {0.8f, 15, 60, 15};
        case HandL:
        case HandR:
            return {0.6f, 10, 25, 25};
        case UpperLegL:
        case UpperLegR:
            return {1.4f, 15, 60, 25};
        default:
            return {1.1f, 10, 60, 10};
    }
}

void AddBox(GameObject* go, int bone, const Vector3& center, const Vector3& size) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter(ToBonePoint(bone, center));
    // A size turned as a direction can come out negative, hence the absolute values. The hips'
    // {0.5, 0.26, 0.38} turns into (-0.26, 0.38, -0.5) and is stored as (0.26, 0.38, 0.5). This
    // holds for rest frames made of quarter turns; any other angle would distort the box.
    const Vector3 s = ToBoneDirection(bone, size);
    box->SetSize({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void AddCapsule(GameObject* go, int bone, const Vector3& center, float radius, float height) {
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetCenter(ToBonePoint(bone, center));
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    // Direction 1 is the bone's own y axis. That is vertical for every bone except Hips, which
    // gets a box instead, so a capsule here needs no turning.
    capsule->SetDirection(1);
}

void AddSphere(GameObject* go, int bone, const Vector3& center, float radius) {
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetCenter(ToBonePoint(bone, center));
    sphere->SetRadius(radius);
}

// The bone's solid shape, a little inside its mesh so that resting limbs do not touch.
void AddCollider(GameObject* go, int bone) {
    const float x = Info(bone).position.x;
    switch (bone) {
        case Hips:
            AddBox(go, bone, {0, 0.61f, 0}, {0.5f, 0.26f, 0.38f});
            break;
        case Spine:
            AddBox(go, bone, {0, 0.95f, 0}, {0.48f, 0.4f, 0.38f});
            break;
        case Head:
            // The 0.02 taken off keeps the collider inside the head's mesh, following kHeadRadius
            // if that changes.
            AddSphere(go, bone, kHeadCentre, kHeadRadius - 0.02f);
            break;
        case UpperArmL:
        case UpperArmR:
            AddCapsule(go, bone, {x, 0.93f, 0}, 0.09f, 0.34f);
            break;
        case LowerArmL:
        case LowerArmR:
            AddCapsule(go, bone, {x, 0.69f, 0}, 0.08f, 0.3f);
            break;
        case HandL:
        case HandR:
            AddSphere(go, bone, {x, 0.52f, 0}, 0.1f);
            break;
        case UpperLegL:
        case UpperLegR:
            AddCapsule(go, bone, {x, 0.43f, 0}, 0.11f, 0.34f);
            break;
        default:
            // Lower legs: the centre is half the height above the ground, so the capsule reaches
            // down to the soles and stands in for the foot as well, shifted slightly forward
            // toward the shoe.
            AddCapsule(go, bone, {x, 0.17f, 0.02f}, 0.1f, 0.34f);
            break;
    }
}

// Ties a bone to the body of the bone above it. The anchor is the bone's own origin, which is
// where the skeleton puts the joint, so the limb turns about its upper end.
void AddJoint(GameObject* go, int bone, Rigidbody* parentBody) {
    const Physique ph = PhysiqueOf(bone);
    auto* joint = go->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parentBody);
    joint->SetAnchor(Vector3::zero());
    // Twist about the limb, swing forward and back about x, sideways about the third axis.
    const bool upward = bone == Spine || bone == Head;
    // The axes are in the bone's own space. The constants work because every jointed bone has the
    // character's frame at rest: spine and head extend up from their joint, arms and legs hang
    // down.
    joint->SetAxis(upward ? Vector3::up() : Vector3::down());
    joint->SetSwingAxis(Vector3::right());
    // One number gives a symmetric range: the head's 30 lets it twist from -30 to 30 degrees.
    joint->SetLowTwistLimit({-ph.twist});
    joint->SetHighTwistLimit({ph.twist});
    joint->SetSwing1Limit({ph.swing1});
    joint->SetSwing2Limit({ph.swing2});
    // Projection pulls connected bodies back together when the solver lets a joint drift apart,
    // which keeps limbs from stretching under hard hits.
    joint->SetEnableProjection(true);
}

}  // namespace

// Each call makes a new material, so tinting one character's body leaves its hat and other
// characters alone.
std::shared_ptr<Material> BodyMaterial(const std::string& name) {
    // Colours live in the vertices; the material stays white so a tint multiplies them.
    auto m = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    m->name = name;
    return m;
}

// Sizes are in bar units and shrink by kBarScale: 116 by 22 becomes 1.16 by 0.22 world units. The
// canvas sits at 0.62 + 1.5 = 2.12 above the root, and the lift of 22 raises the bar another 0.22.
UIHealth* BuildHealthBar(GameObject* root, const CharacterLook& look) {
    GameIcons::Register();
    GameObject* go = GameObject::CreateTemplate("UIHealth", root->transform());
    go->SetLayer(kUiLayer);
    go->AddComponent<RectTransform>()->SetSizeDelta({116, 22});
    go->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    go->transform()->SetLocalPosition({0, Info(Hips).position.y + 1.5f, 0});
    go->transform()->SetLocalScale({kBarScale, kBarScale, kBarScale});
    auto* health = go->AddComponent<UIHealth>();
    using namespace UIFactory;
    // The bar itself floats a little above the point it follows, clear of tall hats.
    constexpr float lift = 22;
    Image* frame = CreateImage(go->transform(), "Frame", UISprites::Get("bar_frame"), Color::White(), {0.5f, 0.5f},
                               {0, lift}, {116, 22});
    frame->raycastTarget = false;
    Image* fill =
        CreateImage(go->transform(), "healthImg", UISprites::Get("bar"), look.bar, {0.5f, 0.5f}, {0, lift}, {106, 12});
    // A filled image is cut off by its fill amount rather than resized, so the bar empties along
    // its width without squashing the sprite. Its 106 by 12 leaves a border of 5 units inside the
    // frame.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    Text* name =
        CreateText(go->transform(), "nameTxt", look.name, 30, Color::White(), {0.5f, 0.5f}, {0, lift + 32}, {360, 44});
    name->outlineWidth = 0.22f;
    name->raycastTarget = false;
    // The name is one short line; one that would not fit is drawn smaller, never over two.
    name->bestFit = true;
    name->minSize = 16;
    // The text is already set, so showing the name takes no more than activating this object.
    name->gameObject()->SetActive(false);
    health->healthImg = fill;
    health->nameTxt = name;
    return health;
}
// The order matters: bones come first, then the slots and the body that refer to them, then the
// layer pass over the bone tree, and last the idle pose on the finished hierarchy. The pointers in
// the returned Rig refer to parts of the template and do not own them.
Rig BuildRig(const CharacterLook& look) {
    Rig rig;
    GameObject* root = GameObject::CreateTemplate(look.name);
    rig.root = root;
    root->SetLayer(look.bodyLayer);

    auto* controller = root->AddComponent<CharacterController>();
    // The height appears again in the centre below, where half of it, 0.89, is added to the skin
    // width. Change both together or the capsule's foot leaves its place.
    controller->SetHeight(1.78f);
    controller->SetRadius(0.34f);
    // The capsule's foot sits one skin width above the soles, so the feet touch the ground.
    controller->SetCenter({0, controller->skinWidth() + 1.78f * 0.5f, 0});
    rig.controller = controller;

    auto* animator = root->AddComponent<Animator>();
    animator->SetStateMachine(CharacterClips::StateMachine());
    rig.animator = animator;

    GameObject* bones[kBoneCount] = {};
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneInfo& info = Info(b);
        // The parent's entry is already filled, because each parent has a lower index than its
        // children. A bone listed before its parent would read a null pointer here.
        Transform* parent = info.parent < 0 ? root->transform() : bones[info.parent]->transform();
        GameObject* go = GameObject::CreateTemplate(info.name, parent);
        go->transform()->SetLocalPosition(LocalPosition(b));
        go->transform()->SetLocalRotation(LocalRotation(b, Vector3::zero()));
        AddCollider(go, b);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(PhysiqueOf(b).mass);
        // Kinematic bodies follow the animated transforms; masses and joint limits take effect
        // once this is switched off.
        rb->SetIsKinematic(true);
        rb->SetAngularDrag(0.5f);
        // The hips have no parent body and so no joint; the rest of the ragdoll hangs from them.
        if (info.parent >= 0) AddJoint(go, b, bones[info.parent]->GetComponent<Rigidbody>());
        bones[b] = go;
    }
    rig.hips = bones[Hips]->transform();
    rig.hand = bones[HandR]->GetComponent<Rigidbody>();

    GameObject* weaponPos = GameObject::CreateTemplate("WeaponPos", bones[HandR]->transform());
    // The point is 0.08 below the hand's joint at 0.58, on the hand's own x.
    weaponPos->transform()->SetLocalPosition(ToBonePoint(HandR, {Info(HandR).position.x, 0.5f, 0}));
    rig.weaponPos = weaponPos->transform();

    // Hats are made round a head of radius kHatHeadRadius centred on their origin.
    GameObject* hatSlot = GameObject::CreateTemplate("HatSlot", bones[Head]->transform());
    hatSlot->transform()->SetLocalPosition(ToBonePoint(Head, kHeadCentre));
    // 0.4 / 0.42 is about 0.95, so hats shrink slightly to fit.
    const float hatScale = kHeadRadius / kHatHeadRadius;
    hatSlot->transform()->SetLocalScale({hatScale, hatScale, hatScale});
    rig.hat = hatSlot->AddComponent<SkinnedMeshRenderer>();
    rig.hat->SetSharedMaterial(BodyMaterial(look.name + " hat"));

    GameObject* body = GameObject::CreateTemplate("Body", root->transform());
    rig.body = body->AddComponent<SkinnedMeshRenderer>();
    // Each part's vertices are in its bone's space, so drawing it with that bone's transform makes
    // it follow the bone rigidly. The mesh and the transform must come from the same index.
    for (int b = 0; b < kBoneCount; ++b) rig.body->boneParts.push_back({bones[b]->transform(), PartMesh(b, look)});
    rig.body->SetSharedMaterial(BodyMaterial(look.name + " body"));

    // Between the soles and the capsule's foot, inside no collider: a ground ray cast from here
    // starts above the ground it looks for.
    GameObject* foot = GameObject::CreateTemplate("FootPos", root->transform());
    foot->transform()->SetLocalPosition({0, 0.05f, 0});
    rig.footPos = foot->transform();

    // Runs after the hand and head slots are attached, so the recursion reaches them too. Body is
    // a sibling of the hips and needs its own call; the health bar keeps the UI layer.
    rig.hips->gameObject()->SetLayerRecursively(look.bodyLayer);
    body->SetLayer(look.bodyLayer);
    rig.health = BuildHealthBar(root, look);

    // The template stands in the first frame of the idle pose, so the joints take their rest
    // from the pose the body stands up into.
    if (auto idle = animator->FindClip(CharacterClips::kIdle)) idle->SampleAnimation(root, 0);
    return rig;
}

// Sets every field of the look, so a changed default in CharacterLook does not reach the player.
CharacterLook PlayerLook() {
    CharacterLook look;
    look.name = "Player";
    look.body = Color::Bytes(66, 142, 255);
    look.belly = Color::Bytes(196, 228, 255);
    look.legs = Color::Bytes(40, 92, 214);
    look.shoes = Color::Bytes(255, 255, 255);
    look.cheeks = Color::Bytes(255, 150, 176);
    look.bar = Color::Bytes(90, 210, 90);
    look.bodyLayer = kPlayerBodyLayer;
    look.hp = 5;  // no hat; a worn hat sets it (SetHat)
    look.characterType = CharacterType::Player;
    return look;
}

// Adds to the rig what makes it the player. HP and maxHP start equal, so the bar begins full.
// Unlike a plain character, the player also receives the right hand's body and the victory states.
GameObject* BuildPlayerTemplate() {
    const CharacterLook look = PlayerLook();
    Rig rig = BuildRig(look);
    rig.root->AddComponent<TakeDamageChangeMaterial>();
    auto* player = rig.root->AddComponent<PlayerController>();
    player->HP = player->maxHP = look.hp;
    player->characterType = CharacterType::Player;
    player->FootPos = rig.footPos;
    player->Hand = rig.hand;
    player->skinnedMeshHat = rig.hat;
    player->uIHealth = rig.health;
    auto* animation = rig.root->AddComponent<PlayerAnimator>();
    animation->RootBone = rig.hips;
    animation->animator = rig.animator;
    animation->animWin = CharacterClips::WinStates();
    return rig.root;
}

// Takes hit points and type from the look, so one function serves different characters. The
// animator behaviour gets the hips as root bone, as the player's does.
GameObject* BuildCharacterTemplate(const CharacterLook& look) {
    Rig rig = BuildRig(look);
    rig.root->AddComponent<TakeDamageChangeMaterial>();
    auto* character = rig.root->AddComponent<MyCharacterController>();
    character->HP = character->maxHP = look.hp;
    character->characterType = look.characterType;
    character->delayTimeTakeDamageBasic = 0.3f;
    character->FootPos = rig.footPos;
    character->skinnedMeshHat = rig.hat;
    character->uIHealth = rig.health;
    auto* animation = rig.root->AddComponent<DummyAnimator>();
    animation->RootBone = rig.hips;
    animation->animator = rig.animator;
    return rig.root;
}

// Uses the same lit shader and white base as BodyMaterial, with emission added, so a body swapped
// to it keeps its shape and shading but brightens.
std::shared_ptr<Material> CreateFlashMaterial() {
    auto m = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    m->name = "Hit flash";
    m->SetColor("_EmissionColor", Color(1.f, 0.93f, 0.9f, 0.8f));
    return m;
}

}  // namespace CharacterFactory
