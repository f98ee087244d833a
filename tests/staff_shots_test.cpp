#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ItemCatalogue.h"
#include "content/StaffFactory.h"
#include "content/WeaponFactory.h"
#include "game/flow/GameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/FireBall.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGun.h"
#include "game/player/WindBall.h"
#include "game/shared/IDamage.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace {

// An enemy with no health and no invulnerability: it writes down the damage of every blow, so the
// length of hits is the exact number of TakeDamage calls, including those a real enemy would
// ignore.
class Target : public Behaviour, public IDamage {
    RINGFALL_COMPONENT(Target)
public:
    std::vector<float> hits;
    void TakeDamage(float damage, Vector3, Vector3, WeaponEffect, WeaponEffect) override { hits.push_back(damage); }
};

// A marker without behaviour, put on the lightning effect's template so that Live<Bolt>() can
// count the effects that were shown.
class Bolt : public Behaviour {
    RINGFALL_COMPONENT(Bolt)
};

// Lets a test touch a ball as its trigger would be touched.
class TestBall : public FireBall {
    RINGFALL_COMPONENT(TestBall)
public:
    // Calling the handler by hand lets a test choose which collider comes first and check the
    // result before any frame has run.
    void Touch(::Collider* c) { OnTriggerEnter(c); }
};

// Finds the components of one type whose objects are not on their way out. Destroy only marks an
// object until the frame ends, so without the IsDestroying check a ball that is already finished
// would still be counted.
template <class T>
std::vector<T*> Live() {
    std::vector<T*> out;
    for (T* t : FindObjectsOfType<T>())
        if (!t->gameObject()->IsDestroying()) out.push_back(t);
    return out;
}

struct StaffFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so no objects or clock carry over from one
    // test to the next.
    Engine engine;
    void SetUp() override { GameManager::GameState = GameState::Gameplay; }
    // These two are reached through static members and not through the test's engine, so they are
    // put back here for whichever test comes next.
    void TearDown() override {
        GameManager::GameState = GameState::Menu;
        Physics::ResetLayerCollisions();
    }

    void Run(float seconds) {
        // The time becomes a whole number of 20 ms frames: 0.6 s is 30. Rounding matters because
        // the float quotient can land just under the whole number, and a plain cast would then
        // drop a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) engine.RunFrame(0.02f);
    }

    template <class B = FireBall>
    static GameObject* BallTemplate(GunType type = GunType::Fire) {
        GameObject* t = GameObject::CreateTemplate("Ball");
        auto* sphere = t->AddComponent<SphereCollider>();
        sphere->SetRadius(0.3f);
        sphere->SetIsTrigger(true);
        B* ball = t->AddComponent<B>();
        // The type is set only on balls that are a FireBall; for another class, such as a WindBall
        // that is not one, the assignment is not even compiled.
        if constexpr (std::is_base_of_v<FireBall, B>) ball->gunType = type;
        return t;
    }

    // A staff at the origin whose muzzle faces +z, with its weapon's numbers, switched off until
    // the test has set its gun up (its firing loop starts when it is switched on).
    static PlayerGun* Staff(GameObject* bullet, float damage = 100, float force = 4) {
        GameObject* go = GameObject::Create("Staff");
        go->SetActive(false);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The level 21 and the second effect, Stun, are looked for again on the ball in the boost
        // test, which shows that a shot carries its staff's numbers.
        go->AddComponent<Weapon>()->Init(21, damage, force, WeaponEffect::Slow, WeaponEffect::Stun);
        GameObject* muzzle = GameObject::Create("Muzzle", go->transform());
        auto* gun = go->AddComponent<PlayerGun>();
        gun->Bullet = bullet;
        gun->dir = muzzle->transform();
        return gun;
    }

    static GameObject* Enemy(Vector3 at) {
        GameObject* go = GameObject::Create("Enemy");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        go->AddComponent<Target>();
        return go;
    }
};

