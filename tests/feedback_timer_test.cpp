/*
 * Steps a simulated clock and watches Refs, which compare equal to null once their object is
 * destroyed, to find the frame in which TimerDestroyActor removes its object. The cases cover the
 * default delay, a zero delay on a copy spawned during play, and an object switched off before its
 * time. Each looks just before the expected removal as well as after it.
 */
#include <gtest/gtest.h>

#include "game/enemies/TimerDestroyActor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace {

// An eighth is exact in binary, so frame times add up without rounding: 24 frames make exactly 3
// s.
constexpr float kFrame = 0.125f;

class TimerTest : public ::testing::Test {
protected:
    TimerTest() { engine.SetSimulatedClock(true); }
    Engine engine;
};

TEST_F(TimerTest, DefaultDelayIsThreeSeconds) {
    GameObject* go = GameObject::Create("Explosion");
    auto* timer = go->AddComponent<TimerDestroyActor>();
    EXPECT_EQ(timer->TimeDelay, 3.f);
    Ref<GameObject> ref = go;
    for (int i = 0; i < 23; ++i) engine.RunFrame(kFrame);  // 2.875 s
    EXPECT_NE(ref, nullptr);
    engine.RunFrame(kFrame);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(TimerTest, ZeroDelayRemovesTheObjectOneFrameAfterItIsEnabled) {
    // A copy of a template, made during play by another behaviour's frame work.
    struct Spawner : Behaviour {
        RINGFALL_COMPONENT(Spawner)
    public:
        Ref<GameObject> prefab, spawned;
        bool tweenCompleted = false;
        void Update() override {
            // Once the copy is destroyed, spawned reads null again; tweenCompleted is then what
            // prevents a second spawn.
            if (spawned != nullptr || tweenCompleted) return;
            GameObject* go = Instantiate(prefab.get(), Vector3::zero(), Quaternion::identity());
            // At 5 s the tween is far from done after two frames, so its completion can only come
            // from the removal.
            Tween::Move(go->transform(), {0, 0, 9}, 5.f).OnComplete([this] { tweenCompleted = true; });
            spawned = go;
        }
    };
    GameObject* prefab = GameObject::CreateTemplate("Projectile");
    prefab->AddComponent<TimerDestroyActor>()->TimeDelay = 0.f;
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    spawner->prefab = prefab;
    engine.RunFrame(kFrame);  // the spawner's first frame: it spawns
    Ref<GameObject> projectile = spawner->spawned;
    ASSERT_NE(projectile, nullptr);
    EXPECT_FALSE(spawner->tweenCompleted);
    engine.RunFrame(kFrame);
    // Its tweens were jumped to their end (running their completion) before it went.
    EXPECT_TRUE(spawner->tweenCompleted);
    EXPECT_EQ(projectile, nullptr);
}

TEST_F(TimerTest, SwitchingTheObjectOffHoldsTheRemovalUntilItIsEnabledAgain) {
    GameObject* prefab = GameObject::CreateTemplate("Explosion");
    prefab->AddComponent<TimerDestroyActor>()->TimeDelay = 0.5f;
    GameObject* go = Instantiate(prefab);
    Ref<GameObject> ref = go;
    engine.RunFrame(kFrame);
    go->SetActive(false);
    // Eight frames are 1 s, twice the delay.
    for (int i = 0; i < 8; ++i) engine.RunFrame(kFrame);
    EXPECT_NE(ref, nullptr);
    go->SetActive(true);  // counts again from here
    // Three frames reach 0.375 s and the fourth 0.5 s. If the frame before the switch-off still
    // counted, the object would already be gone here.
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
    EXPECT_NE(ref, nullptr);
    engine.RunFrame(kFrame);
    EXPECT_EQ(ref, nullptr);
}

}  // namespace
