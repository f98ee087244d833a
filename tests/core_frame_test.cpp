/*
 * Drives the engine frame by frame with chosen frame lengths and checks what game code sees of
 * time. A frame's length is clamped and scaled, then added to an accumulator that pays for fixed
 * steps of 0.02 s. Routines and delayed calls are tested on top of that clock, including pausing
 * through a time scale of 0. The time scale is set after the engine is created, and components log
 * or count their calls so that order and number can be compared.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/Probe.h"

namespace {

TEST(FixedSteps, PerFrameCountFollowsAccumulatedScaledTime) {
    struct Case {
        // Length in seconds as passed to RunFrame, before the clamp and the scale are applied.
        float frame;
        float scale;
        int frames;
        int wantSteps;
    };
    const Case cases[] = {
        {1.f / 60, 1, 1, 0},    // 0.0167 s: not yet a step
        {1.f / 60, 1, 2, 1},    // 0.0333 s: one
        {1.f / 60, 1, 60, 50},  // one second: fifty
        {0.1f, 1, 1, 5},        // a long frame catches up in one go
        {1.f, 1, 1, 16},        // clamped to 1/3 s
        {0.1f, 0, 10, 0},       // paused: none
        {0.1f, 0.5f, 2, 5},     // slow motion: half as many
    };
    for (const auto& c : cases) {
        // A new engine for each case, so no time left over from the previous case can add a step.
        Engine engine;
        auto* p = GameObject::Create("p")->AddComponent<Probe>();
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.frame);
        EXPECT_EQ(p->fixedUpdates, c.wantSteps) << "frame " << c.frame << " scale " << c.scale << " x" << c.frames;
    }
}

// A frame of 0.05 s holds two steps, at 0.02 and 0.04, with 0.01 s left over. Code inside a step
// must see those times, while after the frame the clock reads the full 0.05.
TEST(FixedSteps, TimeInsideAStepIsTheFixedClock) {
    Engine engine;
    struct Clock : Behaviour {
        RINGFALL_COMPONENT(Clock)
    public:
        std::vector<float> times, deltas;
        void FixedUpdate() override {
            times.push_back(Time::time());
            deltas.push_back(Time::deltaTime());
            EXPECT_TRUE(Time::inFixedTimeStep());
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Clock>();
    engine.RunFrame(0.05f);  // Start happens in this frame, then two steps
    // Stops the test here if the count is wrong, because the entries are indexed below.
    ASSERT_EQ(c->times.size(), 2u);
    EXPECT_FLOAT_EQ(c->times[0], 0.02f);
    EXPECT_FLOAT_EQ(c->times[1], 0.04f);
    EXPECT_FLOAT_EQ(c->deltas[0], 0.02f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(Time, ScaleZeroStopsGameTimeButNotUnscaled) {
    Engine engine;
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3) << "frame time is clamped";
    Time::SetTimeScale(0);
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::time(), 1.f / 3);
    // Unscaled time ignores the scale but not the clamp: the first frame adds 1/3 rather than 0.5,
    // giving about 0.433.
    EXPECT_NEAR(Time::unscaledTime(), 1.f / 3 + 0.1f, 1e-6f);
}

// ---------------------------------------------------------------------------------------------
// Routines

class Runner : public Behaviour {
    RINGFALL_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    Routine Waits(float s, bool real) {
        log.push_back("begin");
        if (real)
            co_await WaitForSecondsRealtime(s);
        else
            co_await WaitForSeconds(s);
        log.push_back("end");
    }
    // Logs before it waits, so the first entry appears at the start and one more with each later
    // frame.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await nullptr;
        }
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitForSeconds(0.1f);
        log.push_back("child-end");
    }
    // Awaiting the child suspends the parent until the child has finished, so "parent-end" can
    // only follow "child-end".
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    Routine Instant() {
        log.push_back("instant");
        // Makes the function a coroutine although it never waits; without it there would be
        // nothing to await.
        co_return;
    }
    Routine CallsInstant() {
        co_await Instant();
        log.push_back("after-instant");
    }
    // Passes through a fixed step, the end of a frame and a condition in turn. Each log entry
    // shows which wait has just ended.
    Routine Phases() {
        co_await WaitForFixedUpdate();
        log.push_back("fixed");
        co_await WaitForEndOfFrame();
        log.push_back("eof");
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    bool flag = false;
};

TEST(Routines, StartRunsSynchronouslyToTheFirstWait) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    // The first entry is there before any frame has run, so two frames are enough for the other
    // two.
    r->StartCoroutine(r->Frames(3));
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame0"}));
    engine.RunFrame(0.01f);
    engine.RunFrame(0.01f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsGoOn) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    auto* q = GameObject::Create("q")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits(0.5f, false));
    q->StartCoroutine(q->Waits(0.5f, true));
    Time::SetTimeScale(0);
    // Two seconds of real time pass here, four times the wait, while game time stands still.
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.f / 60);
    EXPECT_EQ(r->log.size(), 1u) << "scaled wait must not resume while paused";
    EXPECT_EQ(q->log.size(), 2u) << "real-time wait resumes";
    Time::SetTimeScale(1);
    // The wait of 0.5 s is 30 frames at 60 per second. After 29 it must still hold; two more
    // frames leave room for rounding in the summed time.
    for (int i = 0; i < 29; ++i) engine.RunFrame(1.f / 60);
    EXPECT_EQ(r->log.size(), 1u);
    engine.RunFrame(1.f / 60);
    engine.RunFrame(1.f / 60);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST(Routines, StopWhenTheObjectIsDeactivatedNotWhenTheBehaviourIsDisabled) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    auto c = r->StartCoroutine(r->Frames(100));
    r->SetEnabled(false);
    engine.RunFrame(0.01f);
    EXPECT_EQ(r->log.size(), 2u) << "disabling leaves routines running";
    // Deactivating ends the routine for good: activating the object again does not bring it back,
    // so the log stays at two entries.
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    r->gameObject()->SetActive(true);
    engine.RunFrame(0.01f);
    EXPECT_EQ(r->log.size(), 2u);
    // And on an inactive object a routine does not start at all.
    r->gameObject()->SetActive(false);
    // Keeps the log silent around the refused start, then switches it back on for whatever runs
    // next.
    Log::SetQuiet(true);
    EXPECT_FALSE(r->StartCoroutine(r->Frames(3)).IsRunning());
    Log::SetQuiet(false);
}

TEST(Routines, StopWhenTheObjectIsDestroyed) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    auto c = r->StartCoroutine(r->Frames(100));
    Destroy(r->gameObject());
    // The destruction is given a frame to take effect before the routine is checked. The live
    // count of 0 shows that the engine keeps no trace of it either.
    engine.RunFrame(0.01f);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(engine.Routines().LiveRoutineCount(), 0u);
}

TEST(Routines, AwaitingAnotherRoutineWaitsForItsEnd) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Parent());
    r->StartCoroutine(r->CallsInstant());
    // Both routines run up to their first real wait within StartCoroutine. An awaited routine that
    // ends at once does not cost its caller a frame, so "after-instant" is already logged.
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin", "instant", "after-instant"}));
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02f);
    EXPECT_EQ(r->log.back(), "parent-end");
    EXPECT_EQ(r->log[r->log.size() - 2], "child-end");
}

TEST(Routines, FixedEndOfFrameAndConditionWaits) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Phases());
    engine.RunFrame(0.01f);  // no fixed step in this frame
    EXPECT_TRUE(r->log.empty());
    // The two frames of 0.01 s add up to one step of 0.02 s. Fixed steps come before the end of
    // the frame, so both waits finish in this one frame.
    engine.RunFrame(0.01f);  // one step, then the end of this same frame
    EXPECT_EQ(r->log, (std::vector<std::string>{"fixed", "eof"}));
    engine.RunFrame(0.01f);
    EXPECT_EQ(r->log.size(), 2u);
    // The condition is tested again each frame, so the change is picked up by the next one.
    r->flag = true;
    engine.RunFrame(0.01f);
    EXPECT_EQ(r->log.back(), "until");
}

TEST(Invoke, RunsOnGameTimeRepeatsAndCancels) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    int once = 0, repeated = 0;
    r->Invoke("Once", 0.1f, [&] { ++once; });
    r->InvokeRepeating("Tick", 0.1f, 0.2f, [&] { ++repeated; });
    EXPECT_TRUE(r->IsInvoking("Tick"));
    for (int i = 0; i < 50; ++i) engine.RunFrame(0.02f);  // 1 s: ticks at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    // Only "Tick" is cancelled; another second passes without a further call.
    r->CancelInvoke("Tick");
    for (int i = 0; i < 50; ++i) engine.RunFrame(0.02f);
    EXPECT_EQ(repeated, 5);
    Time::SetTimeScale(0);
    r->Invoke("Paused", 0.f, [&] { ++once; });
    engine.RunFrame(0.02f);
    EXPECT_EQ(once, 2) << "a zero delay is due at once, even while paused";
}

}  // namespace
