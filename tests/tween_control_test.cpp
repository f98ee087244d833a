#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace {

class TweenControl : public ::testing::Test {
protected:
    void Run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
    }
    Engine engine;
    Transform* mover = GameObject::Create("Mover")->transform();
    int completed = 0;
};

TEST_F(TweenControl, KillStopsWhereItIsWithoutTheCompletionAction) {
    TweenHandle h = Tween::LocalMoveX(mover, 8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(2);
    EXPECT_EQ(Tween::Kill(mover), 1);
    EXPECT_FALSE(h.IsActive());
    Run(4);
    EXPECT_NEAR(mover->localPosition().x, 4.f, 1e-5f);
    EXPECT_EQ(completed, 0);
    h.Complete();  // a dead handle does nothing
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenControl, CompleteJumpsToTheEndAndRunsTheActionOnce) {
    // A sniper shot that touches anything: its 15 s flight ends at once.
    Tween::Move(mover, {0, 0, 100}, 15.f).OnComplete([&] { ++completed; });
    Run(1);
    EXPECT_EQ(Tween::Complete(mover), 1);
    EXPECT_EQ(mover->position(), Vector3(0, 0, 100));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Complete(mover), 0);
    Run(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenControl, CompleteBeforeTheDelayEndsStillReadsTheStart) {
    mover->SetLocalPosition({1, 0, 0});
    Tween::LocalMove(mover, {2, 0, 0}, 1.f).SetDelay(5.f).SetRelative();
    Run(1);
    Tween::CompleteAll();
    EXPECT_EQ(mover->localPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenControl, CompleteEndsFiniteLoopsAtTheirLastLoopAndLeavesEndlessOnes) {
    Transform* hub = GameObject::Create("Hub")->transform();
    Tween::LocalRotate(hub, {0, 10, 0}, 0.1f, RotateMode::LocalAxisAdd).SetLoops(-1, LoopType::Incremental);
    Tween::LocalMoveX(hub, 5.f, 1.f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Run(1);
    EXPECT_EQ(Tween::Complete(hub), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(hub->localPosition().x, 5.f);  // three yoyo legs end at the far end
    EXPECT_TRUE(Tween::IsTweening(hub));
    Quaternion before = hub->localRotation();
    Run(1);
    EXPECT_NE(hub->localRotation(), before);  // still turning
    // Kill with complete: what can end is completed, the rest just stops.
    Tween::Scale(hub, 2.f, 1.f).OnComplete([&] { ++completed; });
    // Asked by its game object: the object's transform tweens are its tweens.
    EXPECT_EQ(Tween::Kill(hub->gameObject(), true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(hub->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tween::IsTweening(hub));
}

TEST_F(TweenControl, DestroyedTargetEndsItsTweensSilently) {
    struct Label : Behaviour {
        RINGFALL_COMPONENT(Label)
    public:
        float fill = 0;
    };
    GameObject* go = GameObject::Create("Label");
    auto* label = go->AddComponent<Label>();
    int reads = 0, writes = 0;
    Tween::To(
        label,
        [&] {
            ++reads;
            return label->fill;
        },
        [&](float v) {
            ++writes;
            label->fill = v;
        },
        1.f, 1.f)
        .OnComplete([&] { ++completed; });
    TweenHandle move = Tween::Move(go->transform(), {5, 0, 0}, 1.f).OnComplete([&] { ++completed; });
    Run(1);
    Destroy(go);
    Run(1);  // still updated in the frame of the Destroy call; gone at its end
    const int writesAtDestroy = writes;
    EXPECT_FALSE(move.IsActive());
    Run(4);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(writes, writesAtDestroy);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    move.SetDelay(1).Kill();  // handles to dead tweens are inert
}

TEST_F(TweenControl, TweensMadeInActionsJoinAtTheNextUpdate) {
    // A chain: each completion starts the next leg. The new leg starts its clock in the frame
    // the last one ended but takes its first step in the next frame's phase.
    int legs = 0;
    std::function<void()> next = [&] {
        if (++legs < 3) Tween::LocalMoveX(mover, mover->localPosition().x + 1.f, 0.5f).OnComplete(next);
    };
    Tween::LocalMoveX(mover, 1.f, 0.5f).OnComplete(next);
    Run(2);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(Tween::ActiveCount(), 1u);
    EXPECT_EQ(mover->localPosition().x, 1.f);
    Run(2);
    EXPECT_EQ(legs, 2);
    Run(2);
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(mover->localPosition().x, 3.f);

    // Complete does not chase tweens that its completion actions make.
    legs = 0;
    Tween::LocalMoveX(mover, 0.f, 0.5f).OnComplete(next);
    EXPECT_EQ(Tween::Complete(mover), 1);
    EXPECT_EQ(legs, 1);
    EXPECT_TRUE(Tween::IsTweening(mover));
    EXPECT_EQ(Tween::KillAll(), 1);
}

TEST_F(TweenControl, ActionsMayKillOrReplaceTheirOwnTween) {
    TweenHandle h;
    int updates = 0;
    h = Tween::Scale(mover, 3.f, 1.f)
            .OnUpdate([&] {
                if (++updates == 2) h.Kill();
            })
            .OnComplete([&] { ++completed; });
    TweenHandle other;
    other = Tween::LocalMoveY(mover, 1.f, 1.f).OnUpdate([&] { other.OnUpdate([&] { ++updates; }); });
    Run(6);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(updates, 2 + 3);  // the replacement runs from the second update of `other` on
}

TEST_F(TweenControl, TheNewerOfTwoTweensOnOneValueWins) {
    // The tutorial hand: step 3's movement starts while step 2's is still running.
    Tween::LocalMoveX(mover, -10.f, 2.f).SetLoops(-1).SetUnscaled();
    Run(1);
    Tween::LocalMoveX(mover, 10.f, 2.f).SetLoops(-1).SetUnscaled();
    Run(3);
    EXPECT_GT(mover->localPosition().x, 0.f);
    EXPECT_EQ(Tween::Kill(mover), 2);
}

}  // namespace
