#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

class PhysicsController : public ::testing::Test {
protected:
    // A controller standing on a floor whose top is at y = 0, capsule from y = 0 to 2.
    CharacterController* Walker(const Vector3& feet = Vector3::zero()) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        return cc;
    }
    Vector3 Feet(CharacterController* cc) { return cc->transform()->position(); }
    void Walk(CharacterController* cc, const Vector3& step, int times) {
        for (int i = 0; i < times; ++i) {
            cc->Move(step + Vector3{0, -0.01f, 0});
            engine.RunFrame(0.02f);
        }
    }
    Engine engine;
};

TEST_F(PhysicsController, DefaultsMatchTheCharacters) {
    CharacterController cc;
    EXPECT_EQ(cc.height(), 2.f);
    EXPECT_EQ(cc.radius(), 0.5f);
    EXPECT_EQ(cc.skinWidth(), 0.08f);
    EXPECT_EQ(cc.stepOffset(), 0.3f);
    EXPECT_EQ(cc.slopeLimit(), 45.f);
    EXPECT_EQ(cc.minMoveDistance(), 0.001f);
}

TEST_F(PhysicsController, WalksAlongTheFloor) {
    Floor();
    CharacterController* cc = Walker();
    engine.RunFrame(0.02f);
    Walk(cc, {0, 0, 0.12f}, 50);
    EXPECT_NEAR(Feet(cc).z, 6.f, 1e-3f);
    EXPECT_GE(Feet(cc).y, 0.f);
    EXPECT_LE(Feet(cc).y, cc->skinWidth() + 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 6.f, 0.01f);
}

TEST_F(PhysicsController, StopsAtAWallAndSlidesAlongIt) {
    Floor();
    Box("Wall", {0, 1, 3}, {10, 2, 1});  // its face at z = 2.5
    CharacterController* cc = Walker();
    engine.RunFrame(0.02f);
    Walk(cc, {0, 0, 0.15f}, 30);
    const float stop = 2.5f - 0.5f - cc->skinWidth();
    EXPECT_NEAR(Feet(cc).z, stop, 0.01f);
    EXPECT_NE(cc->collisionFlags() & CollisionFlags::Sides, 0u);
    // Pushing diagonally into the wall slides along it at the part of the motion along the wall.
    const float x0 = Feet(cc).x;
    Walk(cc, {0.1f, 0, 0.1f}, 20);
    EXPECT_NEAR(Feet(cc).z, stop, 0.01f);
    EXPECT_NEAR(Feet(cc).x - x0, 2.f, 0.02f);
}

TEST(PhysicsControllerSteps, ClimbsAStepUpToTheStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.45f, false}}) {
        Engine e;
        Floor();
        Box("Step", {0, c.height * 0.5f, 4}, {10, c.height, 4});  // from z = 2 on
        GameObject* go = GameObject::Create("Walker");
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        e.RunFrame(0.02f);
        for (int i = 0; i < 40; ++i) {
            cc->Move({0, -0.01f, 0.1f});
            e.RunFrame(0.02f);
        }
        const Vector3 feet = go->transform()->position();
        if (c.climbs) {
            EXPECT_NEAR(feet.z, 4.f, 0.1f) << c.height;
            EXPECT_NEAR(feet.y, c.height + cc->skinWidth(), 0.02f) << c.height;
            EXPECT_TRUE(cc->isGrounded()) << c.height;
        } else {
            EXPECT_LT(feet.z, 2.f - 0.45f) << c.height;  // in front of the step
            EXPECT_LT(feet.y, 0.1f) << c.height;
        }
    }
}

