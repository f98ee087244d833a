/*
 * Steps the tweens once a frame and finishes or stops them on request. A new tween waits in
 * pending_ until the next tween phase moves it to active_, where Advance drives it. Kill and
 * complete requests walk both lists through one shared visitor and leave the records in place;
 * dead ones are dropped from active_ when a phase ends. This split lets actions make or kill
 * tweens while a list is being walked.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenRecord.h"

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() { return Engine::Get().GetOrCreateSystem<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<TweenRecord> tween) {
    tween->createdFrame = Time::frameCount();
    pending_.push_back(std::move(tween));
}

void TweenSystem::Tweens() {
    if (!pending_.empty()) {
        active_.insert(active_.end(), std::make_move_iterator(pending_.begin()),
                       std::make_move_iterator(pending_.end()));
        pending_.clear();
    }
    const uint64_t frame = Time::frameCount();
    const double scaledStep = Time::deltaTime();
    const double unscaledStep = Time::unscaledDeltaTime();
    // Actions run below only append to pending_, so active_ keeps its elements during the loop.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord* t = active_[i].get();
        if (t->dead) continue;
        if (!t->TargetAlive()) {
            t->dead = true;
            continue;
        }
        // A tween added in frame 10 before the phase gets step 0 in that phase. One added by an
        // action inside the phase is also stamped 10, but first gets here in frame 11 and so
        // receives the full step.
        const double step = t->createdFrame == frame ? 0.0 : (t->unscaled ? unscaledStep : scaledStep);
        t->Advance(step);
    }
    // Removal waits until the loop is over, so its indices stay valid, and it keeps the order of
    // the rest, on which the newer-wins rule depends.
    std::erase_if(active_, [](const std::shared_ptr<TweenRecord>& t) { return t->dead; });
}

namespace {
// The object itself and, for a game object, its transform: "the tweens of this object" then
// also finds its transform tweens, a slip that would otherwise silently do nothing.
struct TargetMatch {
    const Object* target;
    const Object* transform;
    explicit TargetMatch(const Object* t) : target(t), transform(nullptr) {
        if (auto* go = dynamic_cast<const GameObject*>(t)) transform = go->transform();
    }
    bool operator()(const Object* o) const { return o && (o == target || o == transform); }
};
}  // namespace

// Calls f on each matching live tween and returns how often f said true. Liveness is tested at the
// visit, so a tween killed by an earlier one's action is skipped.
template <class F>
int TweenSystem::ForEachLive(const Object* target, bool anyTarget, F&& f) {
    const TargetMatch matches(target);
    // Only the tweens that exist now: actions may add more (to pending_) while this runs.
    const size_t nActive = active_.size();
    const size_t nPending = pending_.size();
    int count = 0;
    auto visit = [&](std::vector<std::shared_ptr<TweenRecord>>& list, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<TweenRecord> t = list[i];  // survives whatever its actions do
            if (!t->IsActive()) continue;
            if (!anyTarget && !matches(t->target)) continue;
            if (f(*t)) ++count;
        }
    };
    visit(active_, nActive);
    visit(pending_, nPending);
    return count;
}

// Complete leaves an endless tween running, so Kill follows in either case and each visited tween
// counts.
int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachLive(target, false, [complete](TweenRecord& t) {
        if (complete) t.Complete();
        t.Kill();
        return true;
    });
}

// Endless tweens are not counted, as Complete returns false for them.
int TweenSystem::Complete(const Object* target) {
    if (!target) return 0;
    return ForEachLive(target, false, [](TweenRecord& t) { return t.Complete(); });
}

int TweenSystem::KillAll(bool complete) {
    return ForEachLive(nullptr, true, [complete](TweenRecord& t) {
        if (complete) t.Complete();
        t.Kill();
        return true;
    });
}

int TweenSystem::CompleteAll() {
    return ForEachLive(nullptr, true, [](TweenRecord& t) { return t.Complete(); });
}

bool TweenSystem::IsTweening(const Object* target) const {
    const TargetMatch matches(target);
    auto match = [&](const std::shared_ptr<TweenRecord>& t) { return matches(t->target) && t->IsActive(); };
    return target &&
           (std::any_of(active_.begin(), active_.end(), match) || std::any_of(pending_.begin(), pending_.end(), match));
}

size_t TweenSystem::ActiveCount() const {
    // Dead records may still sit in either list, so the list sizes would count too many.
    auto live = [](const std::shared_ptr<TweenRecord>& t) { return t->IsActive(); };
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), live) +
                               std::count_if(pending_.begin(), pending_.end(), live));
}
