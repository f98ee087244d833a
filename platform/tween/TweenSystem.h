#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

class Object;
class TweenRecord;

// Runs every tween of the engine in the frame's tween phase (after Update and routines, before
// the animators and LateUpdate). Tweens update in the order they were made, so when two drive
// the same value the newer one wins.
//
// Timing: a tween's clock starts in the frame it is made; the tween phase of that frame counts
// no time for it (it only reads its start value, if it has no delay), so a tween of d seconds
// made next to a WaitForSeconds(d) ends in the same frame as the wait. Tweens made during the
// tween phase (in an update or completion action) join at the next frame's phase.
// Game-time tweens advance by Time::deltaTime (nothing at time scale 0), unscaled ones by
// Time::unscaledDeltaTime. A tween whose target has been destroyed is dropped without actions.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The running engine's tween system (made on first use).
    static TweenSystem& Get();

    void Tweens() override;

    // Takes a new tween; it runs from this frame's (or, inside the tween phase, the next
    // frame's) phase on.
    void Add(std::shared_ptr<TweenRecord> tween);

    // Kill and Complete act on the tweens of `target` (the transform for transform tweens; a
    // game object also stands for its transform) and return how many they stopped. Tweens
    // made by the completion actions they run are not touched.
    int Kill(const Object* target, bool complete);
    int Complete(const Object* target);
    int KillAll(bool complete);
    int CompleteAll();
    bool IsTweening(const Object* target) const;
    // Live tweens (finished and killed ones leave at the next update).
    size_t ActiveCount() const;

private:
    template <class F>
    int ForEachLive(const Object* target, bool anyTarget, F&& f);

    std::vector<std::shared_ptr<TweenRecord>> active_;
    std::vector<std::shared_ptr<TweenRecord>> pending_;  // made since the last phase began
};
