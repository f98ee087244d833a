#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

class Object;
class Transform;

// One running tween: what it drives, its settings and its progress. Made by Tween, owned by the
// TweenSystem, configured through a TweenHandle. Plain data plus the stepping logic, so that the
// system's update is a tight loop without virtual calls.
class TweenRecord {
public:
    enum class Property { Position, LocalPosition, LocalScale, Rotation, LocalRotation, Float, Color };

    // --- What is tweened -----------------------------------------------------------------
    Property property = Property::Position;
    int axis = -1;  // -1: the whole vector; 0, 1, 2: only x, y or z of it
    // The target the tween lives and dies with (the transform for transform tweens). A tween
    // without a target runs until it ends or is killed.
    Object* target = nullptr;
    std::weak_ptr<Object> targetLife;
    Transform* transform = nullptr;

    Vector3 endVector;  // position / scale target, or the offset when relative
    Vector3 endEuler;   // rotation target (Fast) or the angles to add (Add modes), degrees
    RotateMode rotateMode = RotateMode::Fast;
    bool lookAt = false;  // rotation target = looking from the position at lookPoint
    Vector3 lookPoint;
    Vector3 lookUp = Vector3::up();
    float endFloat = 0;
    ::Color endColor;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<::Color()> getColor;
    std::function<void(::Color)> setColor;

    // --- Settings (read when the tween starts, so set them right after creating it) ----------
    float duration = 0;  // seconds per loop; 0 or less jumps to the end
    float delay = 0;     // seconds before the start value is read, once, not per loop
    Ease ease = Ease::OutQuad;
    float overshoot = 1;  // see Easing::Evaluate
    float period = 0;
    int loops = 1;  // loops in all; negative: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;  // runs on unscaled time, so also while the time scale is 0
    bool relative = false;  // the end value is an offset from the start value
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // --- Progress ---------------------------------------------------------------------------
    uint64_t createdFrame = 0;
    bool started = false;  // start value read (the delay has passed)
    bool dead = false;     // finished, killed or its target is gone; removed at the next update

    bool TargetAlive() const;
    bool IsActive() const { return !dead && TargetAlive(); }
    // Seconds of its clock since the delay ended (all loops together).
    double Elapsed() const { return elapsed_; }

    // Moves the tween `dt` seconds on (its own clock: scaled or unscaled). The first call after
    // the delay reads the start value. Runs the update action after applying the value and the
    // completion action when the last loop ends.
    void Advance(double dt);
    // Jumps to the end of the last loop and runs the completion action. Tweens that loop for
    // ever have no end and are left running. Returns true if it completed the tween.
    bool Complete();
    void Kill() { dead = true; }

private:
    void Begin();
    void Evaluate(bool toEnd);
    void Apply(float eased);
    void Rebase(int64_t loopCount);
    Quaternion RotationAt(float eased) const;
    Vector3 ReadVector() const;
    void WriteVector(const Vector3& v) const;
    Quaternion ReadRotation() const;
    void WriteRotation(const Quaternion& q) const;
    void RunUpdateAction();

    double delayElapsed_ = 0;
    double elapsed_ = 0;
    int64_t rebasedLoops_ = 0;
    Vector3 startVector_, changeVector_;
    Quaternion startRotation_;
    Vector3 rotationAxis_;     // unit axis and angle (degrees): Fast from start to target, or
    float rotationAngle_ = 0;  // the one axis of an Add rotation about a single axis
    bool singleAxis_ = false;
    float startFloat_ = 0, changeFloat_ = 0;
    ::Color startColor_, changeColor_;
};
