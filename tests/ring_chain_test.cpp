/*
 * Builds a ring of weapons around a hub with no player attached and steps the engine by hand to
 * check how the ring spaces, spins, extends, boosts and drops its weapons. The fixture creates the
 * hand, the hub and the ring in that order and runs one zero-length frame so that the ring has
 * started before a test touches it. Tests then add weapons, set the walking direction and advance
 * in steps of 0.02, reading the ring's public fields after each stretch. Game state, layer
 * collisions, analytics and the ad service are shared by the whole process, so whatever changes
 * them puts them back. Two tests at the end check the layer table and the rope without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ItemCatalogue.h"
#include "content/Layers.h"
#include "content/WeaponFactory.h"
#include "game/ads/ApplovinBridge.h"
#include "game/flow/GameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/RopeController.h"
#include "game/player/Weapon.h"
#include "game/progress/ItemSO.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/Services.h"
#include "support/AdsWorld.h"

namespace {

// A ring with no player on a hub at `hubAt`: standing still unless `walking` is set.
struct RingFixture : ::testing::Test {
    Engine engine;
    ChainControll* ring = nullptr;
    Rigidbody* hub = nullptr;
    Transform* hand = nullptr;

    void SetUp() override {
        // The state has to be Gameplay before weapons are made, because a weapon made in the menu
        // starts hidden.
        GameManager::GameState = GameState::Gameplay;
        ItemCatalogue::Register();
        hand = GameObject::Create("WeaponPos")->transform();
        hand->SetPosition({2, 1, 3});
        hub = WeaponFactory::CreateHub();
        hub->transform()->SetPosition({2, 1, 3});
        ring = GameObject::Create("Ring")->AddComponent<ChainControll>();
        ring->ChainStart = hub;
        ring->WeaponPos = hand;
        engine.RunFrame(0.f);  // Start: speed 100, no boost
    }
    void TearDown() override { GameManager::GameState = GameState::Menu; }

    // The index restarts at 0 on each call, so Add(1) twice passes 0 both times; the spacing still
    // has to come out right from the number of weapons already on the ring.
    void Add(int count, int level = 0) {
        for (int i = 0; i < count; ++i) ring->CreateWeapon(level, WeaponFactory::WeaponModel(level), i);
    }
    // A frame of 0.02 is one physics step for the ring, so n frames give n increments of speed and
    // extension.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
    }
    // The ring counts as walking when standInDir is not zero; the direction chosen here is
    // arbitrary.
    void Walk(bool walking) { ring->standInDir = walking ? Vector3{0, 0, 1} : Vector3::zero(); }
};

float Yaw(const Weapon* w) { return w->transform()->localEulerAngles().y; }

TEST_F(RingFixture, WeaponsAreSpacedByWholeDegreesOneUnitFromTheHub) {
    struct Case {
        int count;
        int step;
    };
    // The step is 360 / count in whole degrees: 360 / 7 gives 51, so seven weapons cover 6 × 51 =
    // 306 degrees and the remainder is not shared out.
    for (Case c : {Case{1, 360}, Case{3, 120}, Case{7, 51}}) {
        for (auto& w : ring->WeaponsUse) Destroy(w->gameObject());
        ring->WeaponsUse.clear();
        engine.RunFrame(0.f);
        Add(c.count);
        // The test clears WeaponsUse but not StartPosWeapon, so this size shows that adding
        // weapons rebuilds the places: appending would leave 1 + 3 = 4 after the second case.
        ASSERT_EQ(ring->StartPosWeapon.size(), static_cast<size_t>(c.count));
        for (int k = 0; k < c.count; ++k) {
            const Weapon* w = ring->WeaponsUse[static_cast<size_t>(k)].get();
            const float want = std::fmod(static_cast<float>(k * c.step), 360.f);
            // Adding 360 before the remainder brings a negative yaw into the range of the expected
            // one: -120 becomes 240.
            EXPECT_NEAR(std::fmod(Yaw(w) + 360.f, 360.f), want, 0.01f) << c.count << " weapons, #" << k;
            // The place on the circle: one unit from the hub, at the hub's height, behind the weapon.
            const Vector3 place = ring->StartPosWeapon[static_cast<size_t>(k)];
            // The places are offsets from the hub, not world positions: the hub stands at (2, 1,
            // 3), which is itself about 3.7 from the origin.
            EXPECT_NEAR(place.magnitude(), 1.f, 1e-4f);
            EXPECT_NEAR(place.y, 0.f, 1e-4f);
            const Vector3 forward = w->transform()->forward();
            // A dot product of -1 between unit vectors means they are opposite. The offset can be
            // compared with a world direction only while the hub is unturned, which holds because
            // the frames so far had zero length.
            EXPECT_NEAR(Vector3::Dot(place, forward), -1.f, 1e-3f);
        }
    }
    // Seven weapons: the last at 306 degrees, leaving a gap of 54 before the first.
    EXPECT_NEAR(Yaw(ring->WeaponsUse.back().get()), 306.f, 0.01f);
}

TEST_F(RingFixture, TheTwentySecondWeaponIsRefused) {
    // 21 is the largest ring; one more must change neither the weapons nor their places.
    Add(21);
    EXPECT_EQ(ring->WeaponsUse.size(), 21u);
    Add(1);
    EXPECT_EQ(ring->WeaponsUse.size(), 21u);
    EXPECT_EQ(ring->StartPosWeapon.size(), 21u);
}

// Each weapon adds 2 to the speed per step while walking and takes off 1 while standing, until the
// speed reaches the maximum or falls to 100.
TEST_F(RingFixture, SpinRatesPerPhysicsStepScaleWithTheWeapons) {
    struct Case {
        const char* name;
        int weapons;
        bool walking;
        bool boosted;
        float startSpeed;
        float perStep;  // change of speed per step until the limit
        float limit;
    };
    const Case cases[] = {
        {"one walking", 1, true, false, 100, 2, 400},        {"two walking", 2, true, false, 100, 4, 400},
        {"one walking boosted", 1, true, true, 100, 2, 500}, {"one standing", 1, false, false, 300, -1, 100},
        {"two standing", 2, false, false, 300, -2, 100},
    };
    for (const Case& c : cases) {
        for (auto& w : ring->WeaponsUse) Destroy(w->gameObject());
        ring->WeaponsUse.clear();
        // The cases share one ring and a boost raises maxSpeed to 500, so the limit is put back
        // before each case.
        ring->maxSpeed = 400;
        Add(c.weapons);
        if (c.boosted) ring->OnBoostRewarded();
        Walk(c.walking);
        ring->speed = c.startSpeed;
        // The number of steps to the limit: from 100 to 400 at 2 per step is 150. The loop runs 20
        // steps more to show that the speed then stays there.
        const float reach = std::fabs(c.limit - c.startSpeed) / std::fabs(c.perStep);
        for (int step = 1; step <= static_cast<int>(reach) + 20; ++step) {
            const Quaternion before = hub->rotation();
            Steps(1);
            const float want = step <= reach ? c.startSpeed + c.perStep * step : c.limit;
            // Speed is in degrees per second, and the hub turns by the speed after this step's
            // change: at 400 a step of 0.02 turns it 8 degrees.
            ASSERT_NEAR(ring->speed, want, 1e-3f) << c.name << ", step " << step;
            // The hub turned by this step's speed about its own up axis.
            EXPECT_NEAR(Quaternion::Angle(before, hub->rotation()), want * 0.02f, 0.05f) << c.name << ", step " << step;
        }
    }
}

TEST_F(RingFixture, WalkingExtendsAndLevelsTheRingStandingPullsItInAndTilts) {
    Add(2);
    // The point, relative to the hub, where the weapons gather at extension 0.
    const Vector3 pulledIn{0, 0.5f, 0};
    Walk(true);
    Steps(25);  // two weapons: 0.02 of extension per step
    EXPECT_NEAR(ring->WPos, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ring->XRot, 0.f);
    // Each weapon is placed with the values after its own increment: the first one step behind.
    for (size_t i = 0; i < 2; ++i) {
        const float extension = i == 0 ? 0.49f : 0.5f;
        // A straight blend from the gathering point to the weapon's place. The first weapon's
        // place is (0, 0, -1), so at 0.49 it sits at (0, 0.255, -0.49).
        const Vector3 want = pulledIn + (ring->StartPosWeapon[i] - pulledIn) * extension;
        EXPECT_NEAR(Vector3::Distance(ring->WeaponsUse[i]->transform()->localPosition(), want), 0.f, 1e-4f);
    }
    // 30 steps would add 0.6 to the 0.5 reached so far, so this also shows that the extension
    // stops at 1.
    Steps(30);
    EXPECT_FLOAT_EQ(ring->WPos, 1.f);
    Walk(false);
    Steps(60);
    EXPECT_FLOAT_EQ(ring->WPos, 0.f);
    EXPECT_FLOAT_EQ(ring->XRot, -15.f);
    for (auto& w : ring->WeaponsUse) {
        EXPECT_NEAR(Vector3::Distance(w->transform()->localPosition(), pulledIn), 0.f, 1e-4f);
        // Euler angles are read back between 0 and 360, so a tilt of -15 appears as 345.
        EXPECT_NEAR(w->transform()->localEulerAngles().x, 345.f, 0.01f);
    }
    // The hub sits where the hand is, every step.
    hand->SetPosition({-4, 2, 1});
    Steps(1);
    EXPECT_NEAR(Vector3::Distance(hub->position(), {-4, 2, 1}), 0.f, 1e-4f);
}

TEST_F(RingFixture, WeaponsTakeTheirNumbersFromTheCatalogue) {
    const auto catalogue = ItemCatalogue::Weapons();
    // The levels lie on both sides of each change of ten, as the force uses whole division: 9 / 10
    // + 2 is 2, 10 / 10 + 2 is 3 and 20 / 10 + 2 is 4.
    for (int lv : {0, 9, 10, 19, 20, 23}) {
        Add(1, lv);
        // A new weapon goes to the end of the list, so the last one is the one just made.
        const Weapon* w = ring->WeaponsUse.back().get();
        const ItemSO& item = catalogue[static_cast<size_t>(lv)];
        EXPECT_EQ(w->lv, lv);
        EXPECT_FLOAT_EQ(w->damage, static_cast<float>(item.value));
        EXPECT_FLOAT_EQ(w->Xforce, static_cast<float>(lv / 10 + 2));
        EXPECT_EQ(w->weaponEffect, item.effect1);
        EXPECT_EQ(w->weaponEffect2, item.effect2);
        EXPECT_EQ(w->gameObject()->layer(), Layers::kPlayerWeapon);
        EXPECT_TRUE(w->rb && w->rb->isKinematic());
        for (BoxCollider* box : w->GetComponentsInChildren<BoxCollider>(true)) EXPECT_TRUE(box->isTrigger());
    }
}

TEST_F(RingFixture, AWeaponMadeInTheMenuStaysHiddenUntilShown) {
    GameManager::GameState = GameState::Menu;
    Add(1);
    // Going back to Gameplay does not reveal the first weapon: the state counts when a weapon is
    // made, and only ShowWeapon changes it afterwards.
    GameManager::GameState = GameState::Gameplay;
    Add(1);
    EXPECT_FALSE(ring->WeaponsUse[0]->gameObject()->activeSelf());
    EXPECT_TRUE(ring->WeaponsUse[1]->gameObject()->activeSelf());
    ring->ShowWeapon(true);
    EXPECT_TRUE(ring->WeaponsUse[0]->gameObject()->activeSelf());
    ring->ShowWeapon(false);
    EXPECT_FALSE(ring->WeaponsUse[1]->gameObject()->activeSelf());
}

// The boost button asks for a rewarded ad and logs the request either way; only an ad watched
// to the end boosts the ring.
TEST_F(RingFixture, TheBoostButtonBoostsOnlyForACompletedAd) {
    std::vector<RecordedEvent> events;
    Services::SetAnalytics(std::make_unique<RecordingAnalytics>(&events));
    Add(1, 12);
    struct Case {
        const char* name;
        bool shown, completed;
    } cases[] = {{"no ad to show", false, false}, {"closed early", true, false}, {"watched", true, true}};
    // The boost stays on the ring once given, so the watched ad has to come last; placed earlier,
    // it would leave IsBoost set for the cases that expect false.
    for (const Case& c : cases) {
        events.clear();
        ApplovinBridge::SetRewardedService([&](std::function<void()> done, std::function<void()> failed) {
            if (c.shown) c.completed ? done() : failed();
            return c.shown;
        });
        ring->Boost();
        EXPECT_EQ(ring->IsBoost, c.completed) << c.name;
        EXPECT_FLOAT_EQ(ring->maxSpeed, c.completed ? 500.f : 400.f) << c.name;
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].name, "WatchAds_Boost") << c.name;
    }
    // The service refers to this test's locals and the analytics writes into its event list, so
    // both are removed before those go out of scope.
    ApplovinBridge::SetRewardedService({});
    Services::Reset();
}

TEST_F(RingFixture, TheBoostReachesWeaponsAddedLater) {
    Add(1, 12);
    // One weapon exists before the boost and one is made after it; both must end with the same
    // numbers.
    ring->OnBoostRewarded();
    Add(1, 12);
    EXPECT_TRUE(ring->IsBoost);
    EXPECT_FLOAT_EQ(ring->maxSpeed, 500.f);
    for (auto& w : ring->WeaponsUse) {
        // Level 12 has a damage of 44, which becomes 66, and a force of 12 / 10 + 2 = 3, which
        // becomes 4.5.
        EXPECT_FLOAT_EQ(w->damage, 44.f * 1.5f);
        EXPECT_FLOAT_EQ(w->Xforce, 3.f * 1.5f);
        EXPECT_FLOAT_EQ(w->rb->mass(), 2.f);
        EXPECT_FLOAT_EQ(w->transform()->localScale().x, 2.f);
    }
}

TEST_F(RingFixture, RemovingAWeaponLeavesItsGapUntilTheRingIsRespaced) {
    Add(1, 3);
    Add(1, 5);
    Add(1, 3);
    // Two weapons have level 3, and only the first of them goes, which leaves 5 and then 3.
    ring->RemoveWeaponUse(3);
    ASSERT_EQ(ring->WeaponsUse.size(), 2u);
    EXPECT_EQ(ring->WeaponsUse[0]->lv, 5);
    EXPECT_EQ(ring->StartPosWeapon.size(), 3u);
    ring->RemoveWeaponUse(7);  // none of that level: nothing happens
    EXPECT_EQ(ring->WeaponsUse.size(), 2u);
    ring->ResetWeaponPos();
    EXPECT_EQ(ring->StartPosWeapon.size(), 2u);
    // With two weapons the step is 180 degrees, where the same weapon stood at 240 in the ring of
    // three.
    EXPECT_NEAR(Yaw(ring->WeaponsUse[1].get()), 180.f, 0.01f);
}

TEST(RingLayers, TheRingMissesItsOwnerButReachesEveryoneElse) {
    ConfigureLayers();
    using namespace Layers;
    EXPECT_FALSE(Physics::LayersCollide(kPlayerWeapon, kPlayerBody));
    EXPECT_FALSE(Physics::LayersCollide(kPlayerWeapon, kPlayerWeapon));
    EXPECT_FALSE(Physics::LayersCollide(kPlayerWeapon, kRivalWeapon));
    EXPECT_TRUE(Physics::LayersCollide(kPlayerWeapon, kCharacterBody));
    EXPECT_TRUE(Physics::LayersCollide(kPlayerWeapon, kDefault));
    // The same body that the player's own ring passes through is hit by a rival's ring.
    EXPECT_TRUE(Physics::LayersCollide(kRivalWeapon, kPlayerBody));
    EXPECT_TRUE(Physics::LayersCollide(kDefault, kGround));
    EXPECT_TRUE(Physics::LayersCollide(kCharacterBody, kGround));
    EXPECT_FALSE(Physics::LayersCollide(kUI, kDefault));
    // The collision table outlives the test, so it is reset for whatever runs next.
    Physics::ResetLayerCollisions();
}

TEST(RingRope, TheSpringPullsBothEndsTogetherOnTheGroundAndDrawsTheLine) {
    Engine engine;
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    a->SetPosition({0, 3, 0});
    b->SetPosition({7, 1, 0});
    GameObject* go = GameObject::Create("Rope");
    auto* rope = go->AddComponent<RopeController>();
    rope->startObject = a;
    rope->endObject = b;
    rope->lineRenderer = go->AddComponent<LineRenderer>();
    engine.RunFrame(0.1f);
    // 3D distance sqrt(53) > 5: each end moves 0.1 × (sqrt(53) − 5) along the line, horizontally.
    const Vector3 u = Vector3{7, -2, 0}.normalized();
    // About 0.1 × 2.28 = 0.228; with u.x near 0.96 each end moves 0.219 along x, to 0.219 and
    // 6.781.
    const float step = 0.1f * (std::sqrt(53.f) - 5.f);
    EXPECT_NEAR(a->position().x, u.x * step, 1e-4f);
    EXPECT_NEAR(b->position().x, 7 - u.x * step, 1e-4f);
    // The heights do not follow the pull: both ends are put at 0.2, whatever height they started
    // from.
    EXPECT_FLOAT_EQ(a->position().y, 0.2f);
    EXPECT_FLOAT_EQ(b->position().y, 0.2f);
    ASSERT_EQ(rope->lineRenderer->positionCount(), 2);
    // The line's second point equals the end's position after the pull, so the line is drawn from
    // the moved ends.
    EXPECT_EQ(rope->lineRenderer->GetPosition(1), b->position());
}

}  // namespace
