#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnimationClip;

enum class AnimatorParameterType { Float, Bool, Trigger };

// A test on one parameter. Greater/Less compare a float with the threshold; True/False read a
// bool; Trigger needs the trigger set and consumes it when the transition is taken.
enum class AnimatorConditionMode { Greater, Less, True, False, Trigger };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0;  // Greater / Less only
};

// How a transition fires and blends. Every condition must hold; with an exit time the source
// state must also have played that far (normalised time, counting loops: 1 = the end of the
// first play of a clip that does not loop).
struct AnimatorTransition {
    std::vector<AnimatorCondition> conditions = {};
    float exitTime = -1;  // < 0: no exit time
    float duration = 0;   // cross-fade, seconds of animator time; 0 switches at once
    float offset = 0;     // normalised time at which the destination starts
    // Transitions from any state only: whether it may restart the state it leads to. Off by
    // default, so a transition on a bool does not restart its state every frame.
    bool canTransitionToSelf = false;
};

// The states, parameters and transitions of a kind of character, built once by content and
// shared by every Animator that plays it (the Animators keep their own parameter values and
// playback). Names are the ones the game passes to Play, SetFloat, SetTrigger and so on.
// Parameters named by conditions are declared with the type the condition needs if they were
// not declared before.
class AnimatorStateMachine {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be null: a state that poses nothing
        float speed = 1;                      // multiplies the animator's speed; negative counts as 0
    };
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float defaultValue;  // bools and triggers: 0 or 1
    };
    struct ResolvedCondition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: from any state
        int to;
        std::vector<ResolvedCondition> conditions;
        float exitTime, duration, offset;
        bool canTransitionToSelf;
    };

    // The first state added is the default state, entered when an animator starts.
    void AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    void SetDefaultState(const std::string& name);
    void AddFloat(const std::string& name, float defaultValue = 0);
    void AddBool(const std::string& name, bool defaultValue = false);
    void AddTrigger(const std::string& name);
    // Transitions are tried in the order added, those from any state before those of the
    // current state; the first that can fire does. Unknown state names are reported and the
    // transition is left out.
    void AddTransition(const std::string& from, const std::string& to, const AnimatorTransition& transition);
    void AddAnyStateTransition(const std::string& to, const AnimatorTransition& transition);

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    const std::vector<State>& states() const { return states_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    int defaultState() const { return defaultState_; }
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    // Transitions leaving state `state` (an index of states()).
    const std::vector<Transition>& TransitionsFrom(int state) const { return fromState_[state]; }
    // The clip with this name among the states' clips, or null.
    std::shared_ptr<AnimationClip> FindClip(const std::string& clipName) const;
    // Goes up with every change, so animators notice a machine that grew after they bound it.
    uint64_t revision() const { return revision_; }

private:
    int DeclareParameter(const std::string& name, AnimatorParameterType type, float defaultValue, bool setDefault);
    void Add(int from, const std::string& to, const AnimatorTransition& transition);

    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    std::vector<std::vector<Transition>> fromState_;
    std::vector<Transition> anyState_;
    int defaultState_ = 0;
    uint64_t revision_ = 1;
};
