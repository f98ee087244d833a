#pragma once

#include <cstddef>
#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

class Object;
class Transform;

// Starting and stopping tweens. Every factory starts the tween at once with the default
// settings (out-quad ease, no delay, one loop, game time) and returns a handle to change them:
//
//     Tween::LocalMoveX(selector, 268.f, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
//         .SetUnscaled().OnUpdate([this] { Refresh(); });
//
// A tween reads its start value on its first update (after its delay), not when it is made.
// Transform tweens belong to the transform; the others to the `target` passed in (an engine
// object, owned by a shared pointer), and all die with their target. Tweening a transform's
// position moves it directly; a kinematic body on it follows the transform. A null transform
// gives an inert handle.
class Tween {
public:
    Tween() = delete;

    // World position.
    static TweenHandle Move(Transform* transform, const Vector3& to, float duration);
    static TweenHandle MoveX(Transform* transform, float to, float duration);
    static TweenHandle MoveY(Transform* transform, float to, float duration);
    static TweenHandle MoveZ(Transform* transform, float to, float duration);
    // Local position; the axis forms leave the other two coordinates to whoever else moves them.
    static TweenHandle LocalMove(Transform* transform, const Vector3& to, float duration);
    static TweenHandle LocalMoveX(Transform* transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform* transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform* transform, float to, float duration);
    // Local scale, uniform or per axis.
    static TweenHandle Scale(Transform* transform, float to, float duration);
    static TweenHandle Scale(Transform* transform, const Vector3& to, float duration);
    // World / local rotation to Euler angles (degrees), or adding them (see RotateMode). For an
    // endless turn: LocalRotate(t, {0, 10, 0}, 0.1f, RotateMode::LocalAxisAdd)
    //     .SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).
    static TweenHandle Rotate(Transform* transform, const Vector3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* transform, const Vector3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Turns (world rotation, the short way) to face a world point, as Transform::LookAt would;
    // the goal is taken from the position at the tween's start.
    static TweenHandle LookAt(Transform* transform, const Vector3& worldPoint, float duration,
                              const Vector3& up = Vector3::up());
    // A colour read and written through `get`/`set`, living as long as `target` (null: until it
    // ends or is killed). Components are interpolated unclamped (Back eases overshoot).
    static TweenHandle Color(Object* target, std::function<::Color()> get, std::function<void(::Color)> set, ::Color to,
                             float duration);
    // Any float, the same way (fill amounts, counters, volumes).
    static TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                          float duration);

    // The tweens "of" a target: those made with it, the transform for transform tweens (a game
    // object also stands for its own transform).
    //
    // Stops every tween of `target` where it is, without completion actions; with `complete`,
    // the ones that can end are completed first. Returns how many were stopped.
    static int Kill(const Object* target, bool complete = false);
    // Jumps every tween of `target` to its end and runs its completion action. Tweens looping
    // for ever have no end: they are not completed and keep running (kill them to stop them).
    static int Complete(const Object* target);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(const Object* target);
    static size_t ActiveCount();
};
