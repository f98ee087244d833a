/*
 * Builds tween records and hands them to the tween system, which the stop and query calls also go
 * to. Each factory fills in a property, a target, a duration and an end value, then starts the
 * record and returns a handle to it. No start value is read here: the record reads it when it
 * begins, so settings chained onto the handle right after creation still count.
 */
#include "platform/tween/Tween.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenSystem.h"

namespace {

std::shared_ptr<TweenRecord> NewTween(TweenRecord::Property property, Object* target, float duration) {
    auto t = std::make_shared<TweenRecord>();
    t->property = property;
    t->target = target;
    // With a null target the record counts its target as alive for ever, so the tween stops only
    // by ending or being killed.
    if (target) {
        t->targetLife = target->weak_from_this();
        // Without an owner there is no way to tell when the target goes, so such a tween is
        // treated as orphaned at once rather than left to touch freed memory.
        if (t->targetLife.expired())
            Log::Warning("A tween target that no shared pointer owns was given; the tween is dropped");
    }
    // Stored unchecked: the record treats anything under 0.0001 s, negative values and NaN as
    // instant, jumping to the end on its first update after the delay.
    t->duration = duration;
    return t;
}

TweenHandle Start(std::shared_ptr<TweenRecord> t) {
    // Made before the move below, which leaves t empty. The handle keeps only a weak pointer, so
    // holding one does not keep the record alive.
    TweenHandle handle(t);
    TweenSystem::Get().Add(std::move(t));
    return handle;
}

// An axis of 0, 1 or 2 limits the tween to x, y or z; -1 moves all three. The transform serves
// both as the target that bounds the tween's life and as the object read and written.
TweenHandle VectorTween(TweenRecord::Property property, Transform* transform, const Vector3& to, int axis,
                        float duration) {
    if (!transform) return {};
    auto t = NewTween(property, transform, duration);
    t->transform = transform;
    t->endVector = to;
    t->axis = axis;
    return Start(std::move(t));
}

// Only v[axis] matters. The record discards the change on the other two axes and writes back their
// current values on each update, so an x tween and a y tween can run on one transform together.
TweenHandle AxisTween(TweenRecord::Property property, Transform* transform, int axis, float to, float duration) {
    Vector3 v;
    v[axis] = to;
    return VectorTween(property, transform, v, axis, duration);
}

TweenHandle RotationTween(TweenRecord::Property property, Transform* transform, const Vector3& euler, float duration,
                          RotateMode mode) {
    if (!transform) return {};
    auto t = NewTween(property, transform, duration);
    t->transform = transform;
    // Kept as angles because their meaning depends on the mode: Fast turns them into a goal
    // reached the short way, while the adding modes use them as an amount to turn, so 360 is a
    // full turn there and no turn in Fast.
    t->endEuler = euler;
    t->rotateMode = mode;
    return Start(std::move(t));
}

}  // namespace

using P = TweenRecord::Property;

TweenHandle Tween::Move(Transform* transform, const Vector3& to, float duration) {
    return VectorTween(P::Position, transform, to, -1, duration);
}
TweenHandle Tween::MoveX(Transform* transform, float to, float duration) {
    return AxisTween(P::Position, transform, 0, to, duration);
}
TweenHandle Tween::MoveY(Transform* transform, float to, float duration) {
    return AxisTween(P::Position, transform, 1, to, duration);
}
TweenHandle Tween::MoveZ(Transform* transform, float to, float duration) {
    return AxisTween(P::Position, transform, 2, to, duration);
}
TweenHandle Tween::LocalMove(Transform* transform, const Vector3& to, float duration) {
    return VectorTween(P::LocalPosition, transform, to, -1, duration);
}
TweenHandle Tween::LocalMoveX(Transform* transform, float to, float duration) {
    return AxisTween(P::LocalPosition, transform, 0, to, duration);
}
TweenHandle Tween::LocalMoveY(Transform* transform, float to, float duration) {
    return AxisTween(P::LocalPosition, transform, 1, to, duration);
}
TweenHandle Tween::LocalMoveZ(Transform* transform, float to, float duration) {
    return AxisTween(P::LocalPosition, transform, 2, to, duration);
}
TweenHandle Tween::Scale(Transform* transform, float to, float duration) {
    return VectorTween(P::LocalScale, transform, {to, to, to}, -1, duration);
}
TweenHandle Tween::Scale(Transform* transform, const Vector3& to, float duration) {
    return VectorTween(P::LocalScale, transform, to, -1, duration);
}

TweenHandle Tween::Rotate(Transform* transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return RotationTween(P::Rotation, transform, eulerDegrees, duration, mode);
}

TweenHandle Tween::LocalRotate(Transform* transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return RotationTween(P::LocalRotation, transform, eulerDegrees, duration, mode);
}

TweenHandle Tween::LookAt(Transform* transform, const Vector3& worldPoint, float duration, const Vector3& up) {
    if (!transform) return {};
    auto t = NewTween(P::Rotation, transform, duration);
    t->transform = transform;
    // Makes the record ignore the rotate mode and the relative setting: the goal comes from
    // lookPoint and the transform's position when the tween begins.
    t->lookAt = true;
    t->lookPoint = worldPoint;
    t->lookUp = up;
    return Start(std::move(t));
}

// The getter is called once, when the tween begins, and the setter on each update. Whatever they
// capture must live as long as the target, or until the tween ends if the target is null.
TweenHandle Tween::Color(Object* target, std::function<::Color()> get, std::function<void(::Color)> set, ::Color to,
                         float duration) {
    auto t = NewTween(P::Color, target, duration);
    t->getColor = std::move(get);
    t->setColor = std::move(set);
    t->endColor = to;
    return Start(std::move(t));
}

TweenHandle Tween::To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration) {
    auto t = NewTween(P::Float, target, duration);
    // An empty getter makes the tween start from 0. From 2 to 10, an eased progress of 0.5 sets 6;
    // as a relative tween it would set 7.
    t->getFloat = std::move(get);
    t->setFloat = std::move(set);
    t->endFloat = to;
    return Start(std::move(t));
}

int Tween::Kill(const Object* target, bool complete) { return TweenSystem::Get().Kill(target, complete); }
int Tween::Complete(const Object* target) { return TweenSystem::Get().Complete(target); }
int Tween::KillAll(bool complete) { return TweenSystem::Get().KillAll(complete); }
int Tween::CompleteAll() { return TweenSystem::Get().CompleteAll(); }
bool Tween::IsTweening(const Object* target) { return TweenSystem::Get().IsTweening(target); }
size_t Tween::ActiveCount() { return TweenSystem::Get().ActiveCount(); }
