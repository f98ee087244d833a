#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

// Where each joint's two ends are, to see that a ragdoll stays in one piece.
struct JointEnds {
    std::vector<CharacterJoint*> joints;
    std::vector<Vector3> inConnected;  // the joint's point in the connected bone's frame, at rest

    explicit JointEnds(const Ragdoll& r) : joints(r.joints) {
        for (auto* j : joints)
            inConnected.push_back(
                j->connectedBody()->transform()->InverseTransformPoint(j->transform()->TransformPoint(j->anchor())));
    }
    float WorstGap() const {
        float worst = 0;
        for (size_t i = 0; i < joints.size(); ++i) {
            const Vector3 a = joints[i]->transform()->TransformPoint(joints[i]->anchor());
            const Vector3 b = joints[i]->connectedBody()->transform()->TransformPoint(inConnected[i]);
            worst = std::max(worst, (a - b).magnitude());
        }
        return worst;
    }
};

struct Motion {
    float speed = 0, spin = 0, lowest = 1e9f, farthest = 0;
};

Motion Measure(const Ragdoll& r, const Vector3& origin) {
    Motion m;
    for (auto* rb : r.bodies) {
        m.speed = std::max(m.speed, rb->velocity().magnitude());
        m.spin = std::max(m.spin, rb->angularVelocity().magnitude());
        const Vector3 p = rb->transform()->position();
        m.lowest = std::min(m.lowest, p.y);
        m.farthest = std::max(m.farthest, Vector3(p.x - origin.x, 0, p.z - origin.z).magnitude());
    }
    return m;
}

std::vector<Vector3> Poses(const Ragdoll& r) {
    std::vector<Vector3> out;
    for (auto* rb : r.bodies) out.push_back(rb->transform()->position());
    return out;
}

float Drift(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, (a[i] - b[i]).magnitude());
    return worst;
}

TEST(PhysicsRagdoll, DroppedFromTwoMetresItSettlesWithinThreeSeconds) {
    struct Case {
        const char* name;
        Vector3 euler;
        float knock;  // N·s sideways and up on the chest as it falls, as a weapon hit gives
        int steps;    // until it must be at rest: 3 s for a drop; a knocked body flies and slides first
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, 0, 150},
        {"head first", {170, 20, 0}, 0, 150},
        {"on its side", {10, 60, 90}, 0, 150},
        {"knocked", {0, 0, 0}, 100, 300},
    };
    for (const Case& c : cases) {
        Engine engine;
        Floor();
        Ragdoll r = MakeRagdoll("R", Vector3::zero(), 2.f);
        r.root->transform()->SetRotation(Quaternion::Euler(c.euler));
        JointEnds ends(r);
        Step(engine, 1);
        if (c.knock > 0) {
            Rigidbody* chest = r.bodies[1];
            chest->AddForceAtPosition({c.knock, c.knock, 0}, chest->transform()->position(), ForceMode::Impulse);
        }
        float worstGap = 0;
        for (int i = 0; i < c.steps; ++i) {
            Step(engine, 1);
            worstGap = std::max(worstGap, ends.WorstGap());
            // Bone origins sit inside their limbs: an impact may sink one a little, a hard one more.
            ASSERT_GT(Measure(r, Vector3::zero()).lowest, c.knock > 0 ? -0.2f : -0.03f)
                << c.name << " fell through the floor at step " << i;
        }
        const Motion at3 = Measure(r, Vector3::zero());
        EXPECT_GT(at3.lowest, -0.01f) << c.name;
        const std::vector<Vector3> poses = Poses(r);
        Step(engine, 50);
        EXPECT_LT(at3.speed, 0.05f) << c.name;
        EXPECT_LT(at3.spin, 0.5f) << c.name;
        EXPECT_LT(Drift(poses, Poses(r)), 0.01f) << c.name << " still moves after 3 s";
        EXPECT_LT(Measure(r, Vector3::zero()).farthest, c.knock > 0 ? 30.f : 2.f) << c.name;
        EXPECT_LT(worstGap, 0.1f) << c.name << " came apart";
        EXPECT_LT(ends.WorstGap(), 0.02f) << c.name;
    }
}

