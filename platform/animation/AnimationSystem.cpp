/*
 * Keeps a list of animators in which each one remembers its own slot, so joining and leaving need
 * no search. During Animate a leaver only blanks its slot, and Compact closes the gaps and
 * renumbers the rest once the walk is over.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

AnimationSystem& AnimationSystem::Get() { return Engine::Get().GetOrCreateSystem<AnimationSystem>(); }

void AnimationSystem::Register(Animator* animator) {
    if (animator->systemSlot_ >= 0) return;
    animator->systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(animator);
    ++count_;
}

void AnimationSystem::Unregister(Animator* animator) {
    const int slot = animator->systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(animators_.size()) || animators_[slot] != animator) return;
    // Leaving mid-phase (an event disabled an animator) only clears the slot; the list is
    // compacted once nobody walks it.
    animators_[slot] = nullptr;
    animator->systemSlot_ = -1;
    --count_;
    if (!animating_) Compact();
}

void AnimationSystem::Compact() {
    if (count_ == animators_.size()) return;
    size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = static_cast<int>(w);
        animators_[w++] = a;
    }
    animators_.resize(w);
}

void AnimationSystem::Animate() {
    const float dt = Time::deltaTime();
    animating_ = true;
    // The walk uses indexes, not iterators, because an animator joining during it may reallocate
    // the vector; n leaves such newcomers for the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Animate(dt);
    animating_ = false;
    Compact();
}
