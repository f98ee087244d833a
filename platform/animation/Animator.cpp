/*
 * Plays a state machine's clips on the bones below its object. An Animate call brings states and
 * bone bindings up to date, advances the playing state and any fade, looks for a transition,
 * writes the blended pose and then sends the events that were passed. Bindings and parameters are
 * checked against the machine's revision, so a machine that grew while in use is picked up at the
 * next call. next_ is -1 unless a fade runs, and generation_ grows when playback is re-routed, so
 * that event sending can notice what a receiver did.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorStateMachine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
// Marks which of a bone's values were sampled in this pass: source is the state being played,
// target the one being faded to.
enum KeyedBits : uint8_t { kSourcePos = 1, kSourceRot = 2, kTargetPos = 4, kTargetRot = 8 };
using Type = AnimatorParameterType;
}  // namespace

Animator::Animator() { frameCallbacks_ = false; }

// Bones and their per-state index lists are not copied, since they refer to transforms below the
// original's object; parameter values and playing time carry over.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      machine_(other.machine_),
      parameters_(other.parameters_),
      speed_(other.speed_),
      current_(other.current_),
      currentTime_(other.currentTime_),
      next_(other.next_),
      nextTime_(other.nextTime_),
      fadeElapsed_(other.fadeElapsed_),
      fadeDuration_(other.fadeDuration_),
      fadeFromPose_(other.fadeFromPose_),
      stateRevision_(other.stateRevision_) {
    // A fade blends against the pose its bones had when it began, which the copy's bones never
    // had: the copy starts in the fade's destination instead.
    if (next_ >= 0) {
        current_ = next_;
        currentTime_ = nextTime_;
        next_ = -1;
    }
    fadeFromPose_ = false;
}

Animator::~Animator() = default;

void Animator::OnEnable() { AnimationSystem::Get().Register(this); }

void Animator::OnDisable() {
    if (!Engine::Exists()) return;
    // FindSystem rather than Get, which would create the system only to leave it.
    if (auto* system = Engine::Get().FindSystem<AnimationSystem>()) system->Unregister(this);
}

// Drops what was tied to the former machine: parameter values go back to defaults, states and fade
// are cleared, and bones are bound again at the next EnsureBones.
void Animator::SetStateMachine(std::shared_ptr<const AnimatorStateMachine> machine) {
    machine_ = std::move(machine);
    parameters_.clear();
    current_ = -1;
    next_ = -1;
    fadeFromPose_ = false;
    stateRevision_ = 0;
    bonesBound_ = false;
    ++generation_;
    EnsureState();
}

// ---------------------------------------------------------------------------------------------
// Binding

void Animator::EnsureState() {
    if (!machine_ || stateRevision_ == machine_->revision()) return;
    const auto& params = machine_->parameters();
    // A machine that grew keeps the values already set and gives the new parameters theirs.
    for (size_t i = parameters_.size(); i < params.size(); ++i) parameters_.push_back(params[i].defaultValue);
    const int stateCount = static_cast<int>(machine_->states().size());
    if (current_ >= stateCount) current_ = -1;
    if (next_ >= stateCount) next_ = -1;
    if (current_ < 0 && stateCount > 0) {
        current_ = std::min(machine_->defaultState(), stateCount - 1);
        currentTime_ = 0;
    }
    stateRevision_ = machine_->revision();
}

void Animator::EnsureBones() {
    EnsureState();
    if (!machine_ || (bonesBound_ && boneRevision_ == machine_->revision())) return;
    bonesBound_ = true;
    boneRevision_ = machine_->revision();
    bones_.clear();
    stateBones_.clear();
    if (!gameObject()) return;
    // Each distinct path that is found gets one Bone shared by all states, and
    // stateBones_[state][curve] holds its index. If state 0 keys "Hips" and "Hips/Spine" and state
    // 1 only "Hips/Spine", the lists are {0, 1} and {1}. A state without a clip gets an empty
    // list, which keeps the lists aligned with the state numbers.
    std::unordered_map<std::string, int> byPath;
    for (const auto& state : machine_->states()) {
        std::vector<int>& map = stateBones_.emplace_back();
        if (!state.clip) continue;
        for (const auto& curve : state.clip->curves()) {
            // A missing bone is remembered as -1, so its path is looked up and reported once per
            // binding, however many clips key it.
            auto [it, fresh] = byPath.try_emplace(curve.path, -1);
            if (fresh) {
                Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
                if (t) {
                    it->second = static_cast<int>(bones_.size());
                    bones_.push_back(Bone{});
                    bones_.back().transform = t;
                } else {
                    Log::Warning("Animator on '" + name() + "': no bone '" + curve.path + "' (clip '" +
                                 state.clip->name() + "'); its keys are skipped");
                }
            }
            map.push_back(it->second);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::ParameterIndex(const std::string& name, int type, const char* what) const {
    // A parameter of another type counts as missing. The warning is given once per name, so a call
    // repeated every frame does not flood the log.
    const int i = machine_ ? machine_->FindParameter(name) : -1;
    if (i >= 0 && static_cast<int>(machine_->parameters()[i].type) == type) return i;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warning("Animator on '" + this->name() + "' has no " + what + " parameter '" + name + "'");
    }
    return -1;
}

void Animator::SetParameter(const std::string& name, int type, float value, const char* what) {
    EnsureState();
    int i = ParameterIndex(name, type, what);
    if (i >= 0 && i < static_cast<int>(parameters_.size())) parameters_[i] = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    SetParameter(name, static_cast<int>(Type::Float), value, "float");
}

float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name, static_cast<int>(Type::Float), "float");
    // The getter does not run EnsureState, so the size check covers a parameter the machine gained
    // meanwhile: it reads 0 until the values are brought up to date.
    return i >= 0 && i < static_cast<int>(parameters_.size()) ? parameters_[i] : 0.f;
}

void Animator::SetBool(const std::string& name, bool value) {
    SetParameter(name, static_cast<int>(Type::Bool), value ? 1.f : 0.f, "bool");
}

bool Animator::GetBool(const std::string& name) const {
    int i = ParameterIndex(name, static_cast<int>(Type::Bool), "bool");
    return i >= 0 && i < static_cast<int>(parameters_.size()) && parameters_[i] != 0.f;
}

void Animator::SetTrigger(const std::string& name) {
    SetParameter(name, static_cast<int>(Type::Trigger), 1.f, "trigger");
}

void Animator::ResetTrigger(const std::string& name) {
    SetParameter(name, static_cast<int>(Type::Trigger), 0.f, "trigger");
}

bool Animator::HasParameter(const std::string& name) const { return machine_ && machine_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------------------------------------
// States

double Animator::StateLength(int state) const {
    const auto& clip = machine_->states()[state].clip;
    return clip ? clip->length() : 0.0;
}

// A negative speed counts as 0: time inside a state never runs backwards.
float Animator::StateSpeed(int state) const { return std::max(0.f, machine_->states()[state].speed); }

AnimatorStateInfo Animator::InfoFor(int state, double time) const {
    AnimatorStateInfo info;
    if (!machine_ || state < 0 || state >= static_cast<int>(machine_->states().size())) return info;
    const auto& s = machine_->states()[state];
    info.name = s.name;
    const double len = StateLength(state);
    info.length = static_cast<float>(len);
    info.loop = s.clip && s.clip->isLooping();
    info.normalizedTime = NormalizedTime(state, time);
    return info;
}

// Not wrapped for loops: 5 seconds into a 2-second clip is 2.5, the whole part counting finished
// rounds.
float Animator::NormalizedTime(int state, double time) const {
    const double len = StateLength(state);
    // A clip without length is a single pose: it is at its end from the start.
    return len > 0 ? static_cast<float>(time / len) : 1.f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoFor(current_, currentTime_); }

AnimatorStateInfo Animator::GetNextStateInfo() const { return InfoFor(next_, nextTime_); }

std::shared_ptr<AnimationClip> Animator::FindClip(const std::string& clipName) const {
    return machine_ ? machine_->FindClip(clipName) : nullptr;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    EnsureState();
    const int i = machine_ ? machine_->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on '" + name() + "' has no state '" + state + "'");
        return;
    }
    current_ = i;
    currentTime_ = std::max(0.0, normalizedTime * StateLength(i));
    next_ = -1;
    fadeFromPose_ = false;
    ++generation_;
}

void Animator::CrossFade(const std::string& state, float duration, float normalizedTime) {
    EnsureBones();  // the fade starts from the bones' present pose
    const int i = machine_ ? machine_->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on '" + name() + "' has no state '" + state + "'");
        return;
    }
    if (duration <= 0) {
        Play(state, normalizedTime);
        return;
    }
    // Interrupting a fade, or fading into the state already playing: blend from the pose as it
    // stands, since no single running state describes it.
    const bool fromPose = next_ >= 0 || i == current_;
    // A fade that is cut short leaves its destination as the current state, whose time goes on
    // although the new fade blends from the snapshot.
    if (next_ >= 0) {
        current_ = next_;
        currentTime_ = nextTime_;
    }
    StartTransition(i, duration, normalizedTime);
    // Set last because StartTransition clears the flag.
    fadeFromPose_ = fromPose;
}

void Animator::SnapshotFadeStart() {
    for (auto& b : bones_) {
        if (Transform* t = b.transform.get()) {
            b.fadeStartPosition = t->localPosition();
            b.fadeStartRotation = t->localRotation();
        }
    }
}

// With a positive duration the old state stays current and keeps advancing through the fade;
// Animate makes the new one current once fadeDuration_ has elapsed. Otherwise the switch happens
// at once.
void Animator::StartTransition(int state, float duration, float normalizedOffset) {
    ++generation_;
    const double start = std::max(0.0, static_cast<double>(normalizedOffset) * StateLength(state));
    if (duration <= 0) {
        current_ = state;
        currentTime_ = start;
        next_ = -1;
        fadeFromPose_ = false;
        return;
    }
    SnapshotFadeStart();
    next_ = state;
    nextTime_ = start;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeFromPose_ = false;
}

// Transitions from any state are tried before those of the current state, and in each list the
// first that fits wins, so list order is priority.
void Animator::TryTransitions() {
    const float normalized = NormalizedTime(current_, currentTime_);
    auto fits = [&](const AnimatorStateMachine::Transition& t) {
        if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) return false;
        // Normalized time is not wrapped, so on a looping clip an exit time of 0.9 is also met at
        // 1.2, in the second round. A negative exit time sets no such limit.
        if (t.exitTime >= 0 && normalized < t.exitTime) return false;
        for (const auto& c : t.conditions) {
            const float v = parameters_[c.parameter];
            switch (c.mode) {
                case AnimatorConditionMode::Greater:
                    if (!(v > c.threshold)) return false;
                    break;
                case AnimatorConditionMode::Less:
                    if (!(v < c.threshold)) return false;
                    break;
                case AnimatorConditionMode::True:
                case AnimatorConditionMode::Trigger:
                    if (v == 0.f) return false;
                    break;
                case AnimatorConditionMode::False:
                    if (v != 0.f) return false;
                    break;
            }
        }
        return true;
    };
    const AnimatorStateMachine::Transition* taken = nullptr;
    for (const auto& t : machine_->anyStateTransitions())
        if (fits(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const auto& t : machine_->TransitionsFrom(current_))
            if (fits(t)) {
                taken = &t;
                break;
            }
    if (!taken) return;
    // Only the triggers of the transition taken are used up; others stay set for a later one.
    for (const auto& c : taken->conditions)
        if (c.mode == AnimatorConditionMode::Trigger) parameters_[c.parameter] = 0.f;
    StartTransition(taken->to, taken->duration, taken->offset);
}

// ---------------------------------------------------------------------------------------------
// Update

void Animator::Animate(float deltaTime) {
    EnsureBones();
    if (!machine_ || current_ < 0) return;
    // Event receivers may replace the machine; the one being played stays alive until done.
    const std::shared_ptr<const AnimatorStateMachine> playing = machine_;
    double step = static_cast<double>(deltaTime) * speed_;
    if (!(step > 0)) step = 0;  // also catches NaN

    // The stretches of time played in this update, at most one for the current state and one for
    // the fade's destination. They are kept aside because current_, next_ and their times may
    // change before the events go out.
    EventSpan spans[2];
    int spanCount = 0;
    if (step > 0) {
        const double advance = step * StateSpeed(current_);
        // In a fade from a snapshot the current state is not shown, so its events are left out.
        if (!fadeFromPose_) spans[spanCount++] = {current_, currentTime_, currentTime_ + advance};
        currentTime_ += advance;
        if (next_ >= 0) {
            const double nextAdvance = step * StateSpeed(next_);
            spans[spanCount++] = {next_, nextTime_, nextTime_ + nextAdvance};
            nextTime_ += nextAdvance;
            // Fade time scales with the animator's speed but not with a state's: at speed_ 2 a
            // 0.5-second fade takes 0.25 seconds.
            fadeElapsed_ += static_cast<float>(step);
            if (fadeElapsed_ >= fadeDuration_) {
                current_ = next_;
                currentTime_ = nextTime_;
                next_ = -1;
                fadeFromPose_ = false;
            }
        }
        // No transition is tried during a fade, so a trigger set then waits; the update that ends
        // the fade already tries again.
        if (next_ < 0) TryTransitions();
    }
    // Written before the events, so receivers find the bones in this update's pose. A fade just
    // started here has weight 0 and still shows the state it leaves.
    WritePose();
    // Read after TryTransitions, so that a transition just taken does not cut off the events of
    // the time already played; a change made by a receiver does.
    const uint64_t generation = generation_;
    for (int i = 0; i < spanCount; ++i) {
        FireEvents(spans[i], generation);
        if (generation_ != generation || !isActiveAndEnabled()) break;
    }
}

void Animator::SampleState(int state, double time, bool target) {
    const auto& clip = machine_->states()[state].clip;
    if (!clip) return;
    const float t = clip->LocalTime(time);
    const auto& curves = clip->curves();
    const auto& map = stateBones_[state];
    for (size_t c = 0; c < curves.size(); ++c) {
        const int bi = map[c];
        if (bi < 0) continue;
        Bone& b = bones_[bi];
        const auto& curve = curves[c];
        if (!curve.positions.empty()) {
            (target ? b.targetPosition : b.sourcePosition) = AnimationClip::SamplePosition(curve, t);
            b.keyed |= target ? kTargetPos : kSourcePos;
        }
        if (!curve.rotations.empty()) {
            (target ? b.targetRotation : b.sourceRotation) = AnimationClip::SampleRotation(curve, t);
            b.keyed |= target ? kTargetRot : kSourceRot;
        }
    }
}

void Animator::WritePose() {
    for (auto& b : bones_) b.keyed = 0;
    if (!fadeFromPose_) SampleState(current_, currentTime_, false);
    const bool fading = next_ >= 0;
    if (fading) SampleState(next_, nextTime_, true);
    // 0.1 seconds into a 0.25-second fade gives 0.4.
    const float w = fading && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 0.f;
    for (auto& b : bones_) {
        Transform* t = b.transform.get();
        if (!t) continue;  // destroyed since it was bound
        if (!fading) {
            // A bone the state does not key is left alone, so it keeps its last pose.
            if (b.keyed & kSourcePos) t->SetLocalPosition(b.sourcePosition);
            if (b.keyed & kSourceRot) t->SetLocalRotation(b.sourceRotation);
            continue;
        }
        // A side that does not key a value holds the pose the fade started from.
        if ((b.keyed & (kSourcePos | kTargetPos)) || fadeFromPose_) {
            // In a fade from a snapshot no source bit is set, so a is the start pose, and a bone
            // that neither side keys blends from that pose to itself.
            Vector3 a = (b.keyed & kSourcePos) ? b.sourcePosition : b.fadeStartPosition;
            Vector3 z = (b.keyed & kTargetPos) ? b.targetPosition : b.fadeStartPosition;
            t->SetLocalPosition(Vector3::LerpUnclamped(a, z, w));
        }
        if ((b.keyed & (kSourceRot | kTargetRot)) || fadeFromPose_) {
            Quaternion a = (b.keyed & kSourceRot) ? b.sourceRotation : b.fadeStartRotation;
            Quaternion z = (b.keyed & kTargetRot) ? b.targetRotation : b.fadeStartRotation;
            t->SetLocalRotation(Quaternion::Lerp(a, z, w));
        }
    }
}

// Sends the events in the half-open span [from, to), so one exactly on the border between two
// updates is sent once, by the later.
void Animator::FireEvents(const EventSpan& span, uint64_t generation) {
    const std::shared_ptr<AnimationClip> clip = machine_->states()[span.state].clip;
    if (!clip || clip->events().empty() || !(span.to > span.from)) return;
    const auto& events = clip->events();
    const double len = clip->length();
    auto fire = [&](const AnimationClip::Event& e) {
        // The receivers may destroy, disable or re-route this animator; the caller checks.
        gameObject()->SendMessage(e.function);
        return generation_ == generation && isActiveAndEnabled();
    };
    // A loop far shorter than a frame would pass its events thousands of times per update; such
    // a clip counts as a single pose.
    constexpr double kMinLoopLength = 1e-4;
    // Playing time runs on past the end of a clip that does not loop, so an event at its last
    // instant is still passed.
    if (!clip->isLooping() || len < kMinLoopLength) {
        for (const auto& e : events)
            if (span.from <= e.time && e.time < span.to && !fire(e)) return;
        return;
    }
    // With len 1 and a span from 0.9 to 2.1, rounds 0 to 2 are checked: an event at 0.5 is sent
    // once, at 1.5, and one at 0 twice, at 1 and 2.
    const int64_t firstLoop = static_cast<int64_t>(std::floor(span.from / len));
    const int64_t lastLoop = static_cast<int64_t>(std::floor(span.to / len));
    for (int64_t k = firstLoop; k <= lastLoop; ++k) {
        const double base = static_cast<double>(k) * len;
        for (const auto& e : events) {
            const double at = base + e.time;
            if (at >= span.from && at < span.to && !fire(e)) return;
        }
    }
}