TEST(PhysicsControllerSteps, ClimbsGentleSlopesAndNotSteepOnes) {
    for (float angle : {30.f, 60.f}) {
        Engine e;
        Floor();
        // A ramp rising toward +z from z = 2.
        GameObject* ramp = Box("Ramp", {0, 0, 0}, {10, 0.2f, 8});
        const float rad = angle * Mathf::Deg2Rad;
        ramp->transform()->SetRotation(Quaternion::Euler(-angle, 0, 0));
        ramp->transform()->SetPosition({0, 4 * std::sin(rad) - 0.1f * std::cos(rad), 2 + 4 * std::cos(rad)});
        GameObject* go = GameObject::Create("Walker");
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        e.RunFrame(0.02f);
        for (int i = 0; i < 40; ++i) {
            cc->Move({0, -0.05f, 0.1f});
            e.RunFrame(0.02f);
        }
        const Vector3 feet = go->transform()->position();
        if (angle < 45.f)
            EXPECT_GT(feet.y, 0.5f) << angle;  // well up the ramp
        else
            EXPECT_LT(feet.y, 0.35f) << angle;  // at most a step's height
    }
}

TEST_F(PhysicsController, IsGroundedExactlyWhenTheLastMoveTouchedSomethingBelow) {
    Floor();
    CharacterController* cc = Walker();
    engine.RunFrame(0.02f);
    struct Case {
        const char* name;
        Vector3 feet;
        Vector3 motion;
        bool grounded;
    };
    const Case cases[] = {
        {"pressing down on the floor", {0, 0, 0}, {0, -0.01f, 0}, true},
        {"walking on the floor", {0, 0, 0}, {0.1f, 0, 0}, true},
        {"hovering within the skin", {0, 0.05f, 0}, {0, -0.002f, 0}, true},
        {"jumping off the floor", {0, 0, 0}, {0, 0.5f, 0}, false},
        {"falling, far above", {0, 1, 0}, {0, -0.1f, 0}, false},
        {"walking, far above", {0, 1, 0}, {0.1f, 0, 0}, false},
        {"falling onto the floor", {0, 0.1f, 0}, {0, -0.5f, 0}, true},
        {"too short to move", {0, 0, 0}, {0, -0.0005f, 0}, false},
    };
    for (const Case& c : cases) {
        cc->transform()->SetPosition(c.feet);
        cc->Move(c.motion);
        EXPECT_EQ(cc->isGrounded(), c.grounded) << c.name;
    }
    // Landing: a fall that reaches the floor stops on it.
    cc->transform()->SetPosition({0, 0.1f, 0});
    cc->Move({0, -0.5f, 0});
    EXPECT_NEAR(Feet(cc).y, cc->skinWidth(), 0.01f);
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
}

TEST_F(PhysicsController, ItsOwnHierarchyNeverBlocksIt) {
    Floor();
    CharacterController* cc = Walker();
    // A ragdoll bone and a weapon of the character, in the capsule's way.
    GameObject* bone = Box("Bone", {0, 1, 0.4f}, {0.3f, 0.3f, 0.3f}, cc->transform());
    Body(bone, 1, true);
    Box("Blade", {0, 1, 0.9f}, {0.2f, 0.2f, 0.6f}, bone->transform());
    engine.RunFrame(0.02f);
    Walk(cc, {0, 0, 0.1f}, 10);
    EXPECT_NEAR(Feet(cc).z, 1.f, 1e-3f);
}

