#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"

class Animator;

// Updates every enabled Animator on an active object once per frame, in the frame's animation
// phase: after Update, routines and tweens, before LateUpdate. Animators join when enabled and
// leave when disabled; one enabled during the phase is first updated in the next frame.
class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The running engine's animation system (made on first use).
    static AnimationSystem& Get();

    void Animate() override;

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    size_t AnimatorCount() const { return count_; }

private:
    void Compact();

    std::vector<Animator*> animators_;  // null where one left; compacted after the phase
    size_t count_ = 0;
    bool animating_ = false;
};
