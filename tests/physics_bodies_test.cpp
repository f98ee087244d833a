/*
 * Checks how rigid bodies respond to forces, parenting, kinematic switches, collision settings and
 * broken input. Each test builds its own Engine, places objects with the scene helpers, advances
 * fixed steps of 0.02 s with Step, then compares transforms and velocities with values worked out
 * by hand. Poses and simulation membership are read after a step, because the world picks up
 * changes while stepping. The tests on bad input also capture log warnings through a process-wide
 * listener, which has to be removed before the vector it fills goes out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

// Looks the world up through the current engine on each call. The table test creates a new Engine
// per case, so a reference kept from one case would belong to an engine that no longer exists in
// the next.
PhysicsWorld& World() { return Engine::Get().GetOrCreateSystem<PhysicsWorld>(); }

TEST(PhysicsBodies, ImpulseAtAPointThrowsAndSpinsTheBody) {
    Engine engine;
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate, 2.f);
    // Gravity and angular drag are off so that the velocities checked below come from the impulse
    // alone.
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    Step(engine, 1);
    // Put to sleep on purpose: the impulse has to wake the body by itself, before the next step
    // runs.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // 10 N·s along z, half a metre above the centre.
    rb->AddForceAtPosition({0, 0, 10}, crate->transform()->position() + Vector3{0, 0.5f, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Step(engine, 1);
    // 10 N·s on 2 kg gives 5 m/s; where the impulse is applied does not change the linear part.
    EXPECT_NEAR(rb->velocity().z, 5.f, 1e-3f);  // J / m
    // L = r × J = (5, 0, 0); a 2 kg unit cube has I = m / 6.
    EXPECT_NEAR(rb->angularVelocity().x, 15.f, 1e-2f);
    // The lever arm is along y and the impulse along z, so their cross product has an x part only
    // and no spin about y may appear.
    EXPECT_NEAR(rb->angularVelocity().y, 0.f, 1e-4f);
    Step(engine, 10);
    // 0.22 s is eleven steps of 0.02 s: the one that applied the impulse and the ten after it.
    EXPECT_NEAR(crate->transform()->position().z, 5.f * 0.22f, 1e-2f);
    // 15 rad/s for 0.22 s is 3.3 rad, about 189 degrees. Measured the short way round that is
    // still about 171, far above the limit.
    EXPECT_GT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity()), 90.f);
    // With its rotation frozen the same hit only throws it.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Clears the spin left from the first hit, so any angular velocity seen later could only come
    // from the second one.
    rb->SetAngularVelocity(Vector3::zero());
    const Quaternion held = crate->transform()->rotation();
    rb->AddForceAtPosition({0, 0, 10}, crate->transform()->position() + Vector3{0, 0.5f, 0}, ForceMode::Impulse);
    Step(engine, 5);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), held), 1e-3f);
}

// Applies the same 4 units in each mode to the same 2 kg body, so the results differ only by
// whether mass and step time enter the formula.
TEST(PhysicsBodies, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expect;  // velocity change after one step from 4 units on a 2 kg body
    };
    // Force divides by mass and multiplies by time: 4 / 2 * 0.02 = 0.04. Acceleration drops the
    // mass (0.08), Impulse drops the time (2), and VelocityChange drops both (4).
    const Case cases[] = {{ForceMode::Force, 4.f / 2.f * 0.02f},
                          {ForceMode::Acceleration, 4.f * 0.02f},
                          {ForceMode::Impulse, 4.f / 2.f},
                          {ForceMode::VelocityChange, 4.f}};
    // A fresh engine per mode keeps the velocity of one case from carrying over into the next.
    for (const Case& c : cases) {
        Engine engine;
        Rigidbody* rb = Body(Box("Crate", {0, 0, 0}, {1, 1, 1}), 2.f);
        rb->SetUseGravity(false);
        rb->AddForce({4, 0, 0}, c.mode);
        Step(engine, 1);
        EXPECT_NEAR(rb->velocity().x, c.expect, 1e-4f) << static_cast<int>(c.mode);
    }
    // Kinematic bodies take no force.
    Engine engine;
    Rigidbody* rb = Body(Box("Crate", {0, 0, 0}, {1, 1, 1}), 2.f, true);
    rb->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    Step(engine, 5);
    // Had the change of 4 m/s been accepted, five steps would have moved the box 0.4 m along x.
    EXPECT_EQ(rb->transform()->position(), Vector3::zero());
}

TEST(PhysicsBodies, ChildBodiesMoveInWorldSpaceOnce) {
    Engine engine;
    GameObject* parent = Box("Parent", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    Body(parent);
    // The position is local to the parent: (2, 0, 0) under a parent at y = 10 puts the child at
    // world height 10, level with it.
    GameObject* child = Box("Child", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, parent->transform());
    Body(child);
    Step(engine, 25);
    // Both fell freely for half a second: the child moved with its own body only.
    const float fall = 10.f - parent->transform()->position().y;
    // 25 steps are 0.5 s, a fall of 1.23 m by the exact formula. Stepping velocity before position
    // gives about 1.28 m, which the tolerance has to allow.
    EXPECT_NEAR(fall, 0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
    // If the parent's motion were added to the child's own fall, the child would end more than a
    // metre lower than the parent.
    EXPECT_NEAR(child->transform()->position().y, parent->transform()->position().y, 1e-4f);
    EXPECT_NEAR(child->transform()->position().x, 2.f, 1e-4f);
}

// A still collider moved under a body, where it keeps its pose, is part of that body from the next
// step: it moves with it and reports it. Before the move other trees change shape while the
// collider moves (as in a crowd every step), so the world has long since stopped walking the
// collider's parents for every change anywhere.
TEST(PhysicsBodies, AColliderMovedUnderABodyBecomesPartOfIt) {
    Engine engine;
    GameObject* shelf = GameObject::Create("Shelf");
    // The collider hangs two levels below the shelf. Later this middle object is reparented, not
    // the part, so the world must notice a change made above the collider.
    GameObject* mid = GameObject::Create("Mid", shelf->transform());
    GameObject* part = Box("Part", {0, 0, 0}, {1, 1, 1}, mid->transform());
    GameObject* cart = GameObject::Create("Cart");
    // Kinematic, so the cart stays where it is put and does not fall during the steps.
    Rigidbody* body = Body(cart, 1.f, true);
    Step(engine, 2);
    for (int i = 1; i <= 3; ++i) {
        GameObject::Create("Other" + std::to_string(i));
        shelf->transform()->SetPosition({0, 0, 0.01f * i});  // the shelf is nudged meanwhile
        Step(engine, 1);
    }
    // The part keeps its world pose at z = 0.03, left by the last nudge of the shelf, and now has
    // the cart's body above it.
    mid->transform()->SetParent(cart->transform());
    // This step attaches the part to the body. Moving the cart only afterwards tests that the part
    // follows as a piece of that body.
    Step(engine, 1);
    cart->transform()->SetPosition({10, 0, 0});
    Step(engine, 2);
    RaycastHit hit;
    // The part should now be centred at (10, 0, 0.03). Its half size of 0.5 still covers z = 0, so
    // the ray going down meets it.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, Vector3::down(), hit, 10.f)) << "the part stayed behind";
    EXPECT_EQ(hit.collider->gameObject(), part);
    EXPECT_EQ(hit.rigidbody, body);
    // Nothing may be left at the old place, or the collider's shape would exist twice or lag
    // behind its transform.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.f));
}

TEST(PhysicsBodies, KinematicMovesPushDynamicBodies) {
    Engine engine;
    Floor();
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kin = Body(pusher, 1, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    Step(engine, 10);
    for (int i = 1; i <= 50; ++i) {
        // Each target is 0.04 m further on, which is 2 m/s over a step. The pusher starts at x =
        // -2 and is due at 0 after 50 steps.
        kin->MovePosition({-2.f + 0.04f * static_cast<float>(i), 0.5f, 0});
        Step(engine, 1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.f, 1e-4f);
    // The pusher's front face ends at x = 0.5 and the crate is half a metre deep on that side, so
    // its centre should be near 1 or beyond. The limit of 0.9 leaves room for slight overlap.
    EXPECT_GT(crate->transform()->position().x, 0.9f);
}

TEST(PhysicsBodies, SwitchingKinematicKeepsThePoseAndStartsAtRest) {
    Engine engine;
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate, 1, true);
    Step(engine, 10);
    EXPECT_EQ(crate->transform()->position(), (Vector3{0, 3, 0}));
    rb->SetIsKinematic(false);
    Step(engine, 20);
    // 20 steps are 0.4 s: the crate drops about 0.8 m to y = 2.2 and reaches roughly 3.9 m/s,
    // still clear of the floor.
    EXPECT_LT(crate->transform()->position().y, 2.5f);
    EXPECT_LT(rb->velocity().y, -1.f);
    // Switched in mid-fall, so the body has a real velocity that must neither move it while
    // kinematic nor come back later.
    rb->SetIsKinematic(true);
    const Vector3 held = crate->transform()->position();
    Step(engine, 10);
    EXPECT_EQ(crate->transform()->position(), held);
    rb->SetIsKinematic(false);
    // Read before any step: the earlier fall speed must already be gone at the switch, not be
    // damped away afterwards.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    // Moving a dynamic body's transform teleports it and keeps its velocity.
    Step(engine, 5);
    // Five steps of falling give the body a velocity, about -1 m/s, that the teleport could lose.
    const float vy = rb->velocity().y;
    crate->transform()->SetPosition({4, 6, 0});
    Step(engine, 1);
    EXPECT_NEAR(crate->transform()->position().x, 4.f, 1e-4f);
    // One step of gravity, 0.196 m/s, is the whole change. A velocity derived from the jump in
    // position would be far larger.
    EXPECT_NEAR(rb->velocity().y, vy - 9.81f * 0.02f, 1e-3f);
}

TEST(PhysicsBodies, WithoutCollisionDetectionABodyPassesThroughEverything) {
    Engine engine;
    Floor();
    // The probe on the upper floor records contacts, so a touch that did not stop the crate would
    // still show up in its log.
    auto* probe = Floor(5.f)->AddComponent<ContactProbe>();  // a second floor above the first
    GameObject* crate = Box("Crate", {0, 8, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    rb->SetDetectCollisions(false);
    Step(engine, 100);
    // 100 steps are 2 s, a free fall of about 19.6 m from y = 8 to below -11. Resting on either
    // floor would leave the crate above zero.
    EXPECT_LT(crate->transform()->position().y, -5.f);
    EXPECT_TRUE(probe->log.empty());
    // The ray runs from y = 20 to y = -20, past the height the crate has reached; the mask admits
    // layer 8 alone.
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 40.f, 1u << 8));
}

TEST(PhysicsBodies, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    Engine engine;
    // The wall spans x = 4.95 to 5.05. Checked only at the ends of steps, the ball would be at 4
    // and then at 8, and never touch it.
    Box("Wall", {5, 0, 0}, {0.1f, 4, 4});
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb->SetVelocity({200, 0, 0});  // 4 m per step
    Step(engine, 5);
    // Unhindered, five steps would have carried the ball to x = 20.
    EXPECT_LT(ball->transform()->position().x, 5.f);
}

TEST(PhysicsBodies, BadInputLeavesTheObjectOutWithOneWarning) {
    // One kind of bad input: build makes the offender, fix repairs it in place, and simulated
    // tells whether the world has the collider or the body in its simulation.
    struct Case {
        const char* name;
        std::function<void(GameObject*)> build;
        std::function<void(GameObject*)> fix;
        std::function<bool(GameObject*)> simulated;
    };
    // World() is called when the check runs, not when the table is built, so it finds the engine
    // of the current case.
    auto colliderSimulated = [](GameObject* g) { return World().IsSimulated(g->GetComponent<Collider>()); };
    auto bodySimulated = [](GameObject* g) { return World().IsSimulated(g->GetComponent<Rigidbody>()); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"zero box",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->SetSize({1, 0, 1});
         },
         [](GameObject* g) {
             g->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
         },
         colliderSimulated},
        {"negative sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(-1); },
         [](GameObject* g) { g->GetComponent<SphereCollider>()->SetRadius(1); }, colliderSimulated},
        {"collider at NaN",
         [nan](GameObject* g) {
             // The position is broken before the collider exists, so the bad value is met when the
             // collider first enters the world.
             g->transform()->SetPosition({nan, 0, 0});
             g->AddComponent<BoxCollider>();
         },
         [](GameObject* g) {
             g->transform()->SetPosition({0, 0, 0});
         },
         colliderSimulated},
        {"massless body",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>();
             g->AddComponent<Rigidbody>()->SetMass(0);
         },
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetMass(1); }, bodySimulated},
        {"negative mass",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>();
             g->AddComponent<Rigidbody>()->SetMass(-3);
         },
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetIsKinematic(true); }, bodySimulated},
        {"body at NaN",
         [nan](GameObject* g) {
             g->AddComponent<BoxCollider>();
             g->AddComponent<Rigidbody>();
             // Unlike the collider case, the components are added first and the position is broken
             // afterwards, still before the first step.
             g->transform()->SetPosition({0, nan, 0});
         },
         [](GameObject* g) {
             g->transform()->SetPosition({0, 3, 0});
         },
         bodySimulated},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<std::string> warnings;
        Log::SetQuiet(true);
        // The listener holds a reference to this pass's vector and is shared by the whole process,
        // so it must be cleared before the pass ends.
        Log::SetListener([&](Log::Level level, const std::string& line) {
            if (level == Log::Level::Warning) warnings.push_back(line);
        });
        Floor();
        // A healthy neighbour shows that the offender does not disturb the rest of the world. It
        // falls from y = 2 and comes to rest with its centre at 0.5.
        GameObject* good = Box("Good", {3, 2, 0}, {1, 1, 1});
        Body(good);
        GameObject* bad = GameObject::Create("Offender");
        c.build(bad);
        Step(engine, 50);
        // Cleared ahead of the ASSERT below, which leaves the test at once on failure and would
        // otherwise leave the listener pointing at a dead vector.
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
        // Fifty steps but one warning: the complaint is made once, not repeated on each step the
        // object stays out.
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find("'Offender'"), std::string::npos) << c.name << ": " << warnings[0];
        EXPECT_FALSE(c.simulated(bad)) << c.name;
        EXPECT_TRUE(good->transform()->position().IsFinite()) << c.name;
        EXPECT_NEAR(good->transform()->position().y, 0.5f, 0.02f) << c.name;
        c.fix(bad);
        // One step after the repair is enough; the object does not have to be created again.
        Step(engine, 1);
        EXPECT_TRUE(c.simulated(bad)) << c.name;
    }
}

TEST(PhysicsBodies, ABodyThatBlowsUpLeavesTheSimulation) {
    Engine engine;
    std::vector<std::string> warnings;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Warning) warnings.push_back(line);
    });
    Floor();
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    // Two ordinary steps first, so the crate is in the simulation with a finite pose before it is
    // upset.
    Step(engine, 2);
    const Vector3 before = crate->transform()->position();
    // Far beyond anything finite arithmetic survives for long.
    rb->SetVelocity({3e38f, 3e38f, 0});
    // A float ends near 3.4e38. Adding 3e38 to a velocity of 3e38 overflows to infinity in the
    // following step.
    rb->AddForce({3e38f, 3e38f, 0}, ForceMode::VelocityChange);
    Step(engine, 5);
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    EXPECT_FALSE(World().IsSimulated(rb));
    // The transform must not receive the broken pose, even though the body itself is dropped.
    EXPECT_TRUE(crate->transform()->position().IsFinite());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Crate'"), std::string::npos);
    (void)before;
}

}  // namespace