TEST_F(PhysicsController, DisabledControllerNeitherMovesNorCollides) {
    Floor();
    CharacterController* cc = Walker();
    engine.RunFrame(0.02f);
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_EQ(Feet(cc), Vector3::zero());
    EXPECT_FALSE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, 6.f));
    cc->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit, 6.f));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsController, DynamicBodiesBumpIntoItWithoutMovingIt) {
    Floor();
    CharacterController* cc = Walker();
    GameObject* crate = Box("Crate", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
    Body(crate);
    Step(engine, 60);
    EXPECT_NEAR(crate->transform()->position().y, 2.2f, 0.05f);  // resting on the capsule's top
    EXPECT_EQ(Feet(cc), Vector3::zero());
}

// Crates too tall to step onto, asleep on the floor or falling onto it: the walker stops a skin
// width short of the one in its way, however far a single move goes, and passes those beside its
// path.
TEST(PhysicsControllerBodies, StopsAtTheMovingBodyInItsWayHoweverLongTheMove) {
    struct Case {
        const char* what;
        float step;  // m per move
        int moves;
        float dropFrom;  // height of the crates' bottoms when they are made
    };
    const Case cases[] = {
        {"short moves, crates at rest", 0.05f, 60, 0.f},
        {"one long move, crates at rest", 2.5f, 1, 0.f},
        {"short moves, crates falling", 0.05f, 60, 1.5f},
        {"one long move, crates still in the air", 2.5f, 1, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Floor();
        GameObject* go = GameObject::Create("Walker");
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        for (const Vector3& at : {Vector3{0, 0, 3}, Vector3{1.5f, 0, 1.5f}, Vector3{-1.5f, 0, 2}, Vector3{0, 0, -2}})
            Body(Box("Crate", at + Vector3{0, c.dropFrom + 0.6f, 0}, {0.4f, 1.2f, 0.4f}));
        engine.RunFrame(0.02f);
        for (int i = 0; i < c.moves; ++i) {
            cc->Move({0, -0.01f, c.step});
            engine.RunFrame(0.02f);
        }
        EXPECT_NEAR(go->transform()->position().z, 3.f - 0.2f - 0.5f - cc->skinWidth(), 0.01f);
        EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-4f);
    }
}

TEST_F(PhysicsController, OtherCharactersBlockByTheirCapsulesNotTheirAnimatedLimbs) {
    Floor();
    CharacterController* cc = Walker();
    CharacterController* other = Walker({0, 0, 3});
    // The other's arm reaches out toward the walker, well in front of its capsule.
    GameObject* arm = Box("Arm", {0, 1, -1.f}, {0.2f, 0.2f, 1.2f}, other->transform());
    Body(arm, 1, true);
    engine.RunFrame(0.02f);
    Walk(cc, {0, 0, 0.1f}, 30);
    // Stopped a skin width short of the other's capsule; the arm it walked through.
    EXPECT_NEAR(Feet(cc).z, 3.f - 1.f - cc->skinWidth(), 2e-3f);
    // Queries still meet the arm.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 2.46f}, {0, -1, 0}, hit, 4.f));
    EXPECT_EQ(hit.collider->gameObject(), arm);
}

TEST_F(PhysicsController, ARestingControllerFallsOnceItsGroundIsGone) {
    GameObject* floor = Floor();
    CharacterController* cc = Walker();
    engine.RunFrame(0.02f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cc->Move({0, -0.05f, 0}), CollisionFlags::Below);
        engine.RunFrame(0.02f);
    }
    EXPECT_EQ(Feet(cc), Vector3::zero());
    Destroy(floor);
    engine.RunFrame(0.02f);
    EXPECT_EQ(cc->Move({0, -0.05f, 0}), CollisionFlags::None);
    EXPECT_NEAR(Feet(cc).y, -0.05f, 1e-4f);
}

TEST_F(PhysicsController, AControllerPushedAsideRestsNoMore) {
    Floor();
    Box("Ledge", {0, 0.1f, 3}, {2, 0.2f, 2});  // its top at 0.2, from z = 2 to 4
    CharacterController* cc = Walker();
    engine.RunFrame(0.02f);
    EXPECT_TRUE(cc->Move({0, -0.05f, 0}) & CollisionFlags::Below);
    // Set down over the ledge by the game: the next press finds the ledge, not the floor.
    cc->transform()->SetPosition({0, 0.4f, 3});
    engine.RunFrame(0.02f);
    EXPECT_TRUE(cc->Move({0, -0.5f, 0}) & CollisionFlags::Below);
    EXPECT_NEAR(Feet(cc).y, 0.2f + cc->skinWidth(), 2e-3f);
}

}  // namespace