TEST_F(StaffFixture, AShotgunFiresForwardAndFortyFiveDegreesEitherSideTowardPointsFromTheOrigin) {
    PlayerGun* gun = Staff(BallTemplate());
    gun->IsShotgun = true;
    gun->cooldown = 0.5f;
    gun->gameObject()->SetActive(true);
    // Past the first cooldown at 0.5 s but short of the second at 1 s, so exactly one volley is in
    // the air.
    Run(0.6f);
    std::vector<FireBall*> balls = Live<FireBall>();
    ASSERT_EQ(balls.size(), 3u);
    // From the origin every ball lies on its way to its goal, all equally far along it.
    const Vector3 goals[] = {{-50, 0, 50}, {0, 0, 50}, {50, 0, 50}};
    std::vector<Vector3> at;
    for (FireBall* b : balls) at.push_back(b->transform()->position());
    // Sorted from left to right to match goals, so the check does not depend on the order in which
    // the balls are found.
    std::sort(at.begin(), at.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    // The share of the flight done, read from the middle ball: at z = 2 it would be 0.04. The side
    // goals are about 70.7 units away against 50, so one share fits all three only if their
    // flights take the same time.
    const float along = at[1].z / 50.f;
    ASSERT_GT(along, 0.f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Vector3::Distance(at[i], goals[i] * along), 0.f, 1e-3f) << i;
}

TEST_F(StaffFixture, AMissedBallGoesWhenItsFlightEnds) {
    PlayerGun* gun = Staff(BallTemplate());
    gun->cooldown = 0.2f;
    gun->gameObject()->SetActive(true);
    Run(0.22f);
    ASSERT_EQ(Live<FireBall>().size(), 1u);
    gun->gameObject()->SetActive(false);  // no more shots
    // The ball left at about 0.2 s, so it is now some 9.5 s old and still flying; the next 0.6 s
    // takes it past ten seconds.
    Run(9.5f);
    EXPECT_EQ(Live<FireBall>().size(), 1u);
    Run(0.6f);
    EXPECT_TRUE(Live<FireBall>().empty());
}

TEST_F(StaffFixture, ABoostedStaffShootsBallsTwiceTheSizeWithItsBoostedNumbers) {
    struct Case {
        bool boosted;
        float scale, damage, force;
    };
    // A boost multiplies damage and force by 1.5 (100 to 150, 4 to 6) and doubles the ball's size.
    for (Case c : {Case{false, 1, 100, 4}, Case{true, 2, 150, 6}}) {
        PlayerGun* gun = Staff(BallTemplate());
        gun->gameObject()->SetActive(true);
        if (c.boosted) gun->GetComponent<Weapon>()->Boost();
        EXPECT_EQ(gun->IsBoost, c.boosted);
        GameObject* ball = gun->Shoot({0, 0, 1});
        ASSERT_NE(ball, nullptr);
        EXPECT_FLOAT_EQ(ball->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(ball->transform()->localScale().z, c.scale);
        auto* w = ball->GetComponent<FireBall>();
        EXPECT_FLOAT_EQ(w->damage, c.damage);
        EXPECT_FLOAT_EQ(w->Xforce, c.force);
        EXPECT_FLOAT_EQ(w->forceOffset, 50.f);  // the ball's own
        EXPECT_EQ(w->lv, 21);
        EXPECT_EQ(w->weaponEffect2, WeaponEffect::Stun);
        EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic());
        Destroy(gun->gameObject());
        Destroy(ball);
        // A frame of no length carries out the two Destroy calls without moving the clock, so the
        // next case starts with neither staff nor ball.
        engine.RunFrame(0.f);
    }
}

TEST_F(StaffFixture, AStaffHiddenAndShownAgainFiresAgainButNeverOutsideGameplay) {
    PlayerGun* gun = Staff(BallTemplate());
    gun->cooldown = 1.f;
    gun->gameObject()->SetActive(true);
    Run(1.02f);
    EXPECT_EQ(Live<FireBall>().size(), 1u);
    // The bag opened and closed: the loop starts again with the staff.
    gun->gameObject()->SetActive(false);
    Run(3.f);
    gun->gameObject()->SetActive(true);
    // The wait starts over in full when the staff is shown: nothing at 0.9 s, the second ball by
    // 1.1 s. The whole test lasts 8.22 s, less than a ball's flight, so the earliest ball still
    // counts at the end.
    Run(0.9f);
    EXPECT_EQ(Live<FireBall>().size(), 1u);
    Run(0.2f);
    EXPECT_EQ(Live<FireBall>().size(), 2u);
    // Outside play the ticks pass without shots; the first after play resumes comes on a tick.
    GameManager::GameState = GameState::EndGame;
    Run(2.f);
    EXPECT_EQ(Live<FireBall>().size(), 2u);
    GameManager::GameState = GameState::Gameplay;
    Run(0.9f);
    EXPECT_EQ(Live<FireBall>().size(), 2u);
    Run(0.2f);
    EXPECT_EQ(Live<FireBall>().size(), 3u);
}

TEST_F(StaffFixture, ABallsFirstHitWidensItAndReactsByItsElement) {
    struct Case {
        GunType type;
        bool flightGoesOn;  // its tween still runs after the hit
        float life;         // seconds it lives after the hit (0: gone at the frame's end)
    };
    const Case cases[] = {
        {GunType::Fire, false, 0},
        {GunType::Ice, false, 3},
        {GunType::Thunder, true, 3},
        {GunType::Wind, false, 5},
    };
    for (const Case& c : cases) {
        GameObject* ball = Instantiate(BallTemplate<TestBall>(c.type), Vector3::zero(), Quaternion::identity());
        auto* b = ball->GetComponent<TestBall>();
        // Stands in for the flight a staff would give the ball, so that the test can see whether
        // the hit stops it.
        Tween::Move(ball->transform(), {0, 0, 50}, 10.f);
        GameObject* enemy = Enemy({0, 0, 0.5f});
        b->Touch(enemy->GetComponent<BoxCollider>());
        // The touch, and for thunder the strike round the ball as well.
        EXPECT_EQ(enemy->GetComponent<Target>()->hits.size(), c.type == GunType::Thunder ? 2u : 1u);
        EXPECT_FLOAT_EQ(ball->GetComponent<SphereCollider>()->radius(), 1.f);
        EXPECT_EQ(Tween::IsTweening(ball->transform()), c.flightGoesOn) << int(c.type);
        if (c.life > 0) {
            // Checks on both sides of the lifetime: for ice, still there at 2.9 s and gone by 3.1
            // s.
            Run(c.life - 0.1f);
            EXPECT_FALSE(ball->IsDestroying()) << int(c.type);
            Run(0.2f);
        } else {
            engine.RunFrame(0.02f);
        }
        EXPECT_TRUE(Live<TestBall>().empty()) << int(c.type);
        Destroy(enemy);
        engine.RunFrame(0.f);
    }
}

TEST_F(StaffFixture, AnIceBallStaysFreezingWhatComesInUntilItMelts) {
    GameObject* ball = Instantiate(BallTemplate<TestBall>(GunType::Ice), Vector3::zero(), Quaternion::identity());
    auto* b = ball->GetComponent<TestBall>();
    GameObject* first = Enemy({0, 0, 0.5f});
    b->Touch(first->GetComponent<BoxCollider>());
    Run(2.f);
    GameObject* second = Enemy({0.5f, 0, 0});
    b->Touch(second->GetComponent<BoxCollider>());
    EXPECT_EQ(second->GetComponent<Target>()->hits.size(), 1u);
    // A later hit does not keep it any longer than the first one's three seconds.
    Run(1.1f);
    // The first touch was 3.1 s ago and the second only 1.1 s. Had the second restarted the three
    // seconds, the ball would have lived until 5 s.
    EXPECT_TRUE(Live<TestBall>().empty());
}

TEST_F(StaffFixture, AThunderBallStrikesEveryoneRoundItButTheOneWhoShotIt) {
    GameObject* pool = GameObject::Create("ObjectPool");
    GameObject* fx = GameObject::CreateTemplate("FxThunder");
    fx->AddComponent<ParticleSystem>();
    fx->AddComponent<Bolt>();
    pool->AddComponent<ObjectPool>()->AddPool("FxThunder", fx, 8);
    engine.RunFrame(0.02f);

    GameObject* ball = Instantiate(BallTemplate<TestBall>(GunType::Thunder), {0, 1, 0}, Quaternion::identity());
    auto* b = ball->GetComponent<TestBall>();
    GameObject* shooter = Enemy({0.6f, 1, 0});
    b->owner = shooter;
    GameObject* touched = Enemy({0, 1, 0.4f});
    GameObject* beside = Enemy({-0.7f, 1, 0});
    GameObject* far = Enemy({0, 1, -2.5f});
    // The enemies were placed after the last frame and none runs before the touch, so physics must
    // be given their positions for the strike to find them.
    Physics::SyncTransforms();
    b->Touch(touched->GetComponent<BoxCollider>());

    EXPECT_TRUE(shooter->GetComponent<Target>()->hits.empty());
    EXPECT_EQ(touched->GetComponent<Target>()->hits.size(), 2u);  // its invulnerability takes the second
    EXPECT_EQ(beside->GetComponent<Target>()->hits.size(), 1u);
    EXPECT_TRUE(far->GetComponent<Target>()->hits.empty());
    EXPECT_EQ(Live<Bolt>().size(), 2u);  // on the touched enemy and the one beside
    // Nor does the owner take the touch of its own ball.
    b->Touch(shooter->GetComponent<BoxCollider>());
    EXPECT_TRUE(shooter->GetComponent<Target>()->hits.empty());
}

TEST_F(StaffFixture, AWindBallDriftsTurningOneWayThenFromTheMirroredHeadingUntilItBlowsOut) {
    GameObject* ball = Instantiate(BallTemplate<WindBall>(), Vector3::zero(), Quaternion::identity());
    auto* w = ball->GetComponent<WindBall>();
    w->SetBullet(true, {0, 0.7f, 1});
    // The upward part of the heading is dropped, which keeps the drift level.
    EXPECT_EQ(w->dir.y, 0.f);
    auto yaw = [&] {
        // Angle gives only the size of the turn, so the sign comes from the side the ball faces:
        // positive toward +x.
        return Quaternion::Angle(Quaternion::identity(), ball->transform()->rotation()) *
               (ball->transform()->forward().x >= 0 ? 1.f : -1.f);
    };
    std::vector<float> headings;
    std::vector<Vector3> places{ball->transform()->position()};
    for (int step = 0; step < 100; ++step) {
        engine.RunFrame(0.02f);
        headings.push_back(yaw());
        places.push_back(ball->transform()->position());
    }
    // Index 24 is the 25th frame, 0.5 s in: one degree a frame, or 50 degrees a second.
    EXPECT_NEAR(headings[24], 25.f, 1e-3f);
    for (size_t i = 1; i < places.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(places[i - 1], places[i]), 0.04f, 1e-4f) << i;  // 2 units a second
        EXPECT_NEAR(places[i].y, 0.f, 1e-5f);
    }
    // After the first second the heading jumps to its mirror and turns on the same way.
    // (The turn peaks at 49 or 50 degrees, as the first second's end falls.)
    EXPECT_NEAR(headings[74], -25.f, 1.01f);
    EXPECT_NEAR(headings[75] - headings[74], 1.f, 1e-3f);
    EXPECT_NEAR(headings[10] - headings[9], 1.f, 1e-3f);
    // Two seconds have already passed in the loop, so this stops 0.1 s before the end of the
    // ball's life and the next run ends 0.1 s after it.
    Run(w->lifeSeconds - 2.1f);
    EXPECT_EQ(Live<WindBall>().size(), 1u);
    Run(0.2f);
    EXPECT_TRUE(Live<WindBall>().empty());
}

