#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace {
// Frame lengths are floats summed in doubles: three frames of 0.1f fall short of 0.3f by a few
// 1e-9 s. Times this close to a boundary count as having reached it, so a 0.3 s tween at 0.1 s
// frames ends on the third frame as one would expect.
constexpr double kTimeTolerance = 1e-6;
// Loops shorter than this (far below a frame) are taken as instant, which also keeps the loop
// count of an endless tween in range.
constexpr float kMinDuration = 1e-4f;
}  // namespace

bool TweenRecord::TargetAlive() const {
    if (!target) return true;
    return !targetLife.expired() && !target->IsReleased();
}

void TweenRecord::Advance(double dt) {
    if (dead) return;
    if (!started) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeTolerance < delay) return;
        elapsed_ = std::max(0.0, delayElapsed_ - delay);
        Begin();
    } else {
        elapsed_ += dt;
    }
    Evaluate(false);
}

bool TweenRecord::Complete() {
    if (dead || loops < 0 || !TargetAlive()) return false;
    if (!started) Begin();
    Evaluate(true);
    return true;
}

Vector3 TweenRecord::ReadVector() const {
    switch (property) {
        case Property::Position:
            return transform->position();
        case Property::LocalPosition:
            return transform->localPosition();
        case Property::LocalScale:
            return transform->localScale();
        default:
            return {};
    }
}

void TweenRecord::WriteVector(const Vector3& v) const {
    switch (property) {
        case Property::Position:
            transform->SetPosition(v);
            break;
        case Property::LocalPosition:
            transform->SetLocalPosition(v);
            break;
        case Property::LocalScale:
            transform->SetLocalScale(v);
            break;
        default:
            break;
    }
}

Quaternion TweenRecord::ReadRotation() const {
    return property == Property::Rotation ? transform->rotation() : transform->localRotation();
}

void TweenRecord::WriteRotation(const Quaternion& q) const {
    if (property == Property::Rotation)
        transform->SetRotation(q);
    else
        transform->SetLocalRotation(q);
}

void TweenRecord::Begin() {
    started = true;
    switch (property) {
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale: {
            startVector_ = ReadVector();
            Vector3 change = relative ? endVector : endVector - startVector_;
            if (axis >= 0) {
                Vector3 only;
                only[axis] = change[axis];
                change = only;
            }
            changeVector_ = change;
            break;
        }
        case Property::Rotation:
        case Property::LocalRotation: {
            startRotation_ = ReadRotation();
            if (lookAt || rotateMode == RotateMode::Fast) {
                Quaternion goal;
                if (lookAt)
                    goal = Quaternion::LookRotation(lookPoint - transform->position(), lookUp);
                else
                    goal = relative ? startRotation_ * Quaternion::Euler(endEuler) : Quaternion::Euler(endEuler);
                // The turn from start to goal, taken the short way (w >= 0 means at most 180°).
                Quaternion d = (goal * Quaternion::Inverse(startRotation_)).normalized();
                if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
                float w = Mathf::Clamp(d.w, -1.f, 1.f);
                float sinHalf = std::sqrt(std::fmax(0.f, 1.f - w * w));
                rotationAngle_ = 2.f * std::acos(w) * Mathf::Rad2Deg;
                rotationAxis_ = sinHalf > 1e-6f ? Vector3{d.x, d.y, d.z}.normalized() : Vector3::up();
                if (sinHalf <= 1e-6f) rotationAngle_ = 0;
            } else {
                // Adding about one axis (the usual endless spin) is a single turn: cheaper than
                // composing three, and exact for any angle.
                int axes = 0, last = 0;
                for (int i = 0; i < 3; ++i)
                    if (endEuler[i] != 0) ++axes, last = i;
                singleAxis_ = axes <= 1;
                if (singleAxis_) {
                    rotationAxis_ = {};
                    rotationAxis_[last] = 1;
                    rotationAngle_ = endEuler[last];
                }
            }
            break;
        }
        case Property::Float:
            startFloat_ = getFloat ? getFloat() : 0.f;
            changeFloat_ = relative ? endFloat : endFloat - startFloat_;
            break;
        case Property::Color:
            startColor_ = getColor ? getColor() : ::Color();
            changeColor_ = relative ? endColor : endColor - startColor_;
            break;
    }
}

