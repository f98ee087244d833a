#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class AnimationClip;
class AnimatorStateMachine;
class Transform;

// What an animator reports about a state it plays.
struct AnimatorStateInfo {
    std::string name;          // empty when there is no such state (no machine, no fade)
    float normalizedTime = 0;  // time / clip length, counting loops (2.25: a quarter into the third)
    float length = 0;          // clip seconds
    bool loop = false;
    bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

// Plays an AnimatorStateMachine on the bones below its object. Updated once per frame by the
// AnimationSystem between the tweens and LateUpdate (so parameters set in Update, routines or
// tween actions take effect in the same frame); it gets no frame callbacks of its own.
//
// - Parameters: SetFloat/SetBool/SetTrigger only record values; the next animator update
//   tries the transitions. A trigger stays set until a transition that tests it is taken.
// - Transitions are tried when no cross-fade is running (a running fade ends first, so a
//   trigger set meanwhile fires after it). Play and CrossFade act at once, also during a fade.
// - Cross-fades blend position linearly and rotation by normalised lerp from the source state
//   (or, when a fade is interrupted, from the pose at that moment) to the destination. Bones
//   keyed only on one side blend against their pose when the fade began.
// - speed multiplies time; at speed 0 (or time scale 0) nothing moves on: the pose is held,
//   no events fire and no transitions are taken.
// - Events fire exactly once per loop when playback passes their time, in time order, also
//   when one frame spans several loops; they call GameObject::SendMessage on this object. An
//   event that switches the state (Play, CrossFade) ends the events of that update.
// - A disabled animator (or one on an inactive object) leaves the bones alone; enabling it
//   again continues where it stopped.
// - Bone paths resolve once, on the first update, via Transform::Find; a missing bone is
//   reported once and skipped. Rebind() resolves again after the skeleton changed.
class Animator : public Behaviour {
    RINGFALL_COMPONENT(Animator)
public:
    Animator();
    // Copies the machine, parameters and playback; bones are resolved afresh on the copy.
    Animator(const Animator& other);
    ~Animator() override;

    // Starts over in the machine's default state with its default parameters.
    void SetStateMachine(std::shared_ptr<const AnimatorStateMachine> machine);
    const std::shared_ptr<const AnimatorStateMachine>& stateMachine() const { return machine_; }

    // Switches to `state` at once, at a normalised time, ending any fade. Playing the current
    // state again restarts it.
    void Play(const std::string& state, float normalizedTime = 0);
    // Blends into `state` (from its normalised time) over `duration` seconds.
    void CrossFade(const std::string& state, float duration, float normalizedTime = 0);

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    float speed() const { return speed_; }
    // Playback rate; 0 freezes the pose and its events. Negative rates count as 0.
    void SetSpeed(float speed) { speed_ = speed; }

    AnimatorStateInfo GetCurrentStateInfo() const;
    // The destination of the running cross-fade (empty name when none runs).
    AnimatorStateInfo GetNextStateInfo() const;
    bool IsInTransition() const { return next_ >= 0; }
    // The clip with this name among the machine's states, or null.
    std::shared_ptr<AnimationClip> FindClip(const std::string& clipName) const;

    // Resolves the bone paths again at the next update.
    void Rebind() { bonesBound_ = false; }

    // One animator update of `deltaTime` seconds of game time (the AnimationSystem calls it).
    void Animate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Bone {
        Ref<Transform> transform;
        Vector3 sourcePosition, targetPosition, fadeStartPosition;
        Quaternion sourceRotation, targetRotation, fadeStartRotation;
        uint8_t keyed = 0;  // which of the four source/target values this update has
    };
    struct EventSpan {
        int state;
        double from, to;  // state seconds, [from, to)
    };

    // Parameters and the starting state follow the machine (cheap; done whenever it changed).
    void EnsureState();
    // Bones are resolved on first need, so a skeleton may be built after the animator.
    void EnsureBones();
    int ParameterIndex(const std::string& name, int type, const char* what) const;
    void SetParameter(const std::string& name, int type, float value, const char* what);
    void StartTransition(int state, float duration, float normalizedOffset);
    void TryTransitions();
    void SnapshotFadeStart();
    void WritePose();
    void SampleState(int state, double time, bool target);
    void FireEvents(const EventSpan& span, uint64_t generation);
    double StateLength(int state) const;
    float StateSpeed(int state) const;
    float NormalizedTime(int state, double time) const;
    AnimatorStateInfo InfoFor(int state, double time) const;

    std::shared_ptr<const AnimatorStateMachine> machine_;
    std::vector<float> parameters_;
    float speed_ = 1;

    int current_ = -1;
    double currentTime_ = 0;  // seconds in the current state, counting loops
    int next_ = -1;           // destination of the running cross-fade
    double nextTime_ = 0;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool fadeFromPose_ = false;  // the fade starts from the bones' pose, not from current_
    uint64_t generation_ = 0;    // goes up with every switch of state

    uint64_t stateRevision_ = 0;  // machine revision the parameters were sized for
    uint64_t boneRevision_ = 0;   // machine revision the bones were resolved for
    bool bonesBound_ = false;
    std::vector<Bone> bones_;
    std::vector<std::vector<int>> stateBones_;  // per state: bone index of each curve, -1 if missing
    mutable std::vector<std::string> warned_;   // parameter names already reported
    int systemSlot_ = -1;
};
