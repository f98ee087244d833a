/*
 * Forwards settings and commands to a tween record through a weak pointer. Setters go through one
 * liveness check and return the handle either way, so a chain works on an empty handle or an ended
 * tween.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenRecord.h"

// The pointer does not own the record, so use it at once and never store it.
TweenRecord* TweenHandle::Live() const {
    auto r = record_.lock();
    return r && r->IsActive() ? r.get() : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative values and NaN become 0.
    if (TweenRecord* r = Live()) r->delay = seconds > 0 ? seconds : 0.f;
    return *this;
}

// Also resets overshoot and period, replacing values set earlier.
TweenHandle& TweenHandle::SetEase(Ease ease) { return SetEase(ease, Easing::DefaultOvershoot(ease), 0.f); }

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) {
    if (TweenRecord* r = Live()) {
        r->ease = ease;
        r->overshoot = overshoot;
        r->period = period;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Live()) {
        // Zero is kept here and played as one loop.
        r->loops = loops < 0 ? -1 : loops;
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenRecord* r = Live()) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* r = Live()) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (TweenRecord* r = Live()) r->onComplete = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> action) {
    if (TweenRecord* r = Live()) r->onUpdate = std::move(action);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // Keep the record alive through its completion action, whatever that action does.
    auto r = record_.lock();
    if (!r || !r->IsActive()) return;
    // Does nothing for an endless tween, which the next call then simply stops.
    if (complete) r->Complete();
    r->Kill();
}

void TweenHandle::Complete() {
    auto r = record_.lock();
    if (r && r->IsActive()) r->Complete();
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

float TweenHandle::Elapsed() const {
    auto r = record_.lock();
    // Needs only the record to exist, not to be active.
    return r ? static_cast<float>(r->Elapsed()) : 0.f;
}