// The catalogue's staffs: levels 20-23 shoot fire, ice, thunder and wind, outward from the ring,
// and never at the player who holds them.
TEST_F(StaffFixture, TheCatalogueStaffsCarryTheirGunsPointingAwayFromTheHub) {
    ItemCatalogue::Register();
    const GunType kinds[] = {GunType::Fire, GunType::Ice, GunType::Thunder, GunType::Wind};
    for (int level = 0; level < WeaponFactory::kWeaponCount; ++level) {
        auto* gun = WeaponFactory::WeaponModel(level)->GetComponent<PlayerGun>();
        if (level < 20) {
            EXPECT_EQ(gun, nullptr) << level;
            continue;
        }
        ASSERT_NE(gun, nullptr) << level;
        // Level 20 is the first staff, so level 22 reads entry 2, thunder. A staff level added
        // after 23 needs its own entry in kinds.
        const GunType kind = kinds[level - 20];
        EXPECT_EQ(gun->GunType, kind);
        EXPECT_EQ(StaffFactory::GunOf(level), kind);
        ASSERT_TRUE(gun->Bullet && gun->dir);
        EXPECT_EQ(gun->IsWindMove, kind == GunType::Wind);
        EXPECT_EQ(gun->Bullet->GetComponent<WindBall>() != nullptr, kind == GunType::Wind);
        if (kind != GunType::Wind) EXPECT_EQ(gun->Bullet->GetComponent<FireBall>()->gunType, kind);
        EXPECT_GT(gun->cooldown, 0.f);
        // The staff's forward points at the hub; its muzzle the other way.
        EXPECT_NEAR(Vector3::Dot(gun->dir->forward(), gun->transform()->forward()), -1.f, 1e-4f);
    }

    Rigidbody* hub = WeaponFactory::CreateHub();
    GameObject* holder = GameObject::Create("Player");
    auto* player = holder->AddComponent<PlayerController>();
    auto* ring = GameObject::Create("Ring")->AddComponent<ChainControll>();
    ring->ChainStart = hub;
    ring->player = player;
    ring->CreateWeapon(22, WeaponFactory::WeaponModel(22), 0);
    ASSERT_EQ(ring->WeaponsUse.size(), 1u);
    auto* gun = ring->WeaponsUse[0]->GetComponent<PlayerGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->owner.get(), holder);
    // Shot directly, without waiting for the cooldown. The ball must name the player as owner, not
    // the staff or the ring, because a ball spares only its owner.
    GameObject* ball = gun->Shoot(gun->dir->forward());
    EXPECT_EQ(ball->GetComponent<Weapon>()->owner.get(), holder);
}

}  // namespace
