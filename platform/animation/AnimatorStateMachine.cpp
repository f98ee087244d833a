/*
 * Builds the tables an animator plays from, turning the names content passes in into vector
 * indices as each item is added. Both kinds of transition go through Add, which looks up the
 * target state and declares any parameter its conditions name, so states must be added before the
 * transitions that mention them. Input that does not fit is logged and dropped, leaving the rest
 * of the machine usable. Each accepted change raises revision_.
 */
#include "platform/animation/AnimatorStateMachine.h"

#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "float";
}

AnimatorParameterType TypeFor(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return AnimatorParameterType::Float;
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::False:
            return AnimatorParameterType::Bool;
        case AnimatorConditionMode::Trigger:
            return AnimatorParameterType::Trigger;
    }
    return AnimatorParameterType::Float;
}
}  // namespace

void AnimatorStateMachine::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, float speed) {
    if (FindState(name) >= 0) {
        Log::Warning("Animator state '" + name + "' is declared twice; the second is ignored");
        return;
    }
    states_.push_back(State{name, std::move(clip), speed});
    // Keeps fromState_ the same length as states_, so one index works in both even for a state
    // that nothing leaves.
    fromState_.emplace_back();
    ++revision_;
}

void AnimatorStateMachine::SetDefaultState(const std::string& name) {
    int i = FindState(name);
    if (i < 0) {
        Log::Warning("No animator state '" + name + "' to make the default");
        return;
    }
    // Kept as an index, which stays right because states are only ever appended.
    defaultState_ = i;
    ++revision_;
}

// Returns the parameter's index, or -1 if the name is already taken by another type. setDefault
// tells explicit declarations from those implied by a condition: AddFloat with 2 sets the default
// to 2 even after a condition created the parameter with 0, while a condition added later leaves
// the 2 alone.
int AnimatorStateMachine::DeclareParameter(const std::string& name, AnimatorParameterType type, float defaultValue,
                                           bool setDefault) {
    int i = FindParameter(name);
    if (i >= 0) {
        if (parameters_[i].type != type) {
            Log::Warning("Animator parameter '" + name + "' is a " + TypeName(parameters_[i].type) + ", not a " +
                         TypeName(type));
            return -1;
        }
        if (setDefault) parameters_[i].defaultValue = defaultValue;
        ++revision_;
        return i;
    }
    parameters_.push_back(Parameter{name, type, defaultValue});
    ++revision_;
    return static_cast<int>(parameters_.size()) - 1;
}

void AnimatorStateMachine::AddFloat(const std::string& name, float defaultValue) {
    DeclareParameter(name, AnimatorParameterType::Float, defaultValue, true);
}

void AnimatorStateMachine::AddBool(const std::string& name, bool defaultValue) {
    DeclareParameter(name, AnimatorParameterType::Bool, defaultValue ? 1.f : 0.f, true);
}

void AnimatorStateMachine::AddTrigger(const std::string& name) {
    DeclareParameter(name, AnimatorParameterType::Trigger, 0.f, true);
}

// `from` is a state index, or -1 to file the transition under any state. Nothing is stored until
// every condition has been resolved.
void AnimatorStateMachine::Add(int from, const std::string& to, const AnimatorTransition& transition) {
    int target = FindState(to);
    if (target < 0) {
        Log::Warning("Animator transition to unknown state '" + to + "' left out");
        return;
    }
    Transition t{
        from, target, {}, transition.exitTime, transition.duration, transition.offset, transition.canTransitionToSelf};
    for (const auto& c : transition.conditions) {
        // A parameter first named here starts at 0: a zero float, a false bool or an unset
        // trigger. It stays declared even if a later condition causes the transition to be
        // dropped.
        int p = DeclareParameter(c.parameter, TypeFor(c.mode), 0.f, false);
        if (p < 0) {
            Log::Warning("Animator transition to '" + to + "' left out: its condition on '" + c.parameter +
                         "' does not fit the parameter");
            // Dropping only the bad condition would let the transition fire more readily than
            // asked, since all conditions must hold.
            return;
        }
        t.conditions.push_back(ResolvedCondition{p, c.mode, c.threshold});
    }
    (from < 0 ? anyState_ : fromState_[from]).push_back(std::move(t));
    ++revision_;
}

void AnimatorStateMachine::AddTransition(const std::string& from, const std::string& to,
                                         const AnimatorTransition& transition) {
    int source = FindState(from);
    if (source < 0) {
        Log::Warning("Animator transition from unknown state '" + from + "' left out");
        return;
    }
    Add(source, to, transition);
}

void AnimatorStateMachine::AddAnyStateTransition(const std::string& to, const AnimatorTransition& transition) {
    Add(-1, to, transition);
}

// A linear search; AddState refuses duplicate names, so at most one state can match.
int AnimatorStateMachine::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorStateMachine::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Several states may use clips of the same name; the state added first wins, and states without a
// clip are passed over.
std::shared_ptr<AnimationClip> AnimatorStateMachine::FindClip(const std::string& clipName) const {
    for (const auto& s : states_)
        if (s.clip && s.clip->name() == clipName) return s.clip;
    return nullptr;
}
