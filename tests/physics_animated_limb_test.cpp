// A kinematic body under a character's controller (an animated limb) keeps its broadphase bounds
// loosely and has its velocity worked out only when asked; everything it meets must see it as
// the same kinematic body without a controller would be seen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;

// A box moved by game code each step: a limb of a character standing far off, or (as the
// reference) the same box on its own.
struct Mover {
    GameObject* box = nullptr;
    Rigidbody* body = nullptr;
};

Mover MakeMover(bool limb, const Vector3& at, const Vector3& size) {
    Transform* parent = nullptr;
    if (limb) {
        GameObject* character = GameObject::Create("Character");
        character->transform()->SetPosition({0, 0, -30});
        character->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
        parent = character->transform();
    }
    Mover m;
    m.box = Box("Mover", Vector3::zero(), size, parent);
    m.box->transform()->SetPosition(at);
    m.body = Body(m.box, 1, true);
    return m;
}

struct Path {
    const char* name;
    int steps;
    std::function<Vector3(int)> at;  // where the box is at a step
};

const Path kPaths[] = {
    // Crawling: many steps inside the slack its bounds are kept with.
    {"crawl", 200,
     [](int i) {
         return Vector3{-2.f + 0.02f * static_cast<float>(i), 0.5f, 0};
     }},
    // Striding: out of its bounds every step or two.
    {"stride", 40,
     [](int i) {
         return Vector3{-2.f + 0.1f * static_cast<float>(i), 0.5f, 0};
     }},
    // Leaping: far beyond its bounds at each step, in and out of the trigger.
    {"leap", 12,
     [](int i) {
         return Vector3{i % 2 ? 0.f : 3.f, 0.5f, 0.1f * static_cast<float>(i)};
     }},
    // Swinging to and fro across the trigger's face.
    {"swing", 150,
     [](int i) {
         return Vector3{-0.9f + 0.5f * std::sin(0.15f * static_cast<float>(i)), 0.5f,
                        0.2f * std::cos(0.1f * static_cast<float>(i))};
     }},
};

