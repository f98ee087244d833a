/*
 * Keys the idle, run and two victory clips in code and joins them into one animator state machine.
 * Each clip is a handful of whole-body poses: a pose starts at rest or from a copy of another, has
 * some bones turned, and is written into the clip at its time. All the clips loop, so each ends on
 * a pose matching its first. The machine is built on first use and then shared, with a single
 * float moving it between idle and run.
 */
#include "content/CharacterClips.h"

#include "content/CharacterSkeleton.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorStateMachine.h"

namespace CharacterClips {
namespace {
using namespace CharacterSkeleton;

// A whole-body pose: every bone's turn from rest (degrees about character axes) and the hips'
// offset from their rest height.
struct Pose {
    // Poses fill in only the bones they move and count on the rest starting at zero, which means
    // no turn from rest.
    Vector3 turn[kBoneCount];
    Vector3 hips;
};

// Arms a little out and bent; the right hand held forward at the belly, where the ring's hub
// turns.
Pose Standing() {
    // Signs to know when editing: negative x swings a hanging arm or leg forward, while positive x
    // tips the upright spine forward. Outward is negative z for the left arm and positive z for
    // the right.
    Pose p;
    p.turn[UpperArmL] = {0, 0, -9};
    p.turn[LowerArmL] = {-12, 0, -3};
    p.turn[UpperArmR] = {-38, 0, 12};
    p.turn[LowerArmR] = {-42, 0, 0};
    return p;
}

// Writes a key for every bone, even unmoved ones, so a bone turned in one pose returns to rest in
// the next instead of keeping its turn. Only the hips get a position; the other bones just rotate.
void Key(AnimationClip& clip, float time, const Pose& pose) {
    for (int b = 0; b < kBoneCount; ++b) clip.AddRotationKey(Path(b), time, LocalRotation(b, pose.turn[b]));
    clip.AddPositionKey(Path(Hips), time, LocalPosition(Hips, pose.hips));
}

std::shared_ptr<AnimationClip> Idle() {
    auto clip = std::make_shared<AnimationClip>(kIdle, true);
    const Pose rest = Standing();
    Pose breathe = rest;
    breathe.hips = {0, -0.018f, 0};
    breathe.turn[Spine] = {-2.5f, 0, 0};
    breathe.turn[Head] = {4, 0, 1.5f};
    breathe.turn[UpperArmL] = {0, 0, -13};
    breathe.turn[UpperArmR] = {-35, 0, 15};
    breathe.turn[LowerArmR] = {-45, 0, 0};
    Key(*clip, 0, rest);
    Key(*clip, 1.1f, breathe);
    Key(*clip, 2.2f, rest);
    return clip;
}

// Half a cycle: `lead` is the leg stepping forward, `trail` the one pushing off behind.
Pose RunContact(int leadUpper, int leadLower, int trailUpper, int trailLower, float twist, float leftArm) {
    // The spine undoes the hips' twist, so the chest keeps facing ahead while the pelvis swings.
    Pose p = Standing();
    p.hips = {0, -0.035f, 0};
    p.turn[Hips] = {0, twist, 0};
    p.turn[Spine] = {14, -twist, 0};
    p.turn[Head] = {-9, 0, 0};
    p.turn[leadUpper] = {-44, 0, 0};
    p.turn[leadLower] = {14, 0, 0};
    p.turn[trailUpper] = {32, 0, 0};
    p.turn[trailLower] = {48, 0, 0};
    p.turn[UpperArmL] = {leftArm, 0, -12};
    // The elbow bends more (58) while the arm is forward and opens (30) while it is behind.
    p.turn[LowerArmL] = {leftArm < 0 ? -58.f : -30.f, 0, 0};
    p.turn[UpperArmR] = {-46, 0, 14};
    p.turn[LowerArmR] = {-40, 0, 0};
    return p;
}

// The body is highest here, at 0.05 against -0.035 on contact, which gives the run its bounce. The
// swinging shin folds by 88 so the foot clears the ground.
Pose RunPassing(int standUpper, int standLower, int swingUpper, int swingLower) {
    Pose p = Standing();
    p.hips = {0, 0.05f, 0};
    p.turn[Spine] = {12, 0, 0};
    p.turn[Head] = {-7, 0, 0};
    p.turn[standUpper] = {-4, 0, 0};
    p.turn[standLower] = {8, 0, 0};
    p.turn[swingUpper] = {-18, 0, 0};
    p.turn[swingLower] = {88, 0, 0};
    p.turn[UpperArmL] = {-6, 0, -12};
    p.turn[LowerArmL] = {-40, 0, 0};
    p.turn[UpperArmR] = {-42, 0, 14};
    p.turn[LowerArmR] = {-44, 0, 0};
    return p;
}

// Two steps in half a second, one key each 0.125 s. The second half swaps the legs and flips the
// twist, and the left arm goes from 40 behind to 52 forward, opposite the left leg. The right arm
// hardly moves.
std::shared_ptr<AnimationClip> Run() {
    auto clip = std::make_shared<AnimationClip>(kRun, true);
    const Pose leftAhead = RunContact(UpperLegL, LowerLegL, UpperLegR, LowerLegR, 8, 40);
    Key(*clip, 0, leftAhead);
    Key(*clip, 0.125f, RunPassing(UpperLegL, LowerLegL, UpperLegR, LowerLegR));
    Key(*clip, 0.25f, RunContact(UpperLegR, LowerLegR, UpperLegL, LowerLegL, -8, -52));
    Key(*clip, 0.375f, RunPassing(UpperLegR, LowerLegR, UpperLegL, LowerLegL));
    Key(*clip, 0.5f, leftAhead);
    return clip;
}

// Knees bent by `bend` (0 straight .. 1 deep).
void Knees(Pose& p, float bend) {
    // The value isn't clamped: the jump's apex passes 1.1, giving -44 at the thighs and 82.5 at
    // the knees.
    for (int upper : {UpperLegL, UpperLegR}) p.turn[upper] = {-40 * bend, 0, 0};
    for (int lower : {LowerLegL, LowerLegR}) p.turn[lower] = {75 * bend, 0, 0};
}

// Both arms raised sideways by `raise` degrees, forearms bent by `bend`.
void Arms(Pose& p, float raise, float bend, float forward = 0) {
    // Replaces all three angles of both arms, so finer changes to an arm must come after this
    // call.
    p.turn[UpperArmL] = {forward, 0, -raise};
    p.turn[UpperArmR] = {forward, 0, raise};
    p.turn[LowerArmL] = {-bend, 0, 0};
    p.turn[LowerArmR] = {-bend, 0, 0};
}

std::shared_ptr<AnimationClip> WinJump() {
    auto clip = std::make_shared<AnimationClip>(kWinJump, true);
    Pose crouch;
    crouch.hips = {0, -0.12f, 0};
    Knees(crouch, 0.8f);
    crouch.turn[Spine] = {16, 0, 0};
    crouch.turn[Head] = {-6, 0, 0};
    Arms(crouch, 25, 50, -30);
    Pose launch;
    launch.hips = {0, 0.45f, 0};
    Knees(launch, 0.3f);
    launch.turn[Spine] = {-8, 0, 0};
    launch.turn[Head] = {-14, 0, 0};
    Arms(launch, 160, 10);
    // Copies carry over what isn't set again: the apex keeps the launch's backward lean, and
    // settle below keeps the crouch's spine and head.
    Pose apex = launch;
    apex.hips = {0, 0.6f, 0};
    Knees(apex, 1.1f);
    Arms(apex, 172, 25);
    apex.turn[Head] = {-18, 0, 6};
    Pose land = launch;
    land.hips = {0, 0.02f, 0};
    Knees(land, 0.25f);
    Arms(land, 145, 20);
    Pose settle = crouch;
    settle.hips = {0, -0.07f, 0};
    Knees(settle, 0.55f);
    Arms(settle, 120, 35);
    // The height comes only from the hips' offset: -0.12, up to 0.6 at 0.42 s, then back down. The
    // character's own object isn't moved.
    Key(*clip, 0, crouch);
    Key(*clip, 0.22f, launch);
    Key(*clip, 0.42f, apex);
    Key(*clip, 0.66f, land);
    Key(*clip, 0.82f, settle);
    Key(*clip, 1.f, crouch);
    return clip;
}

std::shared_ptr<AnimationClip> WinSpin() {
    auto clip = std::make_shared<AnimationClip>(kWinSpin, true);
    constexpr int kSteps = 8;
    constexpr float kStep = 0.2f;
    // Nine keys over 1.6 s, each 45 degrees further round. The last is at 360, the same facing and
    // the same low beat as the first, so the loop closes. Small turns between keys also leave no
    // doubt about which way to rotate.
    for (int i = 0; i <= kSteps; ++i) {
        const bool left = i % 2 == 1;
        const bool down = i % 2 == 0;
        Pose p;
        p.turn[Hips] = {0, 45.f * static_cast<float>(i), 0};
        p.hips = {0, down ? -0.02f : 0.07f, 0};
        p.turn[Spine] = {4, 0, left ? 9.f : -9.f};
        p.turn[Head] = {-6, 0, left ? -12.f : 12.f};
        Arms(p, 82, down ? 20.f : 55.f);
        // Set after Arms, which would otherwise overwrite it with a forward angle of 0.
        p.turn[UpperArmL].x = left ? -25.f : 15.f;
        p.turn[UpperArmR].x = left ? 15.f : -25.f;
        if (!down) {
            const int upper = left ? UpperLegL : UpperLegR;
            const int lower = left ? LowerLegL : LowerLegR;
            p.turn[upper] = {-35, 0, 0};
            p.turn[lower] = {60, 0, 0};
        }
        Key(*clip, kStep * static_cast<float>(i), p);
    }
    return clip;
}
}  // namespace

std::shared_ptr<const AnimatorStateMachine> StateMachine() {
    // The static makes the first call build the machine; later calls return the same pointer. It
    // is const because every character's animator reads it.
    static const std::shared_ptr<const AnimatorStateMachine> machine = [] {
        auto m = std::make_shared<AnimatorStateMachine>();
        m->AddState(kIdle, Idle());
        m->AddState(kRun, Run());
        m->AddState(kWinJump, WinJump());
        m->AddState(kWinSpin, WinSpin());
        m->AddFloat(kRunParameter, 0);
        AnimatorTransition toRun;
        // A value of exactly 0.1 meets neither this condition nor the one back to idle, so the
        // current state simply stays.
        toRun.conditions = {{kRunParameter, AnimatorConditionMode::Greater, 0.1f}};
        toRun.duration = 0.12f;
        m->AddTransition(kIdle, kRun, toRun);
        AnimatorTransition toIdle;
        toIdle.conditions = {{kRunParameter, AnimatorConditionMode::Less, 0.1f}};
        toIdle.duration = 0.15f;
        // The victory states get no transitions, so the run float neither starts nor ends them;
        // whoever plays one has to switch states by name.
        m->AddTransition(kRun, kIdle, toIdle);
        return std::shared_ptr<const AnimatorStateMachine>(std::move(m));
    }();
    return machine;
}

// These names must match the states added above, or the caller would ask for a state the machine
// doesn't have.
std::vector<std::string> WinStates() { return {kWinJump, kWinSpin}; }

}  // namespace CharacterClips