namespace {
// Rotation of angleDeg about a unit axis.
Quaternion Turn(float angleDeg, const Vector3& unitAxis) {
    const float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(h)};
}
}  // namespace

Quaternion TweenRecord::RotationAt(float eased) const {
    if (lookAt || rotateMode == RotateMode::Fast) return Turn(rotationAngle_ * eased, rotationAxis_) * startRotation_;
    Quaternion add = singleAxis_ ? Turn(rotationAngle_ * eased, rotationAxis_) : Quaternion::Euler(endEuler * eased);
    return rotateMode == RotateMode::LocalAxisAdd ? startRotation_ * add : add * startRotation_;
}

// Incremental loops: the next loop starts where the last ended, with the same change.
void TweenRecord::Rebase(int64_t loopCount) {
    const float n = static_cast<float>(loopCount);
    switch (property) {
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale:
            startVector_ += changeVector_ * n;
            break;
        case Property::Rotation:
        case Property::LocalRotation:
            for (int64_t i = 0; i < loopCount; ++i) startRotation_ = RotationAt(1.f).normalized();
            break;
        case Property::Float:
            startFloat_ += changeFloat_ * n;
            break;
        case Property::Color:
            startColor_ = startColor_ + changeColor_ * n;
            break;
    }
}

void TweenRecord::Apply(float eased) {
    switch (property) {
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale: {
            Vector3 v = startVector_ + changeVector_ * eased;
            if (axis >= 0) {
                // Only the one axis belongs to this tween; the others may be moved by anyone.
                Vector3 current = ReadVector();
                current[axis] = v[axis];
                v = current;
            }
            WriteVector(v);
            break;
        }
        case Property::Rotation:
        case Property::LocalRotation:
            WriteRotation(RotationAt(eased));
            break;
        case Property::Float:
            if (setFloat) setFloat(startFloat_ + changeFloat_ * eased);
            break;
        case Property::Color:
            if (setColor) setColor(startColor_ + changeColor_ * eased);
            break;
    }
}

void TweenRecord::RunUpdateAction() {
    if (!onUpdate) return;
    // The action may replace itself; the running one must stay alive until it returns.
    std::function<void()> action;
    action.swap(onUpdate);
    action();
    if (!onUpdate) onUpdate.swap(action);
}

void TweenRecord::Evaluate(bool toEnd) {
    const int64_t totalLoops = loops == 0 ? 1 : loops;  // 0 is taken as one loop
    int64_t loop = 0;
    double u = 1;
    bool finished = false;
    if (toEnd) {
        loop = totalLoops - 1;
        finished = true;
    } else if (!(duration >= kMinDuration)) {  // also NaN
        finished = totalLoops > 0;
        loop = finished ? totalLoops - 1 : 0;
    } else {
        double progress = (elapsed_ + kTimeTolerance) / duration;
        loop = static_cast<int64_t>(std::floor(progress));
        if (totalLoops > 0 && loop >= totalLoops) {
            loop = totalLoops - 1;
            finished = true;
        } else {
            u = std::min(1.0, std::max(0.0, elapsed_ / duration - static_cast<double>(loop)));
        }
    }
    if (loopType == LoopType::Incremental && loop > rebasedLoops_) {
        Rebase(loop - rebasedLoops_);
        rebasedLoops_ = loop;
    }
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float t = static_cast<float>(backward ? 1.0 - u : u);
    Apply(Easing::Evaluate(ease, t, overshoot, period));
    RunUpdateAction();
    if (dead || !finished) return;  // the update action may have killed it
    dead = true;
    if (onComplete) {
        std::function<void()> action = std::move(onComplete);
        onComplete = nullptr;
        action();
    }
}
