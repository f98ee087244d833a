#include <gtest/gtest.h>

#include "content/EffectsFactory.h"
#include "game/enemies/DamageTxt.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"

namespace {

// Frames of 1/8 s, so the label's one second of life ends exactly on a frame.
constexpr float kFrame = 0.125f;

// A one-label pool, as the game's "DamageTxt" pool, at the world origin.
class NumberTest : public ::testing::Test {
protected:
    NumberTest() {
        engine.SetSimulatedClock(true);
        Random::InitState(11);
        GameObject* go = GameObject::Create("ObjectPool");
        pool = go->AddComponent<ObjectPool>();
        pool->AddPool("DamageTxt", EffectsFactory::Template("DamageTxt"), 1);
        engine.RunFrame(kFrame);
        label = go->transform()->GetChild(0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    void Show(Vector3 at, int value) { pool->SpawnDamageTxtFromPool(at, Quaternion::identity(), value, "DamageTxt"); }
    bool showing() const { return label->gameObject()->activeSelf(); }
    const std::string& text() const { return label->GetComponent<TextMesh>()->text; }

    Engine engine;
    ObjectPool* pool = nullptr;
    Transform* label = nullptr;
};

TEST_F(NumberTest, ShowsForOneSecondAtHeightTwoWhereverItWasPlaced) {
    // A character standing at height 10 still gets its number at world height 2.
    Show({3, 10, 4}, -25);
    ASSERT_TRUE(showing());
    EXPECT_EQ(text(), "-25");
    Vector3 p = label->position();
    EXPECT_EQ(p.y, 2.f);
    EXPECT_GE(p.x, 2.5f);
    EXPECT_LE(p.x, 3.5f);
    EXPECT_EQ(p.z, 4.f);
    float pop = label->localScale().x;
    EXPECT_GE(pop, 1.5f);
    EXPECT_LE(pop, 3.f);
    EXPECT_EQ(label->localScale(), Vector3(pop, pop, pop));

    Frames(7);  // 0.875 s
    ASSERT_TRUE(showing());
    EXPECT_EQ(label->position().y, 2.f);
    EXPECT_LT(label->localScale().x, pop * 0.3f);  // most of the shrink is done
    EXPECT_GT(label->localScale().x, 0.f);         // but it is cut off before the end

    Frames(1);  // 1 s: done, and ready to pop up again at the pool's next request
    EXPECT_FALSE(showing());
    EXPECT_EQ(label->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tween::IsTweening(label));
}

TEST_F(NumberTest, ReusedWhileShowingItJumpsAndShowsTheNewTextButKeepsItsLife) {
    Show({0, 0, 0}, 5);
    Frames(4);  // half its life
    float scale = label->localScale().x;
    Show({6, 9, -3}, 7);
    EXPECT_EQ(text(), "7");
    // Not re-animated: no new jitter, no new pop, and the end still comes at the first second.
    Frames(1);
    EXPECT_EQ(label->position(), Vector3(6, 2, -3));
    EXPECT_LT(label->localScale().x, scale);
    Frames(3);
    EXPECT_FALSE(showing());
}

TEST_F(NumberTest, SwitchedOffEarlyItForgetsItsOldLife) {
    Show({0, 0, 0}, 5);
    Frames(4);
    label->gameObject()->SetActive(false);
    EXPECT_FALSE(Tween::IsTweening(label));
    // Shown again, it lives its full second from now; the old tween must not end it early.
    Show({1, 0, 1}, 6);
    Frames(7);
    EXPECT_TRUE(showing());
    Frames(1);
    EXPECT_FALSE(showing());
}

TEST_F(NumberTest, QuittingStopsItsTweens) {
    Show({0, 0, 0}, 5);
    Frames(1);
    engine.NotifyApplicationQuit();
    EXPECT_FALSE(Tween::IsTweening(label));
}

}  // namespace
