#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

class TweenRecord;

// Weak handle to a tween, returned by every Tween factory, used to configure it by chaining:
//
//     Tween::Move(camera, goal, 3.f).SetDelay(1.f).SetEase(Ease::Linear).OnComplete([] { … });
//
// Settings are read when the tween starts (its first update after the delay), so they belong
// right after creation. Once the tween has ended, been killed or lost its target, every call
// is harmless and does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenRecord> record) : record_(std::move(record)) {}

    // Seconds (on the tween's own clock) before it reads its start value and begins.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // `overshoot` and `period` as in Easing::Evaluate (Back overshoot, or flash count and decay).
    TweenHandle& SetEase(Ease ease, float overshoot, float period = 0.f);
    // `loops` in all (1: play once); -1 (any negative) loops for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on the real clock, so they move while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // The end value becomes an offset added to the start value (rotations: Euler angles added
    // about the start rotation's own axes).
    TweenHandle& SetRelative(bool relative = true);
    // Runs once when the last loop ends (or on Complete); not when the tween is killed.
    TweenHandle& OnComplete(std::function<void()> action);
    // Runs after every update in which the tween applied a value.
    TweenHandle& OnUpdate(std::function<void()> action);

    // Stops the tween where it is, without its completion action (unless `complete`).
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion action; tweens looping for ever are left alone.
    void Complete();
    // Not ended, not killed and its target still exists.
    bool IsActive() const;
    // Seconds since the delay ended, all loops together (0 before).
    float Elapsed() const;

private:
    TweenRecord* Live() const;
    std::weak_ptr<TweenRecord> record_;
};
