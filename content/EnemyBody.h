#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/CharacterFactory.h"
#include "content/CharacterSkeleton.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshBuilder.h"

class AnimationClip;
class AnimatorStateMachine;

// A body of the enemies' own making: a skeleton of any shape (the usual limbs in proportions of
// the kind's own, plus bones for tails, weapons, hats or packs), the low-poly parts drawn on
// each bone, and a ragdoll (collider, rigid body and joint per bone). Bosses are built the same
// way, only bigger.
//
// Positions are in character space: the root stands on the ground at the origin facing +z,
// right +x, every limb at rest hanging straight down. Every bone's frame is the character's
// except bone 0, the hips at the top of the ragdoll, whose up points out of the belly and whose
// right toward the feet (what standing up reads to tell back from front).
namespace EnemyBody {

enum class Shape { Box, Sphere, Capsule };

struct BoneDef {
    std::string name;
    int parent = -1;   // index of the parent bone; -1 for the hips, whose parent is the root
    Vector3 position;  // the joint, character space at rest
    float mass = 1;    // kg
    // Joint limits in degrees: twist about the limb, swing forward/back, swing sideways.
    float twist = 15, swing1 = 45, swing2 = 20;
    bool upward = false;  // the limb leaves its joint upward (spine, head) rather than downward
    Shape shape = Shape::Capsule;
    Vector3 center;  // of the collider, character space
    Vector3 size;    // box: size; sphere: x = radius; capsule: x = radius, y = height (along y)
};

// The proportions of a two-legged body, in units; the usual character is the default.
struct Proportions {
    float leg = 0.55f;       // hip joint above the soles
    float torso = 0.39f;     // spine joint to the neck
    float arm = 0.46f;       // shoulder to wrist
    float shoulder = 0.36f;  // half the shoulder span
    float hip = 0.15f;       // half the hip span
    float head = 0.4f;       // head radius
    float girth = 0.31f;     // half the width of the chest
    float limb = 0.1f;       // radius of an arm; legs are a little thicker
    float hand = 0.115f;     // radius of a fist
};

// Indices of the usual limbs in a plan made by Humanoid(): the order of the shared skeleton.
using enum CharacterSkeleton::Bone;

class Plan {
public:
    // Adds a bone; the first one added must be the hips. Returns its index.
    int AddBone(const BoneDef& def);
    int Find(const std::string& name) const;  // -1 when absent
    int boneCount() const { return static_cast<int>(bones_.size()); }
    const BoneDef& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
    BoneDef& bone(int index) { return bones_[static_cast<size_t>(index)]; }

    // Shapes drawn on a bone, placed in character space at rest: lit (the body's material,
    // flashes with it when hit) or glowing (unlit, a separate renderer on the bone).
    MeshBuilder& Part(int bone, const Color& color, const Vector3& where, const Vector3& scale = Vector3::one(),
                      const Vector3& euler = Vector3::zero());
    MeshBuilder& Glow(int bone, const Color& color, const Vector3& where, const Vector3& scale = Vector3::one(),
                      const Vector3& euler = Vector3::zero());

    // Frames of the rest pose.
    Quaternion RestRotation(int bone) const;
    // Local rotation of a bone turned by `euler` (degrees about character axes through its
    // joint) from rest, with its parent at rest: what clips key.
    Quaternion LocalRotation(int bone, const Vector3& euler) const;
    Vector3 LocalPosition(int bone, const Vector3& offset = Vector3::zero()) const;
    Vector3 ToBonePoint(int bone, const Vector3& point) const;
    Quaternion ToBoneRotation(int bone, const Quaternion& rotation) const;
    Vector3 ToBoneDirection(int bone, const Vector3& direction) const;
    // Path below the root, as clips name bones ("Hips/Spine/Head").
    std::string Path(int bone) const;

    // The walking capsule.
    float capsuleHeight = 1.78f;
    float capsuleRadius = 0.34f;

    struct Drawn {
        int bone;
        MeshBuilder mesh;
        bool glow;
    };
    const std::deque<Drawn>& drawn() const { return drawn_; }

private:
    MeshBuilder& Builder(int bone, bool glow);

    std::vector<BoneDef> bones_;
    std::deque<Drawn> drawn_;  // a deque: a builder handed out stays put when more are added
};

// Adds a bone with a capsule collider along y (radius and height in units, centred on `centre`,
// character space) and joint limits (twist, swing forward/back, swing sideways) in degrees.
// Returns its index.
int AddLimb(Plan& plan, const std::string& name, int parent, Vector3 at, float mass, Vector3 limits, Vector3 centre,
            float radius, float height, bool upward = false);

// The usual limbs in the given proportions, their colliders, masses and joint limits, and the
// walking capsule to match. Nothing is drawn yet.
Plan Humanoid(const Proportions& p);

// The character-space centre of the head of a plan made by Humanoid().
Vector3 HeadCentre(const Plan& plan, const Proportions& p);

// What a built body hands to the behaviours that drive it.
struct Built {
    GameObject* root = nullptr;
    std::vector<Transform*> bones;  // by plan index
    SkinnedMeshRenderer* body = nullptr;
    Transform* footPos = nullptr;
    UIHealth* health = nullptr;
    Animator* animator = nullptr;
    CharacterController* controller = nullptr;
};

// A template with the body, its ragdoll on the look's body layer, the health bar and the
// animator playing `machine`, standing in the first frame of "PoseIdle" (the pose the joints
// take as their rest and the body stands up into).
Built Build(const Plan& plan, const CharacterLook& look, std::shared_ptr<const AnimatorStateMachine> machine);

// An empty object on a bone at a character-space point of the rest pose (a muzzle, a hit
// volume's holder).
Transform* Attach(const Plan& plan, const Built& built, int bone, const std::string& name, const Vector3& where);

// A whole-body pose for clips: every bone's turn from rest and the hips' offset.
struct Pose {
    std::vector<Vector3> turn;
    Vector3 hips;
    explicit Pose(const Plan& plan) : turn(static_cast<size_t>(plan.boneCount())) {}
    Vector3& operator[](int bone) { return turn[static_cast<size_t>(bone)]; }
};
void Key(AnimationClip& clip, const Plan& plan, float time, const Pose& pose);

// The states every enemy plays: "PoseIdle" (the default; its first frame is the standing pose),
// "Run" (while the float "Run" is above 0.1) and "Attack" (on the trigger "Attack", from any
// state, back to idle at its end), with the bool "IsAttacking" the attack code clears.
std::shared_ptr<AnimatorStateMachine> Machine(std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> run,
                                              std::shared_ptr<AnimationClip> attack);

}  // namespace EnemyBody
