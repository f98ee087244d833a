/*
 * Describes a body as a list of bones with shapes drawn on them, then builds it into an animated
 * template that can also fall as a ragdoll. Humanoid lays out the bones in the space of the
 * standing character, drawing code adds meshes through Part and Glow, and Build turns both into
 * objects, colliders, joints and renderers. Key writes clips against the same plan and Machine
 * joins them, so clips and machine are ready before Build, which samples the idle clip. The hips
 * rest with turned axes, and the conversions in Plan keep that hidden from callers.
 */
#include "content/EnemyBody.h"

#include <cmath>

#include "content/CharacterFactory.h"
#include "game/characters/UIHealth.h"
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
#include "platform/render/MeshRenderer.h"

namespace EnemyBody {
namespace {
// Hips: up = forward (out of the belly), right = down (toward the feet), forward = left.
const Quaternion kHipsRest = Quaternion::LookRotation(Vector3::left(), Vector3::forward());

// Seconds a fallen enemy lies still before its parts sleep: well inside the shortest time one
// stays down or lies dead, so the rest of that time costs no solver work.
constexpr float kRagdollSleepDelay = 0.5f;
constexpr float kFootMarker = 0.05f;  // above the soles, between the feet, inside no collider
}  // namespace

// The returned index is what children store as `parent`. A parent must be added before its
// children, since Build looks up the parent's finished object, and the hips must come first
// because RestRotation treats bone 0 specially.
int Plan::AddBone(const BoneDef& def) {
    bones_.push_back(def);
    return boneCount() - 1;
}

// Exact match; the first bone wins if a name occurs twice, and -1 means there is none.
int Plan::Find(const std::string& name) const {
    for (int i = 0; i < boneCount(); ++i)
        if (bones_[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

// Keeps one mesh for each pair of bone and glow, so repeated calls for a bone add to the same mesh
// instead of making more objects.
MeshBuilder& Plan::Builder(int bone, bool glow) {
    for (Drawn& d : drawn_)
        if (d.bone == bone && d.glow == glow) return d.mesh;
    drawn_.push_back({bone, MeshBuilder(), glow});
    return drawn_.back().mesh;
}

// `where` and `euler` are in character space. Colour and transform stay set on the bone's shared
// builder until the next call for that bone, so add the shape straight away, as the drawing code
// does.
MeshBuilder& Plan::Part(int bone, const Color& color, const Vector3& where, const Vector3& scale,
                        const Vector3& euler) {
    MeshBuilder& b = Builder(bone, false);
    b.SetColor(color);
    b.SetTransform(ToBonePoint(bone, where), ToBoneRotation(bone, Quaternion::Euler(euler)), scale);
    return b;
}

// Works like Part but collects into a separate mesh, because Build gives glowing shapes their own
// renderer and unlit material.
MeshBuilder& Plan::Glow(int bone, const Color& color, const Vector3& where, const Vector3& scale,
                        const Vector3& euler) {
    MeshBuilder& b = Builder(bone, true);
    b.SetColor(color);
    b.SetTransform(ToBonePoint(bone, where), ToBoneRotation(bone, Quaternion::Euler(euler)), scale);
    return b;
}

// All bones but the hips line up with the character's axes at rest.
Quaternion Plan::RestRotation(int bone) const { return bone == 0 ? kHipsRest : Quaternion::identity(); }

// Turns are given about the character's axes and converted to the parent's. With a zero turn the
// spine gets the inverse of the hips' rest rotation, which stands it upright again. A parent's
// turn carries its children along, so turns stack down a chain.
Quaternion Plan::LocalRotation(int bone, const Vector3& euler) const {
    const int parent = bones_[static_cast<size_t>(bone)].parent;
    const Quaternion parentRest = parent < 0 ? Quaternion::identity() : RestRotation(parent);
    return Quaternion::Inverse(parentRest) * Quaternion::Euler(euler) * RestRotation(bone);
}

// The offset from the parent is taken in character space and then turned into the parent's axes.
// The spine lies 0.12 above the hips, and since the hips' local x points down it ends up at
// (-0.12, 0, 0).
Vector3 Plan::LocalPosition(int bone, const Vector3& offset) const {
    const BoneDef& b = bones_[static_cast<size_t>(bone)];
    const Quaternion parentRest = b.parent < 0 ? Quaternion::identity() : RestRotation(b.parent);
    const Vector3 parentAt = b.parent < 0 ? Vector3::zero() : bones_[static_cast<size_t>(b.parent)].position;
    return Quaternion::Inverse(parentRest) * (b.position - parentAt + offset);
}

// Uses the rest pose only, so the result stays right for the bone however it is posed later.
Vector3 Plan::ToBonePoint(int bone, const Vector3& point) const {
    return Quaternion::Inverse(RestRotation(bone)) * (point - bones_[static_cast<size_t>(bone)].position);
}

Quaternion Plan::ToBoneRotation(int bone, const Quaternion& rotation) const {
    return Quaternion::Inverse(RestRotation(bone)) * rotation;
}

// No position is subtracted, and components can come out negative, as AddCollider has to allow
// for.
Vector3 Plan::ToBoneDirection(int bone, const Vector3& direction) const {
    return Quaternion::Inverse(RestRotation(bone)) * direction;
}

// Gives paths such as "Hips/Spine/UpperArm.R", starting below the root object. Build names the
// objects after the bones, which is how a clip's keys find them, so renaming a bone changes the
// path for its whole branch.
std::string Plan::Path(int bone) const {
    const BoneDef& b = bones_[static_cast<size_t>(bone)];
    return b.parent < 0 ? b.name : Path(b.parent) + "/" + b.name;
}

// `at` and `centre` are in character space. `limits` holds the twist and the two swings in
// degrees, and `upward` tells whether the limb rises from its joint or hangs from it.
int AddLimb(Plan& plan, const std::string& name, int parent, Vector3 at, float mass, Vector3 limits, Vector3 centre,
            float radius, float height, bool upward) {
    BoneDef b;
    b.name = name;
    b.parent = parent;
    b.position = at;
    b.mass = mass;
    b.twist = limits.x;
    b.swing1 = limits.y;
    b.swing2 = limits.z;
    b.upward = upward;
    b.shape = Shape::Capsule;
    b.center = centre;
    // The meaning of `size` depends on the shape: radius and height for a capsule, radius alone
    // for a sphere, full extents for a box.
    b.size = {radius, height, 0};
    return plan.AddBone(b);
}

// The order of AddBone calls is a contract: it must match the bone constants such as Hips and
// UpperArmL that the drawing and posing code index with. Extra bones go after these.
Plan Humanoid(const Proportions& p) {
    Plan plan;
    // Heights are measured from the ground. With leg, torso and arm all 0.5, the hips are at 0.57,
    // spine 0.69, neck 1.19, shoulder 1.10, elbow 0.84, wrist 0.60 and knee 0.27.
    const float hipsY = p.leg + 0.07f;
    const float spineY = p.leg + 0.19f;
    const float neckY = spineY + p.torso;
    const float shoulderY = neckY - 0.09f;
    const float elbowY = shoulderY - p.arm * 0.52f;
    const float wristY = shoulderY - p.arm;
    const float kneeY = p.leg * 0.545f;
    const float legR = p.limb * 1.15f;
    BoneDef hips;
    hips.name = "Hips";
    hips.position = {0, hipsY, 0};
    hips.mass = 3.f;
    // The hips have no parent and so get no joint; these limits go unread.
    hips.twist = hips.swing1 = hips.swing2 = 0;
    hips.shape = Shape::Box;
    hips.center = {0, hipsY - 0.01f, 0};
    hips.size = {2 * p.hip + 0.2f, 0.26f, p.girth * 1.2f};
    plan.AddBone(hips);

    BoneDef spine;
    spine.name = "Spine";
    spine.parent = Hips;
    spine.position = {0, spineY, 0};
    spine.mass = 3.f;
    spine.twist = 15;
    spine.swing1 = 25;
    spine.swing2 = 15;
    spine.upward = true;
    spine.shape = Shape::Box;
    spine.center = {0, spineY + p.torso * 0.53f, 0};
    spine.size = {p.girth * 1.55f, p.torso * 1.02f, p.girth * 1.22f};
    plan.AddBone(spine);

    BoneDef head;
    head.name = "Head";
    head.parent = Spine;
    head.position = {0, neckY, 0};
    head.mass = 1.5f;
    head.twist = 30;
    head.swing1 = 30;
    head.swing2 = 20;
    head.upward = true;
    head.shape = Shape::Sphere;
    // The same 0.8 as in HeadCentre; change both together or the collider leaves the drawn head.
    head.center = {0, neckY + p.head * 0.8f, 0};
    head.size = {p.head - 0.02f, 0, 0};
    plan.AddBone(head);

    // Left before right, and upper arm, forearm, hand in a row, as DrawLimbs expects when it steps
    // from one bone to the next.
    for (float side : {-1.f, 1.f}) {
        const float x = side * p.shoulder;
        const int upper =
            AddLimb(plan, side < 0 ? "UpperArm.L" : "UpperArm.R", Spine, {x, shoulderY, 0}, 1.f, {30, 70, 50},
                    {x, (shoulderY + elbowY) * 0.5f, 0}, p.limb * 0.9f, shoulderY - elbowY + p.limb);
        const int lower =
            AddLimb(plan, side < 0 ? "LowerArm.L" : "LowerArm.R", upper, {x, elbowY, 0}, 0.8f, {15, 60, 15},
                    {x, (elbowY + wristY) * 0.5f, 0}, p.limb * 0.8f, elbowY - wristY + p.limb * 0.6f);
        BoneDef hand;
        hand.name = side < 0 ? "Hand.L" : "Hand.R";
        hand.parent = lower;
        hand.position = {x, wristY, 0};
        hand.mass = 0.6f;
        hand.twist = 10;
        hand.swing1 = hand.swing2 = 25;
        hand.shape = Shape::Sphere;
        hand.center = {x, wristY - p.hand * 0.5f, 0};
        hand.size = {p.hand * 0.87f, 0, 0};
        plan.AddBone(hand);
    }
    for (float side : {-1.f, 1.f}) {
        const float x = side * p.hip;
        const int upper = AddLimb(plan, side < 0 ? "UpperLeg.L" : "UpperLeg.R", Hips, {x, p.leg, 0}, 1.4f, {15, 60, 25},
                                  {x, (p.leg + kneeY) * 0.5f + 0.01f, 0}, legR * 0.95f, p.leg - kneeY + legR * 0.6f);
        // Centred at 0.55 of the knee height and 1.1 of it tall, the capsule runs from the sole to
        // just past the knee, so it covers the shoe as well.
        AddLimb(plan, side < 0 ? "LowerLeg.L" : "LowerLeg.R", upper, {x, kneeY, 0}, 1.1f, {10, 60, 10},
                {x, kneeY * 0.55f, 0.02f}, legR * 0.9f, kneeY * 1.1f);
    }
    // The top of the head: its centre is 0.8 radii above the neck and the crown one more, 1.8 in
    // all. A neck at 1.19 and a head of 0.3 give 1.73.
    plan.capsuleHeight = neckY + 2 * p.head * 0.9f;
    plan.capsuleRadius = std::fmax(p.girth, p.shoulder - 0.02f) * 0.95f;
    return plan;
}

Vector3 HeadCentre(const Plan& plan, const Proportions& p) {
    return plan.bone(Head).position + Vector3{0, p.head * 0.8f, 0};
}

namespace {
// Centres and extents are stored in character space, while colliders want the bone's own, so
// everything is converted here.
void AddCollider(const Plan& plan, GameObject* go, int bone) {
    const BoneDef& b = plan.bone(bone);
    switch (b.shape) {
        case Shape::Box: {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter(plan.ToBonePoint(bone, b.center));
            // On the hips the axes swap: a box of width w, height 0.26 and depth d becomes (-0.26,
            // d, -w), and the absolute values make it a valid size. This works because rest
            // rotations are quarter turns.
            const Vector3 s = plan.ToBoneDirection(bone, b.size);
            box->SetSize({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            break;
        }
        case Shape::Sphere: {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetCenter(plan.ToBonePoint(bone, b.center));
            sphere->SetRadius(b.size.x);
            break;
        }
        case Shape::Capsule: {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetCenter(plan.ToBonePoint(bone, b.center));
            capsule->SetRadius(b.size.x);
            capsule->SetHeight(b.size.y);
            // Along the bone's own axis that stands for the character's vertical at rest.
            const Vector3 up = plan.ToBoneDirection(bone, Vector3::up());
            // 0, 1 and 2 stand for x, y and z. Upright bones give 1; a capsule on the hips would
            // give 0.
            capsule->SetDirection(std::fabs(up.x) > 0.5f ? 0 : std::fabs(up.y) > 0.5f ? 1 : 2);
            break;
        }
    }
}

// Goes on the child and ties it to its parent's body, which must exist already. Bones with a
// parent have no rest rotation, so the axes can be written as plain character directions.
void AddJoint(const BoneDef& b, GameObject* go, Rigidbody* parentBody) {
    auto* joint = go->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parentBody);
    // A bone's origin is its joint, so the limb pivots there.
    joint->SetAnchor(Vector3::zero());
    // Twist about the limb, swing forward and back about x, sideways about the third axis.
    joint->SetAxis(b.upward ? Vector3::up() : Vector3::down());
    joint->SetSwingAxis(Vector3::right());
    joint->SetLowTwistLimit({-b.twist});
    joint->SetHighTwistLimit({b.twist});
    joint->SetSwing1Limit({b.swing1});
    joint->SetSwing2Limit({b.swing2});
    // Pulls the bodies back together when a hard hit drives a joint further apart than the solver
    // can correct.
    joint->SetEnableProjection(true);
}

// The material is white because the colour of each glowing shape is already set in its mesh by
// Plan::Glow.
std::shared_ptr<Material> GlowMaterial(const std::string& name) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
    m->name = name;
    return m;
}
}  // namespace

// The root carries the controller and the animator; bones, body mesh and foot marker hang below
// it. `machine` is moved into the animator, so the clips are reached through the animator
// afterwards.
Built Build(const Plan& plan, const CharacterLook& look, std::shared_ptr<const AnimatorStateMachine> machine) {
    Built built;
    GameObject* root = GameObject::CreateTemplate(look.name);
    built.root = root;
    root->SetLayer(look.bodyLayer);

    auto* controller = root->AddComponent<CharacterController>();
    controller->SetHeight(plan.capsuleHeight);
    controller->SetRadius(plan.capsuleRadius);
    // The capsule's foot sits one skin width above the soles, so the feet touch the ground.
    controller->SetCenter({0, controller->skinWidth() + plan.capsuleHeight * 0.5f, 0});
    built.controller = controller;

    auto* animator = root->AddComponent<Animator>();
    animator->SetStateMachine(std::move(machine));
    built.animator = animator;

    built.bones.resize(static_cast<size_t>(plan.boneCount()), nullptr);
    // Runs in plan order, so the parent's transform and body are already in place when a child
    // needs them.
    for (int i = 0; i < plan.boneCount(); ++i) {
        const BoneDef& b = plan.bone(i);
        Transform* parent = b.parent < 0 ? root->transform() : built.bones[static_cast<size_t>(b.parent)];
        GameObject* go = GameObject::CreateTemplate(b.name, parent);
        go->transform()->SetLocalPosition(plan.LocalPosition(i));
        go->transform()->SetLocalRotation(plan.LocalRotation(i, Vector3::zero()));
        AddCollider(plan, go, i);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(b.mass);
        // While kinematic, the bones follow the animator and the joints do not pull on them. The
        // body can only fall once this is cleared on the bones.
        rb->SetIsKinematic(true);
        rb->SetAngularDrag(0.5f);
        // A fallen body that has come to rest sleeps until it is hit or touched.
        rb->SetSleepDelay(kRagdollSleepDelay);
        if (b.parent >= 0)
            AddJoint(b, go, built.bones[static_cast<size_t>(b.parent)]->gameObject()->GetComponent<Rigidbody>());
        built.bones[static_cast<size_t>(i)] = go->transform();
    }

    GameObject* body = GameObject::CreateTemplate("Body", root->transform());
    built.body = body->AddComponent<SkinnedMeshRenderer>();
    built.body->SetSharedMaterial(CharacterFactory::BodyMaterial(look.name + " body"));
    std::shared_ptr<Material> glow;
    for (const Plan::Drawn& d : plan.drawn()) {
        Transform* bone = built.bones[static_cast<size_t>(d.bone)];
        if (!d.glow) {
            // Each mesh follows exactly one bone, so there are no blended weights; overlapping
            // shapes hide the seams at the joints.
            built.body->boneParts.push_back({bone, d.mesh.Build()});
            continue;
        }
        // Made on first need and shared by all the glowing parts of this character.
        if (!glow) glow = GlowMaterial(look.name + " glow");
        // The mesh is already in bone space, so the object needs no offset of its own.
        GameObject* part = GameObject::CreateTemplate("Glow", bone);
        auto* renderer = part->AddComponent<MeshRenderer>();
        renderer->mesh = d.mesh.Build();
        renderer->SetSharedMaterial(glow);
        renderer->castShadows = false;
    }

    // Hangs from the root rather than a leg, so running and striking do not move it.
    GameObject* foot = GameObject::CreateTemplate("FootPos", root->transform());
    foot->transform()->SetLocalPosition({0, kFootMarker, 0});
    built.footPos = foot->transform();

    // Must follow the loops above, so that it reaches every bone and glowing part below the hips.
    // The body mesh is not below them and gets its layer separately, and objects made later by
    // Attach are not covered by this call.
    built.bones[0]->gameObject()->SetLayerRecursively(look.bodyLayer);
    body->SetLayer(look.bodyLayer);
    built.health = CharacterFactory::BuildHealthBar(root, look);

    // Leaves the template in the first idle pose instead of the straight rest pose. The bones must
    // exist by now, as the clip finds them by path; without the clip the rest pose stays.
    if (auto idle = animator->FindClip("PoseIdle")) idle->SampleAnimation(root, 0);
    return built;
}

// Call after Build with the same plan. `where` is a point on the character at rest, and only the
// position is converted, so an object on the hips keeps their turned axes.
Transform* Attach(const Plan& plan, const Built& built, int bone, const std::string& name, const Vector3& where) {
    GameObject* go = GameObject::CreateTemplate(name, built.bones[static_cast<size_t>(bone)]);
    go->transform()->SetLocalPosition(plan.ToBonePoint(bone, where));
    return go->transform();
}

// Writes every bone at every key, so one left unturned goes back to rest instead of holding its
// last pose. `pose.turn` needs an entry for each bone, including those added after Humanoid.
void Key(AnimationClip& clip, const Plan& plan, float time, const Pose& pose) {
    for (int b = 0; b < plan.boneCount(); ++b)
        clip.AddRotationKey(plan.Path(b), time, plan.LocalRotation(b, pose.turn[static_cast<size_t>(b)]));
    // Only the hips move; `pose.hips` is added to their rest position, so (0, -0.1, 0) makes a
    // crouch. The other bones keep their distance from their parents.
    clip.AddPositionKey(plan.Path(0), time, plan.LocalPosition(0, pose.hips));
}

// "Run" and "Attack" each name both a state and a parameter; the conditions refer to the
// parameters, the transitions to the states.
std::shared_ptr<AnimatorStateMachine> Machine(std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> run,
                                              std::shared_ptr<AnimationClip> attack) {
    auto m = std::make_shared<AnimatorStateMachine>();
    m->AddState("PoseIdle", std::move(idle));
    m->AddState("Run", std::move(run));
    m->AddState("Attack", std::move(attack));
    m->AddFloat("Run", 0);
    m->AddTrigger("Attack");
    m->AddBool("IsAttacking", false);
    AnimatorTransition toRun;
    // Starting to run needs more than 0.1 and stopping needs less, so at exactly 0.1 the current
    // state holds.
    toRun.conditions = {{"Run", AnimatorConditionMode::Greater, 0.1f}};
    toRun.duration = 0.12f;
    m->AddTransition("PoseIdle", "Run", toRun);
    AnimatorTransition toIdle;
    toIdle.conditions = {{"Run", AnimatorConditionMode::Less, 0.1f}};
    toIdle.duration = 0.15f;
    m->AddTransition("Run", "PoseIdle", toIdle);
    AnimatorTransition strike;
    strike.conditions = {{"Attack", AnimatorConditionMode::Trigger, 0}};
    strike.duration = 0.06f;
    // From any state, so a strike can cut into a run without passing through idle; the short 0.06
    // blend keeps it snappy.
    m->AddAnyStateTransition("Attack", strike);
    AnimatorTransition done;
    // Has no condition: the attack plays through once and then returns to idle. If "Run" is still
    // above 0.1, the idle state passes straight on to running.
    done.exitTime = 1.f;
    done.duration = 0.15f;
    m->AddTransition("Attack", "PoseIdle", done);
    return m;
}

}  // namespace EnemyBody