TEST(PhysicsRagdoll, SwitchingBetweenAnimationAndPhysicsIsStable) {
    Engine engine;
    Floor();
    Ragdoll r = MakeRagdoll("R", Vector3::zero(), 1.f);
    JointEnds ends(r);
    auto animated = [&](bool on) {
        for (auto* rb : r.bodies) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
            rb->SetDetectCollisions(true);
            rb->SetIsKinematic(on);
        }
    };
    animated(true);
    // Animation: the root walks and the arms swing, bones following their transforms.
    Transform* armL = r.bodies[3]->transform();
    for (int i = 0; i < 50; ++i) {
        r.root->transform()->SetPosition({0.02f * static_cast<float>(i), 1, 0});
        armL->SetLocalRotation(Quaternion::Euler(0, 0, 30.f * std::sin(0.2f * static_cast<float>(i))));
        Step(engine, 1);
    }
    EXPECT_NEAR(r.root->transform()->position().x, 0.98f, 1e-4f);
    for (int round = 0; round < 3; ++round) {
        animated(false);
        Step(engine, 200);
        const Motion m = Measure(r, r.root->transform()->position());
        EXPECT_LT(m.speed, 0.05f) << round;
        EXPECT_GT(m.lowest, 0.f) << round;
        EXPECT_LT(ends.WorstGap(), 0.02f) << round;
        // Back to animation where the body lies: nothing moves by itself.
        animated(true);
        const std::vector<Vector3> poses = Poses(r);
        Step(engine, 20);
        EXPECT_EQ(Drift(poses, Poses(r)), 0.f) << round;
        for (auto* rb : r.bodies) EXPECT_EQ(rb->velocity(), Vector3::zero()) << round;
        // Stand up: the animation puts the root back up.
        r.root->transform()->SetPositionAndRotation({0, 1, 0}, Quaternion::identity());
        Step(engine, 1);
    }
}

TEST(PhysicsRagdoll, JoinedBodiesDoNotCollideUnlessAsked) {
    for (bool collide : {false, true}) {
        Engine engine;
        GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
        Rigidbody* ra = Body(a);
        ra->SetUseGravity(false);
        GameObject* b = Box("B", {0.5f, 0, 0}, {1, 1, 1});  // overlapping A by half
        Rigidbody* rb = Body(b, 1, true);
        auto* j = a->AddComponent<CharacterJoint>();
        j->SetConnectedBody(rb);
        j->SetEnableCollision(collide);
        Step(engine, 20);
        // Without the collision the joint holds A where it is; with it, the overlap pushes A off
        // (the joint then pulls it back), so A moves.
        const float moved = a->transform()->position().magnitude();
        if (collide)
            EXPECT_GT(moved, 1e-3f);
        else
            EXPECT_LT(moved, 1e-4f);
    }
}

