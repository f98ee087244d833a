/*
 * Steps an engine through frames of chosen length and compares tweened positions, scales,
 * rotations, floats and colours with values worked out by hand. A test makes a tween, then runs
 * frames, so the checks see what the engine's updates wrote. Game-time tweens follow the time
 * scale and unscaled ones do not. Many steps are 0.25 s, which a float holds exactly, so their
 * sums add no rounding.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/routines/Routine.h"
#include "platform/tween/Tween.h"

namespace {

class TweenTiming : public ::testing::Test {
protected:
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
    }
    // Declared before mover because members are initialised in order, so the engine exists when
    // the game object is created.
    Engine engine;
    Transform* mover = GameObject::Create("Mover")->transform();
};

TEST_F(TweenTiming, DurationAndDefaultOutQuadEase) {
    Tween::Move(mover, {8, 0, 0}, 1.f);
    Run(2, 0.25f);
    // Half way in time is three quarters of the way: -t·(t−2) at 0.5.
    EXPECT_NEAR(mover->position().x, 6.f, 1e-5f);
    // At 0.75 the default curve gives 1 − 0.25² = 0.9375, and 8 × 0.9375 = 7.5.
    Run(1, 0.25f);
    EXPECT_NEAR(mover->position().x, 7.5f, 1e-5f);
    Run(1, 0.25f);
    EXPECT_EQ(mover->position(), Vector3(8, 0, 0));
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTiming, DelayHoldsTheStartValueUntilItsFirstUpdate) {
    // The tween reads where the object is when its delay ends, not where it was when made.
    Tween::Move(mover, {10, 0, 0}, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(1, 0.25f);
    mover->SetPosition({2, 0, 0});
    Run(1, 0.25f);  // delay just over: start read, nothing moved yet
    EXPECT_EQ(mover->position(), Vector3(2, 0, 0));
    // Half of the one-second run from 2 to 10 gives 2 + 8 × 0.5 = 6; a start read at creation
    // would give 5.
    Run(2, 0.25f);
    EXPECT_NEAR(mover->position().x, 6.f, 1e-5f);
    Run(2, 0.25f);
    EXPECT_EQ(mover->position(), Vector3(10, 0, 0));
}

TEST_F(TweenTiming, RelativeEndIsAddedToTheStartReadAtFirstUpdate) {
    mover->SetLocalScale({2, 2, 2});
    // Ends at 3 + 1 = 4 on each axis; adding to the scale at creation would end at 3.
    Tween::Scale(mover, 1.f, 0.5f).SetRelative().SetEase(Ease::Linear);
    mover->SetLocalScale({3, 3, 3});  // same frame, before the tween's first update
    Run(2, 0.25f);
    EXPECT_EQ(mover->localScale(), Vector3(4, 4, 4));
}

TEST_F(TweenTiming, EndsInTheSameFrameAsAWaitOfTheSameLength) {
    // The camera's glide and the start countdown are made in one frame and must end together.
    struct Starter : Behaviour {
        RINGFALL_COMPONENT(Starter)
    public:
        int frameTweenEnded = 0, frameWaitEnded = 0;
        void Start() override {
            // 1 s of delay plus 3 s of movement equals the 4 s wait below. Steps of 0.1 s are
            // inexact in a float, so clocks summed differently could finish a frame apart.
            Tween::Move(transform(), {0, 0, 5}, 3.f).SetDelay(1.f).OnComplete([this] {
                frameTweenEnded = static_cast<int>(Time::frameCount());
            });
            StartCoroutine(Wait());
        }
        Routine Wait() {
            co_await WaitForSeconds(4.f);
            frameWaitEnded = static_cast<int>(Time::frameCount());
        }
    };
    auto* s = GameObject::Create("Camera")->AddComponent<Starter>();
    Run(100, 0.1f);
    // Both counters start at 0, so without this check two callbacks that never ran would compare
    // equal.
    EXPECT_GT(s->frameTweenEnded, 0);
    EXPECT_EQ(s->frameTweenEnded, s->frameWaitEnded);
}

TEST_F(TweenTiming, GameTimeTweensFreezeAtTimeScaleZeroUnscaledOnesRun) {
    Transform* ui = GameObject::Create("Selector")->transform();
    Tween::LocalMoveX(mover, 4.f, 1.f).SetEase(Ease::Linear);
    Tween::LocalMoveX(ui, 4.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
    Run(1, 0.25f);
    Time::SetTimeScale(0);
    Run(2, 0.25f);
    EXPECT_NEAR(mover->localPosition().x, 1.f, 1e-5f);
    EXPECT_NEAR(ui->localPosition().x, 3.f, 1e-5f);
    Time::SetTimeScale(0.5f);
    // Two such frames give 0.25 s of game time, taking mover from 1 to 2. The unscaled tween
    // passes its 1 s and stays at the end value, 4.
    Run(2, 0.25f);  // half speed for the game clock
    EXPECT_NEAR(mover->localPosition().x, 2.f, 1e-5f);
    EXPECT_NEAR(ui->localPosition().x, 4.f, 1e-5f);
}

TEST_F(TweenTiming, UnscaledDelayAlsoRunsWhilePaused) {
    bool done = false;
    Time::SetTimeScale(0);
    Tween::Scale(mover, 0.8f, 0.3f).SetDelay(0.2f).SetUnscaled().OnComplete([&] { done = true; });
    // 0.5 s covers the 0.2 s delay and the 0.3 s duration; neither would advance on game time.
    Run(5, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(mover->localScale().x, 0.8f, 1e-6f);
}

TEST_F(TweenTiming, AxisTweensLeaveTheOtherAxesToOthers) {
    // A floating label: its local y is tweened while x is moved by someone else each frame.
    Tween::LocalMoveY(mover, 2.f, 1.f);
    for (int i = 0; i < 4; ++i) {
        // Writing p.y back keeps the tween's last y. A tween that wrote whole vectors would undo
        // the x and z set here.
        Vector3 p = mover->localPosition();
        mover->SetLocalPosition({p.x + 1, p.y, 7});
        engine.RunFrame(0.25f);
    }
    EXPECT_EQ(mover->localPosition(), Vector3(4, 2, 7));
}

TEST_F(TweenTiming, WorldMoveUnderAParentAndZeroDuration) {
    Transform* parent = GameObject::Create("Pool")->transform();
    parent->SetPosition({10, 0, 0});
    mover->SetParent(parent, false);
    // Mover keeps its local zero under the parent, so it starts at world x 10, and reaching world
    // x 0 needs local x −10.
    Tween::Move(mover, {0, 3, 0}, 0.f);  // ends at its first update
    Run(1, 0.1f);
    EXPECT_NEAR(mover->position().x, 0.f, 1e-5f);
    EXPECT_NEAR(mover->localPosition().x, -10.f, 1e-5f);
    EXPECT_NEAR(mover->position().y, 3.f, 1e-5f);
}

TEST_F(TweenTiming, RotateTakesTheShortWayAndLookAtFacesThePoint) {
    mover->SetRotation(Quaternion::Euler(0, 10, 0));
    Tween::Rotate(mover, {0, 350, 0}, 1.f).SetEase(Ease::Linear);
    // 10° − 20° × 0.5 = 0°; DeltaAngle lets 0° and 360° count as the same angle.
    Run(2, 0.25f);
    // 10° → 350° is 20° backwards, not 340° forwards.
    EXPECT_NEAR(Mathf::DeltaAngle(0, mover->eulerAngles().y), 0.f, 1e-3f);
    Run(2, 0.25f);
    EXPECT_NEAR(Mathf::DeltaAngle(mover->eulerAngles().y, 350.f), 0.f, 1e-3f);

    Transform* enemy = GameObject::Create("Enemy")->transform();
    enemy->SetPosition({1, 0, 1});
    // From (1, 0, 1) to the point (1, 0, −5) the direction is (0, 0, −1); taking the argument as a
    // direction would leave x near 0.2.
    Tween::LookAt(enemy, {1, 0, -5}, 0.5f);
    Run(2, 0.25f);
    Vector3 f = enemy->forward();
    EXPECT_NEAR(f.z, -1.f, 1e-5f);
    EXPECT_NEAR(f.x, 0.f, 1e-5f);
}

TEST_F(TweenTiming, FloatAndColourTweensThroughAccessors) {
    struct Holder : Behaviour {
        RINGFALL_COMPONENT(Holder)
    public:
        float fill = 0;
        Color color = Color::Red();
    };
    auto* h = GameObject::Create("Bar")->AddComponent<Holder>();
    Tween::To(
        h, [h] { return h->fill; }, [h](float v) { h->fill = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear);
    Tween::Color(
        h, [h] { return h->color; }, [h](Color c) { h->color = c; }, Color::White(), 1.f)
        .SetEase(Ease::Linear);
    Run(1, 0.25f);
    EXPECT_NEAR(h->fill, 0.25f, 1e-6f);
    EXPECT_NEAR(h->color.g, 0.25f, 1e-6f);
    EXPECT_EQ(h->color.r, 1.f);
    // Tweens are looked up by the object passed as their target, here the component, so its
    // transform does not count.
    EXPECT_TRUE(Tween::IsTweening(h));
    EXPECT_FALSE(Tween::IsTweening(h->transform()));
}

TEST_F(TweenTiming, AddModesTurnAboutOwnOrWorldAxesByAnyAngle) {
    const Quaternion start = Quaternion::Euler(90, 0, 0);  // pitched, so own and world axes differ
    struct Case {
        RotateMode mode;
        Vector3 add;
        Quaternion want;
    };
    const Case cases[] = {
        {RotateMode::LocalAxisAdd, {0, 90, 0}, start * Quaternion::Euler(0, 90, 0)},
        {RotateMode::WorldAxisAdd, {0, 90, 0}, Quaternion::Euler(0, 90, 0) * start},
        {RotateMode::LocalAxisAdd, {0, 90, 45}, start * Quaternion::Euler(0, 90, 45)},
        {RotateMode::LocalAxisAdd, {0, 360, 0}, start},
    };
    for (const auto& c : cases) {
        Transform* t = GameObject::Create("Spinner")->transform();
        t->SetRotation(start);
        Tween::Rotate(t, c.add, 1.f, c.mode).SetEase(Ease::Linear);
        Run(4, 0.25f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_GT(std::fabs(Quaternion::Dot(t->rotation(), c.want)), 1 - 1e-5f) << c.add.y << "," << c.add.z;
    }
    // A full turn really turns: half way through it faces the other way.
    Transform* t = GameObject::Create("Wheel")->transform();
    // The end pose equals the start, so only the midpoint tells a full turn from none: 180° gives
    // forward z −1, no turn leaves it at 1.
    Tween::LocalRotate(t, {0, 360, 0}, 1.f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Run(2, 0.25f);
    EXPECT_NEAR(t->forward().z, -1.f, 1e-5f);
}

}  // namespace
