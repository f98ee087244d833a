#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tween.h"

namespace {

class TweenLoops : public ::testing::Test {
protected:
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
    }
    Engine engine;
    Transform* mover = GameObject::Create("Mover")->transform();
};

TEST_F(TweenLoops, YoyoRunsTheEasedPathBackwards) {
    bool done = false;
    Tween::LocalMoveX(mover, 16.f, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { done = true; });
    struct Step {
        int frames;
        float want;
    };
    // Out-quad forward: 0.25 → 7, 0.5 → 12. Backward a quarter in: path(0.75) = 15.
    const Step steps[] = {{1, 7.f}, {1, 12.f}, {2, 16.f}, {1, 15.f}, {2, 7.f}};
    for (const auto& s : steps) {
        Run(s.frames, 0.25f);
        EXPECT_NEAR(mover->localPosition().x, s.want, 1e-4f) << Time::frameCount();
    }
    EXPECT_FALSE(done);
    Run(1, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(mover->localPosition().x, 0.f);  // an even number of yoyo loops ends at the start
}

TEST_F(TweenLoops, EndlessLinearYoyoAcrossManyLoops) {
    // The bonus bar's selector: −268 → 268 in 0.8 s and back, for ever.
    mover->SetLocalPosition({-268, 5, 0});
    int updates = 0;
    Tween::LocalMoveX(mover, 268.f, 0.8f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled()
        .OnUpdate([&] { ++updates; });
    Run(10, 0.2f);  // 2 s: two and a half legs, now on a forward leg at its middle
    EXPECT_NEAR(mover->localPosition().x, 0.f, 1e-3f);
    Run(2, 0.2f);  // 2.4 s: end of the third leg
    EXPECT_NEAR(mover->localPosition().x, 268.f, 1e-3f);
    Run(1, 0.2f);  // a quarter into the fourth leg, coming back
    EXPECT_NEAR(mover->localPosition().x, 134.f, 1e-3f);
    EXPECT_EQ(mover->localPosition().y, 5.f);
    EXPECT_EQ(updates, 13);  // one per frame
}

TEST_F(TweenLoops, RestartLoopsBeginAgainFromTheStart) {
    bool done = false;
    Tween::LocalMove(mover, {0, 0, 4}, 1.f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { done = true; });
    Run(5, 0.25f);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(mover->localPosition().z, 1.f, 1e-5f);
    Run(7, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(mover->localPosition().z, 4.f);
}

TEST_F(TweenLoops, IncrementalRotationContinuesFromWhereTheLastLoopEnded) {
    // The knife ring's hub: +10° about its local up axis every 0.1 s, linear, for ever.
    Transform* parent = GameObject::Create("Boss")->transform();
    parent->SetRotation(Quaternion::Euler(0, 0, 90));  // tilted, so local up is not world up
    mover->SetParent(parent, false);
    Tween::LocalRotate(mover, {0, 10, 0}, 0.1f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    struct Step {
        int frames;
        float dt, wantYaw;
    };
    // 0.25 s frames jump across loop ends; 1/3 s is the longest frame the engine gives.
    const Step steps[] = {{4, 0.25f, 100.f}, {1, 1.f / 3.f, 133.333f}, {20, 0.1f, 333.333f}, {2, 0.25f, 383.333f}};
    float total = 0;
    for (const auto& s : steps) {
        Run(s.frames, s.dt);
        total = s.wantYaw;
        Quaternion want = Quaternion::Euler(0, total, 0);
        EXPECT_GT(std::fabs(Quaternion::Dot(mover->localRotation(), want)), 1 - 1e-5f) << total;
    }
    EXPECT_NEAR(Vector3::Angle(mover->up(), parent->up()), 0.f, 1e-2f);
}

TEST_F(TweenLoops, IncrementalMoveAndFiniteCompletion) {
    mover->SetLocalPosition({1, 0, 0});
    Tween::LocalMoveX(mover, 3.f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Run(3, 0.25f);  // 0.75 s: half through the second loop, which runs 3 → 5
    EXPECT_NEAR(mover->localPosition().x, 4.f, 1e-5f);
    Run(3, 0.25f);
    EXPECT_NEAR(mover->localPosition().x, 7.f, 1e-5f);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenLoops, EndlessColourYoyo) {
    // The bomb's blink: red to white in 0.3 s, back and forth, on a shared material.
    struct Mat : Behaviour {
        RINGFALL_COMPONENT(Mat)
    public:
        Color color = Color::Red();
    };
    auto* m = GameObject::Create("Bomb")->AddComponent<Mat>();
    Tween::Color(
        m, [m] { return m->color; }, [m](Color c) { m->color = c; }, Color::White(), 0.3f)
        .SetLoops(-1, LoopType::Yoyo);
    std::vector<float> greens;
    for (int i = 0; i < 12; ++i) {
        engine.RunFrame(0.075f);
        greens.push_back(m->color.g);
    }
    EXPECT_NEAR(greens[3], 1.f, 1e-4f);        // 0.3 s: white
    EXPECT_NEAR(greens[7], 0.f, 1e-4f);        // 0.6 s: red again
    EXPECT_NEAR(greens[11], 1.f, 1e-4f);       // 0.9 s: white
    EXPECT_NEAR(greens[1], greens[5], 1e-4f);  // out-quad forward at 0.5 equals backward at 0.5
    EXPECT_EQ(m->color.r, 1.f);
}

}  // namespace