// Two overlapping limbs of one skeleton pass through each other when they hang from the same
// body (a joint's limits keep such neighbours apart), and meet when they hang from it through a
// link each (a hand and the other arm's hand). A joint that asks for collision, or is taken
// away, parts a limb from the skeleton, and then the overlap pushes the two apart.
TEST(PhysicsRagdoll, NeighbouringLimbsOfOneSkeletonPassThroughEachOther) {
    enum class Change { None, CollisionOnOneJoint, JointRemoved };
    struct Case {
        const char* name;
        bool throughLinks;
        Change change;
        bool collide;
    };
    const Case cases[] = {
        {"siblings", false, Change::None, false},
        {"siblings, a joint that collides", false, Change::CollisionOnOneJoint, true},
        {"siblings, a joint removed", false, Change::JointRemoved, true},
        {"cousins", true, Change::None, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        const Vector3 top{0, 2, 0};
        Rigidbody* anchor = Body(Box("Anchor", top, {0.2f, 0.2f, 0.2f}), 1, true);
        auto join = [](GameObject* go, Rigidbody* to, const Vector3& at) {
            auto* j = go->AddComponent<CharacterJoint>();
            j->SetConnectedBody(to);
            j->SetAnchor(at - go->transform()->position());
            return j;
        };
        std::vector<CharacterJoint*> joints;
        std::vector<GameObject*> limbs;
        for (float x : {-0.2f, 0.2f}) {
            GameObject* limb = Box("Limb", {x, 1, 0}, {0.6f, 0.6f, 0.6f});  // overlapping by 0.2
            Body(limb)->SetUseGravity(false);
            Rigidbody* from = anchor;
            Vector3 at = top;
            if (c.throughLinks) {
                at = {x * 3, 1.6f, 0};  // clear of both limbs
                GameObject* link = Box("Link", at, {0.2f, 0.2f, 0.2f});
                from = Body(link, 1, true);
                join(link, anchor, top);
            }
            joints.push_back(join(limb, from, at));
            limbs.push_back(limb);
        }
        Step(engine, 2);
        switch (c.change) {
            case Change::None:
                break;
            case Change::CollisionOnOneJoint:
                joints[0]->SetEnableCollision(true);
                break;
            case Change::JointRemoved:
                Destroy(joints[0]);
                break;
        }
        Step(engine, 20);
        const float apart = limbs[1]->transform()->position().x - limbs[0]->transform()->position().x;
        if (c.collide)
            EXPECT_GT(apart, 0.45f) << c.name;
        else
            EXPECT_NEAR(apart, 0.4f, 1e-3f) << c.name;
    }
}

TEST(PhysicsRagdoll, ProjectionSnapsASeparatedJointBack) {
    for (bool projection : {false, true}) {
        Engine engine;
        GameObject* anchor = Box("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
        Rigidbody* fixed = Body(anchor, 1, true);
        GameObject* bob = Box("Bob", {0, 4, 0}, {0.2f, 0.2f, 0.2f});
        Rigidbody* rb = Body(bob);
        rb->SetUseGravity(false);
        auto* j = bob->AddComponent<CharacterJoint>();
        j->SetConnectedBody(fixed);
        j->SetAnchor({0, 1, 0});  // at the anchor box
        j->SetEnableProjection(projection);
        j->SetProjectionDistance(0.1f);
        Step(engine, 1);
        bob->transform()->SetPosition({3, 4, 0});
        Step(engine, 1);
        const float gap = (bob->transform()->TransformPoint(j->anchor()) - anchor->transform()->position()).magnitude();
        if (projection)
            EXPECT_LT(gap, 0.01f);
        else
            EXPECT_GT(gap, 1.f);
    }
}

TEST(PhysicsRagdoll, TwistAndSwingStayWithinTheirLimits) {
    struct Case {
        const char* name;
        Vector3 spin;     // rad/s given to the bone, in its joint's frame (x twist, y swing, z swing2)
        float expectMax;  // degrees it may reach
        float expectMin;
        float lowTwist = -10, highTwist = 60;
    };
    // Twist limits -10..60 around x unless a case says otherwise; swing1 20 about y, swing2 45
    // about z.
    const Case cases[] = {
        {"twist forward", {6, 0, 0}, 64, 50}, {"twist back", {-6, 0, 0}, 14, 5},       {"swing1", {0, 6, 0}, 24, 15},
        {"swing2", {0, 0, 6}, 49, 38},        {"twist locked", {6, 0, 0}, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* go = Box("Bone", {0, 0, 0}, {0.5f, 0.2f, 0.2f});
        Rigidbody* rb = Body(go);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(5.f);
        auto* j = go->AddComponent<CharacterJoint>();  // fixed to the world
        j->SetAxis({1, 0, 0});
        j->SetSwingAxis({0, 1, 0});
        j->SetLowTwistLimit({c.lowTwist});
        j->SetHighTwistLimit({c.highTwist});
        j->SetSwing1Limit({20});
        j->SetSwing2Limit({45});
        Step(engine, 1);
        rb->SetAngularVelocity(c.spin);
        float reached = 0;
        for (int i = 0; i < 60; ++i) {
            Step(engine, 1);
            reached = std::max(reached, Quaternion::Angle(go->transform()->rotation(), Quaternion::identity()));
        }
        EXPECT_LE(reached, c.expectMax) << c.name;
        EXPECT_GE(reached, c.expectMin) << c.name;
    }
}

TEST(PhysicsRagdoll, CopiesOfATemplateAreJoinedToThemselves) {
    Engine engine;
    Floor();
    GameObject* prefab = MakeRagdoll("T", Vector3::zero(), 1.f, true).root;
    std::vector<GameObject*> copies;
    for (int i = 0; i < 2; ++i)
        copies.push_back(Instantiate(prefab, {3.f * static_cast<float>(i), 0.5f, 0}, Quaternion::identity()));
    Step(engine, 200);
    EXPECT_FALSE(engine.GetOrCreateSystem<PhysicsWorld>().IsSimulated(prefab->GetComponent<Rigidbody>()));
    for (GameObject* copy : copies) {
        for (auto* j : copy->GetComponentsInChildren<CharacterJoint>()) {
            ASSERT_NE(j->connectedBody(), nullptr);
            EXPECT_TRUE(j->connectedBody()->transform()->IsChildOf(copy->transform()));
            EXPECT_TRUE(engine.GetOrCreateSystem<PhysicsWorld>().IsSimulated(j));
        }
        // Each lies in one piece where it fell.
        EXPECT_LT(
            Vector3(copy->transform()->position().x - 3.f * static_cast<float>(copy == copies[1]), 0, 0).magnitude(),
            1.5f);
        for (auto* rb : copy->GetComponentsInChildren<Rigidbody>()) EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    }
}

int Sleeping(const Ragdoll& r) {
    return static_cast<int>(std::count_if(r.bodies.begin(), r.bodies.end(), [](auto* rb) { return rb->IsSleeping(); }));
}

// A fallen body with a short sleep delay sleeps as one piece soon after it lies still, long
// before one with the default delay, and keeps its pose while asleep; a hit or a kinematic
// body pushing into it wakes all of it, and it sleeps again once still.
TEST(PhysicsRagdoll, AShortSleepDelayPutsAStillRagdollToSleepUntilItIsDisturbed) {
    Engine engine;
    Floor();
    Ragdoll quick = MakeRagdoll("Quick", Vector3::zero(), 1.f);
    Ragdoll slow = MakeRagdoll("Slow", {10, 0, 0}, 1.f);
    for (auto* rb : quick.bodies) rb->SetSleepDelay(0.5f);
    GameObject* pusher = Box("Pusher", {0, 0.3f, -3}, {0.5f, 0.5f, 0.5f});
    Rigidbody* kin = Body(pusher, 1, true);

    auto untilAsleep = [&](int limit) {
        for (int i = 0; i < limit; ++i) {
            Step(engine, 1);
            const int n = Sleeping(quick);
            if (n == static_cast<int>(quick.bodies.size())) return i;
            EXPECT_EQ(n, 0) << "part of the body fell asleep at step " << i;
        }
        return -1;
    };
    const int slept = untilAsleep(200);
    ASSERT_GE(slept, 0) << "never fell asleep";
    EXPECT_EQ(Sleeping(slow), 0) << "the default delay is longer";
    const std::vector<Vector3> resting = Poses(quick);
    Step(engine, 50);
    EXPECT_EQ(Drift(resting, Poses(quick)), 0.f);

    // A hit on one hand wakes the whole body.
    Rigidbody* hand = quick.bodies.back();
    hand->AddForceAtPosition({0, 20, 0}, hand->transform()->position(), ForceMode::Impulse);
    Step(engine, 1);
    EXPECT_EQ(Sleeping(quick), 0);
    EXPECT_GT(Drift(resting, Poses(quick)), 0.05f);
    ASSERT_GE(untilAsleep(200), 0) << "never fell asleep again after the hit";

    // So does a kinematic body moving into it, which then shoves it along.
    const std::vector<Vector3> hitRest = Poses(quick);
    bool woken = false;
    for (int i = 1; i <= 80; ++i) {
        kin->MovePosition({0, 0.3f, -3.f + 0.05f * static_cast<float>(i)});
        Step(engine, 1);
        woken = woken || Sleeping(quick) == 0;
    }
    EXPECT_TRUE(woken) << "the push did not wake it";
    EXPECT_GT(Drift(hitRest, Poses(quick)), 0.05f);
}

}  // namespace
