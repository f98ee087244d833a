/*
 * Drives an Animator through whole engine frames of a chosen length and checks three things: the
 * state it is in, the local pose of the bones and the clip events it sends. The fixture builds the
 * skeleton, clips and state machine but does not attach the machine, so a test can first add its
 * own states, transitions, keys or events. Events arrive at the recorder on the animated object,
 * by name and with their frame number. Parameters and fades are set between frames and take effect
 * in the next one, so most checks follow a Run call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorStateMachine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace {

// Records the named operations that animation events call on its object.
struct EventRecorder : Behaviour {
    RINGFALL_COMPONENT(EventRecorder)
public:
    std::vector<std::string> calls;
    // Runs parallel to calls: the same index gives the frame in which that call came.
    std::vector<uint64_t> frames;
    // Runs inside the event call itself, after the call has been recorded, so a test can change
    // the animator in the middle of its update.
    std::function<void(const std::string&)> onCall;
    bool ReceiveMessage(const std::string& method) override {
        calls.push_back(method);
        frames.push_back(Time::frameCount());
        if (onCall) onCall(method);
        return true;
    }
    int Count(const std::string& method) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), method));
    }
};

// A small skeleton (Enemy / Hips / Head) and a machine with idle, run, attack and death.
class AnimatorTest : public ::testing::Test {
protected:
    // The clips put the hips in different places, so the pose alone tells which one is playing: y
    // = 1 for idle, y = 2 for run, and y = 0 with a growing z for attack.
    AnimatorTest() {
        root = GameObject::Create("Enemy");
        hips = GameObject::Create("Hips", root->transform())->transform();
        head = GameObject::Create("Head", hips)->transform();
        recorder = root->AddComponent<EventRecorder>();
        animator = root->AddComponent<Animator>();

        idle = std::make_shared<AnimationClip>("Idle", true);
        idle->AddPositionKey("Hips", 0.f, {0, 1, 0});
        // The single key is at 0, so the length has to be given for the loop to last a second.
        idle->SetLength(1.f);
        run = std::make_shared<AnimationClip>("Run", true);
        run->AddPositionKey("Hips", 0.f, {0, 2, 0});
        run->AddEulerKey("Hips/Head", 0.f, {0, 90, 0});
        run->SetLength(1.f);
        run->AddEvent(0.f, "Step");
        run->AddEvent(0.5f, "StepOther");
        // No length is set: it follows the last key, 0.5 s. The hips move at 8 units a second, and
        // EndAttackBox lies exactly on the clip's end.
        attack = std::make_shared<AnimationClip>("Attack", false);
        attack->AddPositionKey("Hips", 0.f, {0, 0, 0});
        attack->AddPositionKey("Hips", 0.5f, {0, 0, 4});
        attack->AddEvent(0.2f, "StartAttackBox");
        attack->AddEvent(0.5f, "EndAttackBox");

        machine = std::make_shared<AnimatorStateMachine>();
        machine->AddState("Idle", idle);
        machine->AddState("Run", run);
        machine->AddState("Attack", attack);
        auto die = std::make_shared<AnimationClip>("Die", false);
        die->SetLength(1.f);
        machine->AddState("Die", die);
        machine->AddTransition("Idle", "Run", {.conditions = {{"Run", AnimatorConditionMode::Greater, 0.5f}}});
        machine->AddTransition("Run", "Idle", {.conditions = {{"Run", AnimatorConditionMode::Less, 0.5f}}});
        machine->AddTransition("Idle", "Attack", {.conditions = {{"Attack", AnimatorConditionMode::Trigger}}});
        // No condition, only an exit time: it is taken once the clip has played through.
        machine->AddTransition("Attack", "Idle", {.exitTime = 1.f});
        // Can be taken from whatever state is playing, whereas Attack can be entered only from
        // Idle.
        machine->AddAnyStateTransition("Die", {.conditions = {{"IsDead", AnimatorConditionMode::True}}});
        machine->AddTransition("Die", "Idle", {.conditions = {{"IsDead", AnimatorConditionMode::False}}});
    }
    // At the default step of 0.1 s, five frames make up the attack clip.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
    }
    std::string State() const { return animator->GetCurrentStateInfo().name; }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members. The plain pointers below are never deleted by the fixture.
    Engine engine;
    GameObject* root;
    Transform *hips, *head;
    EventRecorder* recorder;
    Animator* animator;
    std::shared_ptr<AnimationClip> idle, run, attack;
    std::shared_ptr<AnimatorStateMachine> machine;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesTheBones) {
    animator->SetStateMachine(machine);
    // The state is known as soon as the machine is attached, but the bones are posed only when a
    // frame runs.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FALSE(animator->GetCurrentStateInfo().IsName("Run"));
    Run(1);
    EXPECT_EQ(hips->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(AnimationSystem::Get().AnimatorCount(), 1u);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTimeAndNeverAtSpeedZero) {
    animator->SetStateMachine(machine);
    // Without this the parameter is 0 and the transition on "less than 0.5" would lead straight
    // back to Idle.
    animator->SetFloat("Run", 1.f);  // stay running
    animator->Play("Run");
    Run(5, 0.25f);  // [0, 1.25): Step at 0 and 1, StepOther at 0.5
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step", "StepOther", "Step"}));
    // A frame covers its start but not its end: frame 3 covers 0.5 up to 0.75 and fires StepOther,
    // frame 5 covers 1 up to 1.25 and fires the second Step.
    EXPECT_EQ(recorder->frames, (std::vector<uint64_t>{1, 3, 5}));

    // 0.625 s of clip per frame: frames straddle loop ends, sometimes two events in one frame.
    recorder->calls.clear();
    // Playing the current state again starts it from 0, which the counts below rely on.
    animator->Play("Run");
    animator->SetSpeed(2.5f);
    // 8 * 0.625 = 5 s. The Step due at exactly 5 s belongs to the next frame, so there are five
    // and not six.
    Run(8, 0.25f);  // exactly five loops
    EXPECT_EQ(recorder->Count("Step"), 5);
    EXPECT_EQ(recorder->Count("StepOther"), 5);
    for (size_t i = 0; i < recorder->calls.size(); ++i)
        EXPECT_EQ(recorder->calls[i], i % 2 == 0 ? "Step" : "StepOther") << i;

    // Frozen: no events, no time, and the pose is held against anyone else's changes.
    recorder->calls.clear();
    animator->SetSpeed(0);
    const float before = animator->GetCurrentStateInfo().normalizedTime;
    hips->SetLocalPosition({5, 5, 5});
    Run(20, 0.25f);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, before);
    EXPECT_EQ(hips->localPosition(), Vector3(0, 2, 0));
    // Time scale 0 freezes the same way.
    animator->SetSpeed(1);
    Time::SetTimeScale(0);
    Run(4, 0.25f);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(AnimatorTest, EventsOfAClipThatDoesNotLoopFireOnceIncludingOneAtItsEnd) {
    animator->SetStateMachine(machine);
    animator->Play("Attack");
    // Covers 0 to 0.3 s: past the event at 0.2, short of the one at 0.5.
    Run(3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"StartAttackBox"}));
    Run(3);  // passes 0.5: the end event, then the exit-time transition back to idle
    // A clip that does not loop has no next round to fire an event on its very end, so that event
    // has to come as the end is reached, before the state is left.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"StartAttackBox", "EndAttackBox"}));
    EXPECT_EQ(State(), "Idle");
    Run(10);
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AnimatorTest, TransitionsOnFloatBoolAndTriggerConsumeTheTrigger) {
    animator->SetStateMachine(machine);
    Run(1);
    animator->SetFloat("Run", 1.f);
    EXPECT_EQ(State(), "Idle");  // parameters act at the next animator update
    Run(1);
    EXPECT_EQ(State(), "Run");
    // A transition without a duration is complete in the frame that takes it, pose included.
    EXPECT_EQ(hips->localPosition(), Vector3(0, 2, 0));

    // The attack trigger only leads out of Idle: set while running, it waits.
    animator->SetTrigger("Attack");
    Run(3);
    EXPECT_EQ(State(), "Run");
    animator->SetFloat("Run", 0.f);
    // One transition per update: the waiting trigger is not followed until the next frame,
    // although Idle is reached in this one.
    Run(1);
    EXPECT_EQ(State(), "Idle");
    Run(1);
    EXPECT_EQ(State(), "Attack");
    Run(6);  // the attack ends (exit time 1), back to idle, and the used trigger does not refire
    EXPECT_EQ(State(), "Idle");
    Run(3);
    EXPECT_EQ(State(), "Idle");

    // A reset trigger never fires.
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    Run(2);
    EXPECT_EQ(State(), "Idle");

    // Any-state transition on a bool, and back when it clears. It does not restart its own
    // state while the bool stays true.
    animator->SetBool("IsDead", true);
    Run(1);
    EXPECT_EQ(State(), "Die");
    const float t = animator->GetCurrentStateInfo().normalizedTime;
    EXPECT_TRUE(animator->GetBool("IsDead"));
    Run(1);
    EXPECT_EQ(State(), "Die");
    EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, t);  // played on, not restarted
    animator->SetBool("IsDead", false);
    Run(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ParametersSetInUpdateActBeforeLateUpdate) {
    // Each frame overwrites the name seen, so the check is about the last frame's LateUpdate.
    struct Driver : Behaviour {
        RINGFALL_COMPONENT(Driver)
    public:
        Animator* animator = nullptr;
        std::string seenInLateUpdate;
        void Update() override { animator->SetFloat("Run", 1.f); }
        void LateUpdate() override { seenInLateUpdate = animator->GetCurrentStateInfo().name; }
    };
    animator->SetStateMachine(machine);
    auto* driver = root->AddComponent<Driver>();
    driver->animator = animator;
    Run(1);  // Start
    Run(1);
    EXPECT_EQ(driver->seenInLateUpdate, "Run");
}

TEST_F(AnimatorTest, CrossFadeBlendsBonesKeyedOnEitherSide) {
    // On the fixture's machine, with the "Run" parameter at 0, the Run state would lead back to
    // Idle.
    auto plain = std::make_shared<AnimatorStateMachine>();  // no transitions to interfere
    plain->AddState("Idle", idle);
    plain->AddState("Run", run);
    animator->SetStateMachine(plain);
    Run(1);
    // Set after the first frame, so the fade finds this rotation on the bone when it begins.
    head->SetLocalRotation(Quaternion::Euler(0, -90, 0));  // idle does not key the head
    animator->CrossFade("Run", 0.5f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetNextStateInfo().IsName("Run"));
    Run(1, 0.25f);
    // Half of the 0.5 s fade has passed, so y is midway between 1 and 2. The head's angle below
    // goes through DeltaAngle because a value near 0 may also be read as almost 360.
    EXPECT_NEAR(hips->localPosition().y, 1.5f, 1e-5f);
    // The head blends from where it was when the fade began (−90°) toward run's 90°.
    EXPECT_NEAR(Mathf::DeltaAngle(0, head->localEulerAngles().y), 0.f, 1e-3f);
    Run(1, 0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Run");
    EXPECT_EQ(hips->localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(head->localEulerAngles().y, 90.f, 1e-3f);
}

TEST_F(AnimatorTest, TransitionDurationsBlendAndAnInterruptedFadeStartsFromThePose) {
    // A second way from Idle to Run, with its own parameter, so the instant one on the "Run"
    // parameter stays out of play.
    machine->AddTransition("Idle", "Run", {.conditions = {{"Jog", AnimatorConditionMode::True}}, .duration = 1.f});
    animator->SetStateMachine(machine);
    Run(1, 0.25f);
    animator->SetBool("Jog", true);
    Run(1, 0.25f);  // transition taken: fade begins
    // The frame that takes the transition does not advance the fade, so these two make 0.5 s of 1
    // s and y = 1.5.
    Run(2, 0.25f);  // half way
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(hips->localPosition().y, 1.5f, 1e-5f);
    // The new fade starts from the blended y = 1.5. Starting from Idle's 1 or Run's 2 would give
    // 0.5 or 1 below instead of 0.75.
    animator->CrossFade("Attack", 0.5f);
    Run(1, 0.25f);  // half way from the pose (y 1.5, z 0) to attack at 0.25 s (y 0, z 2)
    EXPECT_NEAR(hips->localPosition().y, 0.75f, 1e-5f);
    EXPECT_NEAR(hips->localPosition().z, 1.f, 1e-5f);
    EXPECT_TRUE(animator->GetNextStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBonesAloneAndResumesWhereItStopped) {
    animator->SetStateMachine(machine);
    animator->Play("Attack");
    // 0.2 s of the 0.5 s clip, so t is 0.4. The event at 0.2 is on the open end of the second
    // frame and has not fired yet.
    Run(2);
    const float t = animator->GetCurrentStateInfo().normalizedTime;
    animator->SetEnabled(false);
    EXPECT_EQ(AnimationSystem::Get().AnimatorCount(), 0u);
    hips->SetLocalPosition({7, 7, 7});  // the ragdoll moves the bones
    Run(10);
    EXPECT_EQ(hips->localPosition(), Vector3(7, 7, 7));
    EXPECT_EQ(recorder->Count("StartAttackBox"), 0);
    animator->SetEnabled(true);
    Run(1);
    // One frame adds 0.1 / 0.5 = 0.2; the ten frames spent disabled add nothing. The clip is at
    // 0.3 s, hence z = 0.3 * 8 = 2.4.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, t + 0.2f, 1e-5f);
    EXPECT_NEAR(hips->localPosition().z, 2.4f, 1e-4f);
    // An inactive object is the same as a disabled animator.
    root->SetActive(false);
    Run(1);
    EXPECT_EQ(AnimationSystem::Get().AnimatorCount(), 0u);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsThatUpdatesEvents) {
    // The machine shares this clip, so it sees the added event. At 0.21 it falls in the same 0.3 s
    // frame as StartAttackBox and would fire if the update carried on with the old clip.
    attack->AddEvent(0.21f, "Never");
    animator->SetStateMachine(machine);
    recorder->onCall = [&](const std::string& m) {
        if (m == "StartAttackBox") animator->Play("Run");
    };
    animator->Play("Attack");
    Run(1, 0.3f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"StartAttackBox"}));
    EXPECT_EQ(State(), "Run");
    Run(1, 0.05f);
    // Run begins at 0 in the frame after the switch, so its event at 0 is not lost.
    EXPECT_EQ(recorder->calls.back(), "Step");
}

TEST_F(AnimatorTest, MissingBonesAreReportedOnceAndSkipped) {
    // The skeleton has no Tail below Hips.
    idle->AddPositionKey("Hips/Tail", 0.f, {1, 1, 1});
    int warnings = 0;
    Log::SetQuiet(true);
    // Installed before the machine is attached, so a warning counts whether it comes then or in a
    // later frame. It refers to a local variable and has to be removed before the test ends.
    Log::SetListener([&](Log::Level level, const std::string&) { warnings += level == Log::Level::Warning; });
    animator->SetStateMachine(machine);
    Run(5);
    animator->SetFloat("NoSuchThing", 1);
    animator->SetFloat("NoSuchThing", 2);
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(warnings, 2);  // the tail once, the unknown parameter once
    EXPECT_EQ(hips->localPosition(), Vector3(0, 1, 0));
}

TEST_F(AnimatorTest, StateSpeedAndAnimatorSpeedMultiply) {
    // The same clip as the Run state: the speed belongs to the state, not to the clip.
    machine->AddState("Sprint", run, 2.f);
    animator->SetStateMachine(machine);
    animator->Play("Sprint", 0.25f);
    animator->SetSpeed(1.5f);
    Run(1, 0.25f);
    // Starts a quarter in and plays 0.25 s * 2 * 1.5 = 0.75 s of a 1 s clip. The sum is 1, not 0:
    // normalizedTime does not wrap at the end of a loop.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.25f + 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnBones) {
    GameObject* tmpl = GameObject::CreateTemplate("EnemyTemplate");
    Transform* tHips = GameObject::CreateTemplate("Hips", tmpl->transform())->transform();
    GameObject::CreateTemplate("Head", tHips);
    auto* a = tmpl->AddComponent<Animator>();
    a->SetStateMachine(machine);
    // Set on the template alone; the copy can reach Run only if it takes the parameter over.
    a->SetFloat("Run", 1.f);
    GameObject* copy = Instantiate(tmpl, Vector3(3, 0, 0), Quaternion::identity());
    Run(2);
    Transform* copyHips = copy->transform()->Find("Hips");
    EXPECT_EQ(copy->GetComponent<Animator>()->GetCurrentStateInfo().name, "Run");
    EXPECT_EQ(copyHips->localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(copy->transform()->Find("Hips/Head")->localEulerAngles().y, 90.f, 1e-3f);
    // The template's bones stay where they were, so the copy has found its own by path and not
    // kept the template's.
    EXPECT_EQ(tHips->localPosition(), Vector3(0, 0, 0));
}

}  // namespace
