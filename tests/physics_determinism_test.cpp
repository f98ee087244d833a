/*
 * Runs one busy scene twice from scratch and demands that both runs end in exactly the same state.
 * Simulate builds the scene in a new engine and drives it for 1000 frames of 0.02 s, with input
 * that depends on nothing but the step number and the simulated state. It then copies the final
 * poses into an Outcome beside the contact journal. The test compares poses byte by byte, so a
 * result that is merely close fails.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/CharacterController.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

// What one run leaves behind: positions[i] and rotations[i] belong to the same tracked transform,
// and the journal keeps its entries in the order they were written.
struct Outcome {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<std::string> journal;
};

// Everything at once: ragdolls falling on a stack of crates, a kinematic ring sweeping through
// them, a walking character with its own gravity, triggers and an impulse.
Outcome Simulate() {
    // Declared before the engine and so destroyed after it: the probes hold a pointer to its
    // journal while the engine lives.
    Outcome run;
    Engine engine;
    Floor();
    std::vector<Transform*> tracked;
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = Box("Crate" + std::to_string(i),
                                {0.1f * static_cast<float>(i % 2), 0.5f + static_cast<float>(i), 2}, {1, 1, 1});
        Body(crate, 2.f);
        tracked.push_back(crate->transform());
    }
    for (int i = 0; i < 2; ++i) {
        Ragdoll r = MakeRagdoll("Rag" + std::to_string(i),
                                {static_cast<float>(i) * 0.5f, 3.f + 2.f * static_cast<float>(i), 2}, 1.f);
        r.root->transform()->SetRotation(Quaternion::Euler(30.f * static_cast<float>(i), 10, 5));
        for (auto* rb : r.bodies) tracked.push_back(rb->transform());
    }
    GameObject* hub = GameObject::Create("Hub");
    hub->transform()->SetPosition({0, 1, 2});
    Rigidbody* hubBody = Body(hub, 1, true);
    for (int i = 0; i < 3; ++i) {
        GameObject* blade =
            Box("Blade" + std::to_string(i), Quaternion::Euler(0, 120.f * static_cast<float>(i), 0) * Vector3{2, 0, 0},
                {0.6f, 0.3f, 0.3f}, hub->transform());
        blade->GetComponent<BoxCollider>()->SetIsTrigger(i == 0);
        if (i == 2) Body(blade, 1, true);
    }
    GameObject* zone = Box("Zone", {0, 0.5f, 6}, {3, 1, 3});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<ContactProbe>()->journal = &run.journal;
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0, 0.5f, -3});
    auto* cc = walker->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    walker->AddComponent<ContactProbe>()->journal = &run.journal;
    tracked.push_back(walker->transform());
    float verticalVel = 0;
    for (int step = 0; step < 1000; ++step) {
        hubBody->MoveRotation(hubBody->rotation() * Quaternion::AngleAxis(7.f, Vector3::up()));
        if (!cc->isGrounded()) verticalVel -= 0.1f;
        cc->Move({0, verticalVel * 0.2f * 0.02f, 0});
        cc->Move(Vector3{std::sin(0.01f * static_cast<float>(step)), 0, 1} * 0.05f);
        if (step == 300) {
            // The crates were tracked first, so index 3 is Crate3, in the middle of the stack.
            Rigidbody* crate = tracked[3]->gameObject()->GetComponent<Rigidbody>();
            crate->AddForceAtPosition({40, 60, 0}, tracked[3]->position() + Vector3{0, 0.4f, 0.3f}, ForceMode::Impulse);
        }
        engine.RunFrame(0.02f);
    }
    for (Transform* t : tracked) {
        run.positions.push_back(t->position());
        run.rotations.push_back(t->rotation());
    }
    return run;
}

TEST(PhysicsDeterminism, TheSameSceneGivesBitIdenticalPosesAfterAThousandSteps) {
    const Outcome a = Simulate();
    const Outcome b = Simulate();
    ASSERT_EQ(a.positions.size(), b.positions.size());
    // Six crates and the walker make 7, so the two ragdolls must bring at least 14 bodies between
    // them.
    ASSERT_GT(a.positions.size(), 20u);
    for (size_t i = 0; i < a.positions.size(); ++i) {
        // Comparing bytes tells 0.0 from -0.0, which == would call equal.
        EXPECT_EQ(std::memcmp(&a.positions[i], &b.positions[i], sizeof(Vector3)), 0) << i;
        EXPECT_EQ(std::memcmp(&a.rotations[i], &b.rotations[i], sizeof(Quaternion)), 0) << i;
    }
    EXPECT_EQ(a.journal, b.journal);
    EXPECT_FALSE(a.journal.empty());  // the walker reached the zone
}

}  // namespace