// The trigger's view of the box, step by step: 'E' entered, 'S' stayed, 'X' exited, '.' nothing.
std::string TriggerDiary(bool limb, const Path& path) {
    Engine engine;
    GameObject* zone = Box("Zone", {0, 0.5f, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* probe = zone->AddComponent<ContactProbe>();
    const Mover m = MakeMover(limb, path.at(0), {0.3f, 0.3f, 0.3f});
    std::string out;
    for (int i = 1; i <= path.steps; ++i) {
        m.box->transform()->SetPosition(path.at(i));
        probe->log.clear();
        Step(engine, 1);
        char c = '.';
        for (const std::string& e : probe->log) c = e[0] == 'e' && e[1] == 'n' ? 'E' : e[0] == 's' ? 'S' : 'X';
        out += c;
    }
    return out;
}

// Whether the box (0.3 m) and the trigger (1 m) are apart at a step, with room to spare.
bool Apart(const Path& path, int step) {
    const Vector3 d = path.at(step) - Vector3{0, 0.5f, 0};
    const float reach = 0.65f + 0.01f;
    return std::fabs(d.x) > reach || std::fabs(d.y) > reach || std::fabs(d.z) > reach;
}

// The same entries at the same steps; a limb's stay may end sooner, never later: a contact point
// Bullet keeps from the touch lasts, for a plain body, until the broadphase lets go of the pair,
// and for a limb until their shapes are apart.
TEST(PhysicsAnimatedLimb, TriggersMeetALimbWhenAndAsTheyMeetAPlainKinematicBody) {
    for (const Path& path : kPaths) {
        const std::string plain = TriggerDiary(false, path);
        const std::string limb = TriggerDiary(true, path);
        ASSERT_EQ(limb.size(), plain.size());
        EXPECT_NE(plain.find('E'), std::string::npos) << path.name;  // the path does cross the trigger
        for (size_t i = 0; i < plain.size(); ++i) {
            const int step = static_cast<int>(i) + 1;
            const bool plainIn = plain[i] == 'E' || plain[i] == 'S', limbIn = limb[i] == 'E' || limb[i] == 'S';
            EXPECT_EQ(limb[i] == 'E', plain[i] == 'E') << path.name << " step " << step << "\n"
                                                       << plain << "\n"
                                                       << limb;
            if (limbIn != plainIn)
                EXPECT_TRUE(plainIn && Apart(path, step)) << path.name << " step " << step << "\n"
                                                          << plain << "\n"
                                                          << limb;
        }
    }
}

TEST(PhysicsAnimatedLimb, ItsVelocityIsItsMotionOverTheLastStep) {
    for (bool limb : {false, true}) {
        Engine engine;
        const Mover m = MakeMover(limb, {0, 1, 0}, {0.3f, 0.3f, 0.3f});
        Step(engine, 1);
        m.box->transform()->SetPosition({0.1f, 1, 0});
        m.box->transform()->SetEulerAngles({0, 90, 0});
        Step(engine, 1);
        // Moved again after the step, by game code: the velocity is still the step's.
        m.box->transform()->SetPosition({5, 1, 0});
        Physics::SyncTransforms();
        EXPECT_NEAR(m.body->velocity().x, 0.1f / kDt, 1e-3f) << limb;
        EXPECT_NEAR(m.body->angularVelocity().y, (Mathf::PI / 2) / kDt, 1e-2f) << limb;
        Step(engine, 1);
        EXPECT_NEAR(m.body->velocity().x, 4.9f / kDt, 1e-2f) << limb;
        EXPECT_NEAR(m.body->angularVelocity().magnitude(), 0.f, 1e-4f) << limb;
    }
}

// Steps in which the box rests, or is moved between steps and synced early, give the velocity a
// plain kinematic body has: a limb's is worked out late, from notes its rests leave untouched.
TEST(PhysicsAnimatedLimb, RestsAndEarlySyncsGiveThePlainBodysVelocity) {
    struct Turn {
        const char* what;
        float moveTo;  // x before the step; NAN for no move
        bool syncEarly;
        float before;  // x velocity read before the step (after the sync)
        float after;   // and after it
    };
    const Turn turns[] = {
        {"moved", 0.1f, false, 0, 0.1f / kDt},
        {"rests", NAN, false, 0.1f / kDt, 0},
        {"rests again", NAN, false, 0, 0},
        {"moved and synced before the step", 0.3f, true, 0, 0.2f / kDt},
        {"moved again and synced", 0.4f, true, 0.2f / kDt, 0.1f / kDt},
        {"rests after the sync", NAN, false, 0.1f / kDt, 0},
    };
    for (bool limb : {false, true}) {
        Engine engine;
        const Mover m = MakeMover(limb, {0, 1, 0}, {0.3f, 0.3f, 0.3f});
        Step(engine, 1);
        for (const Turn& t : turns) {
            if (!std::isnan(t.moveTo)) m.box->transform()->SetPosition({t.moveTo, 1, 0});
            if (t.syncEarly) Physics::SyncTransforms();
            EXPECT_NEAR(m.body->velocity().x, t.before, 1e-3f) << t.what << (limb ? ", limb" : "");
            Step(engine, 1);
            EXPECT_NEAR(m.body->velocity().x, t.after, 1e-3f) << t.what << (limb ? ", limb" : "");
            EXPECT_NEAR(m.body->angularVelocity().magnitude(), 0.f, 1e-4f) << t.what << (limb ? ", limb" : "");
        }
    }
}

// A crate at rest, asleep, swept aside by the box: it wakes, is shoved as far as by a plain
// kinematic body, and a collision is reported with the box's speed in it.
TEST(PhysicsAnimatedLimb, ALimbWakesAndShovesABodyAsAPlainKinematicBodyDoes) {
    struct Outcome {
        Vector3 crate;
        bool woke = false;
        float impactSpeed = 0;
    };
    auto sweep = [](bool limb) {
        Engine engine;
        Floor();
        GameObject* crate = Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = Body(crate);
        auto* probe = crate->AddComponent<ContactProbe>();
        const Mover m = MakeMover(limb, {-1.5f, 0.3f, 0}, {0.4f, 0.4f, 0.4f});
        Outcome out;
        for (int i = 0; i < 400 && !rb->IsSleeping(); ++i) Step(engine, 1);
        EXPECT_TRUE(rb->IsSleeping()) << limb;
        for (int i = 1; i <= 60; ++i) {
            m.box->transform()->SetPosition({-1.5f + 0.04f * static_cast<float>(i), 0.3f, 0});
            Step(engine, 1);
            out.woke = out.woke || !rb->IsSleeping();
        }
        for (const Collision& c : probe->collisions)
            if (c.gameObject == m.box) out.impactSpeed = c.relativeVelocity.magnitude();
        out.crate = crate->transform()->position();
        return out;
    };
    const Outcome plain = sweep(false), limb = sweep(true);
    EXPECT_TRUE(limb.woke);
    EXPECT_GT(plain.crate.x, 0.3f);  // it was shoved
    EXPECT_NEAR(limb.crate.x, plain.crate.x, 0.02f);
    EXPECT_NEAR(limb.crate.z, plain.crate.z, 0.02f);
    EXPECT_NEAR(plain.impactSpeed, 0.04f / kDt, 0.05f);
    EXPECT_NEAR(limb.impactSpeed, plain.impactSpeed, 1e-4f);
}

}  // namespace
