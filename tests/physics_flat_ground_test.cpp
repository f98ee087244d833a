// Bodies on the ground's flat tops and shapes closing in on each other: contacts start when the
// shapes meet, a body lies on the top face, and the face ends at the ground's rim.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/physics/CylinderCollider.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;

enum class Shape { Sphere, Capsule, Box };

// A dynamic body of `shape` at `where`: a ball 0.2 m in radius, a capsule 0.15 m in radius and
// 0.8 m long lying along x, or a 0.3 m cube.
Rigidbody* Thing(Shape shape, const Vector3& where) {
    GameObject* go = GameObject::Create("Thing");
    go->transform()->SetPosition(where);
    switch (shape) {
        case Shape::Sphere:
            go->AddComponent<SphereCollider>()->SetRadius(0.2f);
            break;
        case Shape::Capsule: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(0.15f);
            c->SetHeight(0.8f);
            c->SetDirection(0);
            break;
        }
        case Shape::Box:
            go->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
            break;
    }
    return Body(go);
}

// How far the body's centre sits above the surface it lies on.
float RestHeight(Shape shape) { return shape == Shape::Sphere ? 0.2f : 0.15f; }

// A piece of ground 4 m across with its top at y = 0: a box, or an upright disc.
void Ground(bool disc) {
    if (!disc) {
        Box("Ground", {0, -1, 0}, {4, 2, 4});
        return;
    }
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -1, 0});
    auto* c = g->AddComponent<CylinderCollider>();
    c->SetRadius(2.f);
    c->SetHeight(2.f);
}

TEST(PhysicsFlatGround, BodiesRestOnTheTopAndLeaveItOverTheRim) {
    for (bool disc : {false, true})
        for (Shape shape : {Shape::Sphere, Shape::Capsule, Shape::Box}) {
            const std::string name = std::string(disc ? "disc, " : "box, ") + (shape == Shape::Sphere    ? "ball"
                                                                               : shape == Shape::Capsule ? "capsule"
                                                                                                         : "cube");
            {
                Engine engine;
                Ground(disc);
                Rigidbody* rb = Thing(shape, {0.3f, 0.6f, -0.2f});
                Step(engine, 100);
                EXPECT_NEAR(rb->transform()->position().y, RestHeight(shape), 0.01f) << name << " lies on the top";
            }
            {
                // Its centre just past the rim: there is nothing under it to hold it up.
                Engine engine;
                Ground(disc);
                Rigidbody* rb = Thing(shape, {2.1f, RestHeight(shape), 0});
                Step(engine, 75);
                EXPECT_LT(rb->transform()->position().y, -0.5f) << name << " falls off the edge";
            }
            {
                // Against the side, below the top: it is pushed out sideways, not up on top.
                Engine engine;
                Ground(disc);
                Rigidbody* rb = Thing(shape, {2.1f, -0.6f, 0});
                rb->SetUseGravity(false);
                Step(engine, 20);
                const Vector3 p = rb->transform()->position();
                EXPECT_NEAR(p.y, -0.6f, 0.05f) << name;
                EXPECT_GT(p.x, 2.1f) << name;
            }
        }
}

// A body drifting at 0.5 m/s (1 cm a step) toward a still, tilted box meets it in the step its
// gap closes, whatever the shapes and however both are turned.
TEST(PhysicsFlatGround, ContactsBeginWhenTiltedShapesMeet) {
    const Quaternion tilt = Quaternion::Euler(20, 30, 10);
    const Vector3 x = tilt * Vector3::right();
    const Vector3 wall{0, 3, 0};  // centre of the 1 m cube the body drifts into
    struct Case {
        const char* name;
        Shape shape;
        Vector3 from;                              // start, 0.25 m of gap away
        Vector3 direction;                         // of the drift
        std::function<float(const Vector3&)> gap;  // from the body's centre to the wall's surface
    };
    // The physics rounds a box's edges by its margin (0.04 m): a corner is a ball that big.
    const Vector3 corner = wall + tilt * Vector3{0.46f, 0.46f, 0.46f};
    const Vector3 diagonal = (tilt * Vector3{1, 1, 1}).normalized();
    const Case cases[] = {
        {"a ball at a corner", Shape::Sphere, corner + diagonal * 0.49f, -1.f * diagonal,
         [&](const Vector3& p) { return (p - corner).magnitude() - 0.04f - 0.2f; }},
        {"a capsule along a face", Shape::Capsule, wall + x * 0.9f, -1.f * x,
         [&](const Vector3& p) { return Vector3::Dot(p - wall, x) - 0.5f - 0.15f; }},
        {"a cube face to face", Shape::Box, wall + x * 0.9f, -1.f * x,
         [&](const Vector3& p) { return Vector3::Dot(p - wall, x) - 0.5f - 0.15f; }},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* w = Box("Wall", wall, {1, 1, 1});
        w->transform()->SetRotation(tilt);
        Rigidbody* rb = Thing(c.shape, c.from);
        // The capsule lies along the face it drifts to, the cube square to the wall.
        rb->transform()->SetRotation(c.shape == Shape::Capsule ? tilt * Quaternion::Euler(0, 90, 0) : tilt);
        rb->SetUseGravity(false);
        rb->SetVelocity(c.direction * 0.5f);
        auto* probe = rb->gameObject()->AddComponent<ContactProbe>();
        ASSERT_NEAR(c.gap(c.from), 0.25f, 1e-3f) << c.name;
        int met = -1;
        float gapWhenMet = 0;
        for (int i = 0; i < 60 && met < 0; ++i) {
            const float before = c.gap(rb->transform()->position());
            Step(engine, 1);
            if (probe->Count("collide Wall") > 0) {
                met = i;
                gapWhenMet = before;
            }
        }
        ASSERT_GE(met, 0) << c.name << " never met the wall";
        // Contacts begin within a few millimetres (and the drift is 1 cm a step).
        EXPECT_LT(gapWhenMet, 0.015f) << c.name;
        EXPECT_GT(gapWhenMet, -0.015f) << c.name;
    }
}

}  // namespace
