#pragma once

#include <memory>

#include "content/EnemyBody.h"

class AnimationClip;

// The idle and run clips of a two-legged enemy, keyed on its own plan from the stance the kind
// stands in; attacks are each kind's own.
namespace EnemyClips {

struct Gait {
    float cycle = 0.5f;         // seconds for two steps
    float stride = 44;          // degrees the leading thigh swings forward
    float bounce = 0.05f;       // how far the hips rise between steps
    float lean = 14;            // forward lean of the spine while running, degrees
    float twist = 8;            // hips turn with each step, degrees
    float armSwing = 45;        // degrees the free arms swing
    float sway = 0;             // sideways roll of the body per step (a waddle), degrees
    bool swingRightArm = true;  // false: the right arm holds a weapon steady
};

// Breathing in place: the stance, with the chest rising every `period` seconds.
std::shared_ptr<AnimationClip> Idle(const EnemyBody::Plan& plan, const EnemyBody::Pose& stance, float period = 2.2f,
                                    float breath = 1.f);
// The run cycle from the stance, in the given gait.
std::shared_ptr<AnimationClip> Run(const EnemyBody::Plan& plan, const EnemyBody::Pose& stance, const Gait& gait);

}  // namespace EnemyClips
