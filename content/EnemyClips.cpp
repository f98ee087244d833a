/*
 * Turns a kind's standing pose into its idle and run clips: the keys are copies of the stance with
 * some bones turned further, written for the whole body by Key. Idle goes out to one breathing
 * pose and back, while Run chains contact and passing poses with the legs swapped halfway. Both
 * clips end on the pose they began with, so a repeat starts without a jump.
 */
#include "content/EnemyClips.h"

#include "platform/animation/AnimationClip.h"

namespace EnemyClips {
using namespace EnemyBody;

std::shared_ptr<AnimationClip> Idle(const Plan& plan, const Pose& stance, float period, float breath) {
    auto clip = std::make_shared<AnimationClip>("PoseIdle", true);
    Pose in = stance;
    in.hips.y -= 0.018f * breath;
    in[Spine].x -= 2.5f * breath;
    in[Head].x += 4 * breath;
    in[Head].z += 1.5f;
    in[UpperArmL].z -= 4 * breath;
    in[UpperArmR].z += 3 * breath;
    Key(*clip, plan, 0, stance);
    Key(*clip, plan, period * 0.5f, in);
    Key(*clip, plan, period, stance);
    return clip;
}

namespace {
// Half a cycle: `lead` steps forward, `trail` pushes off behind; `side` is +1 with the left
// leg ahead.
Pose Contact(const Pose& stance, const Gait& g, int leadUpper, int leadLower, int trailUpper, int trailLower,
             float side) {
    // Thigh and knee x angles are set outright while the other turns add to the stance, so a
    // crouch in the stance is replaced but its sideways leg spread stays. Negative x swings a
    // hanging limb forward: a stride of 44 puts the lead thigh at -44 and the trailing one at
    // 31.68.
    Pose p = stance;
    p.hips.y += -0.035f;
    p[Hips].y += side * g.twist;
    p[Hips].z += side * g.sway;
    p[Spine].x += g.lean;
    p[Spine].y -= side * g.twist;
    p[Head].x -= g.lean * 0.6f;
    p[leadUpper].x = -g.stride;
    p[leadLower].x = 14;
    p[trailUpper].x = g.stride * 0.72f;
    p[trailLower].x = 48;
    p[UpperArmL].x += side * g.armSwing;
    p[LowerArmL].x += side > 0 ? -25.f : -5.f;
    if (g.swingRightArm) {
        p[UpperArmR].x -= side * g.armSwing;
        p[LowerArmR].x += side > 0 ? -5.f : -25.f;
    }
    return p;
}

Pose Passing(const Pose& stance, const Gait& g, int standUpper, int standLower, int swingUpper, int swingLower) {
    Pose p = stance;
    p.hips.y += g.bounce;
    p[Spine].x += g.lean * 0.85f;
    p[Head].x -= g.lean * 0.5f;
    p[standUpper].x = -4;
    p[standLower].x = 8;
    p[swingUpper].x = -g.stride * 0.4f;
    p[swingLower].x = 88;
    return p;
}
}  // namespace

std::shared_ptr<AnimationClip> Run(const Plan& plan, const Pose& stance, const Gait& gait) {
    auto clip = std::make_shared<AnimationClip>("Run", true);
    // A cycle of 0.34 s puts the keys at 0, 0.085, 0.17, 0.255 and 0.34.
    const float q = gait.cycle * 0.25f;
    const Pose leftAhead = Contact(stance, gait, UpperLegL, LowerLegL, UpperLegR, LowerLegR, 1);
    Key(*clip, plan, 0, leftAhead);
    Key(*clip, plan, q, Passing(stance, gait, UpperLegL, LowerLegL, UpperLegR, LowerLegR));
    Key(*clip, plan, 2 * q, Contact(stance, gait, UpperLegR, LowerLegR, UpperLegL, LowerLegL, -1));
    Key(*clip, plan, 3 * q, Passing(stance, gait, UpperLegR, LowerLegR, UpperLegL, LowerLegL));
    Key(*clip, plan, 4 * q, leftAhead);
    return clip;
}

}  // namespace EnemyClips
