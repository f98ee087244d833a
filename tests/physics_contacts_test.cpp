/*
 * Checks which contact callbacks are delivered, to which objects, in what order and how often.
 * Objects carry a ContactProbe that logs what it hears; several probes can also write to one
 * shared journal, where entries start with the hearer's name so the order between objects can be
 * compared. A test usually sets up an overlap, steps the engine, changes something such as a pose,
 * layer or lifetime, and steps again. Callbacks are delivered during steps, so a change shows in
 * the logs only after the next one. Layer rules are global and are reset after each fixture test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

class PhysicsContacts : public ::testing::Test {
protected:
    // The layer matrix is reached through static calls and is not tied to a test's Engine. Without
    // the reset, a pair ignored in one test would stay ignored in the next.
    void TearDown() override { Physics::ResetLayerCollisions(); }
};

// Builds a trigger box with a probe. The journal may be left null; the probe's own log, read
// through ProbeOf, works without it.
GameObject* Trigger(const std::string& name, const Vector3& position, const Vector3& size,
                    std::vector<std::string>* journal = nullptr) {
    GameObject* go = Box(name, position, size);
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    go->AddComponent<ContactProbe>()->journal = journal;
    return go;
}

// Builds a solid cube on a kinematic body, so it stays where the test puts it and still takes part
// in trigger overlaps.
GameObject* KinematicBox(const std::string& name, const Vector3& position, float size,
                         std::vector<std::string>* journal = nullptr) {
    GameObject* go = Box(name, position, {size, size, size});
    Body(go, 1, true);
    go->AddComponent<ContactProbe>()->journal = journal;
    return go;
}

ContactProbe* ProbeOf(GameObject* go) { return go->GetComponent<ContactProbe>(); }

// Counts whole entries of a shared journal, which include the hearer's name, as in "Trigger: enter
// Visitor". The probe's own Count takes the text without that prefix.
int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(PhysicsContacts, KinematicBoxCrossingATriggerEntersAndExitsOnce) {
    // One way of moving a kinematic body; both must give the same sequence of callbacks.
    struct Way {
        const char* name;
        std::function<void(Rigidbody*, const Vector3&)> move;
    };
    const Way ways[] = {
        {"MovePosition", [](Rigidbody* rb, const Vector3& p) { rb->MovePosition(p); }},
        {"transform", [](Rigidbody* rb, const Vector3& p) { rb->transform()->SetPosition(p); }},
    };
    for (const Way& way : ways)
        for (int subSteps : {1, 4}) {  // contacts of the parts of a step merge into one
            Engine engine;
            engine.GetOrCreateSystem<PhysicsWorld>().SetSubSteps(subSteps);
            GameObject* trigger = Trigger("Trigger", {0, 0, 0}, {1, 1, 1});
            GameObject* mover = KinematicBox("Mover", {-3, 0, 0}, 0.5f);
            Rigidbody* rb = mover->GetComponent<Rigidbody>();
            std::vector<int> enterSteps, exitSteps;
            for (int i = 1; i <= 60; ++i) {
                // After step i the mover is at x = -3 + 0.1 * i, so a step number translates
                // directly into a position.
                way.move(rb, {-3.f + 0.1f * static_cast<float>(i), 0, 0});
                // Entries from this index on were added by the step about to run, which dates each
                // callback to a step number.
                const size_t before = ProbeOf(trigger)->log.size();
                Step(engine, 1);
                for (size_t k = before; k < ProbeOf(trigger)->log.size(); ++k) {
                    if (ProbeOf(trigger)->log[k] == "enter Mover") enterSteps.push_back(i);
                    if (ProbeOf(trigger)->log[k] == "exit Mover") exitSteps.push_back(i);
                }
            }
            // The boxes overlap while x is within ±0.75: from step 23 to step 37.
            ASSERT_EQ(enterSteps.size(), 1u) << way.name;
            ASSERT_EQ(exitSteps.size(), 1u) << way.name;
            // The half sizes 0.5 and 0.25 add up to 0.75. Step 22 ends at x = -0.8, still apart,
            // and step 23 at -0.7, overlapping. One step of slack allows for rounding and contact
            // margins.
            EXPECT_NEAR(enterSteps[0], 23, 1) << way.name;
            EXPECT_NEAR(exitSteps[0], 38, 1) << way.name;
            // A stay belongs to each step strictly between the enter and the exit: with 23 and 38
            // that makes 14. With four sub-steps the count must not be multiplied.
            EXPECT_EQ(ProbeOf(trigger)->Count("stay Mover"), exitSteps[0] - enterSteps[0] - 1) << way.name;
            EXPECT_EQ(ProbeOf(mover)->Count("enter Trigger"), 1) << way.name;
            EXPECT_EQ(ProbeOf(mover)->Count("exit Trigger"), 1) << way.name;
        }
}

TEST_F(PhysicsContacts, KinematicHubCarriesItsChildrenThroughATarget) {
    Engine engine;
    // A ring: a kinematic hub turned 10 degrees per step, weapons on a child at radius 1.5 (one
    // a trigger riding on the hub's body, one with a kinematic body of its own).
    GameObject* hub = GameObject::Create("Hub");
    Rigidbody* hubBody = Body(hub, 1, true);
    GameObject* holder = GameObject::Create("Holder", hub->transform());
    GameObject* plain = Box("Plain", {1.5f, 0, 0}, {0.3f, 0.3f, 0.3f}, holder->transform());
    plain->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* armed = Box("Armed", {-1.5f, 0, 0}, {0.3f, 0.3f, 0.3f}, holder->transform());
    armed->GetComponent<BoxCollider>()->SetIsTrigger(true);
    // This weapon is its own body below the hub's body, so the hub has to carry it through the
    // transform hierarchy and not as one of its own shapes.
    Body(armed, 1, true);
    // The target has no body and stands at the weapons' radius of 1.5, so both pass through its
    // centre.
    GameObject* target = Box("Target", {0, 0, 1.5f}, {0.4f, 1, 0.4f});
    target->AddComponent<ContactProbe>();
    Step(engine, 1);
    for (int i = 0; i < 72; ++i) {
        // 10 degrees at radius 1.5 is about 0.26 m per step, less than the combined width of
        // weapon and target, so a pass cannot be jumped over.
        hubBody->MoveRotation(hubBody->rotation() * Quaternion::AngleAxis(10.f, Vector3::up()));
        Step(engine, 1);
    }
    // Two turns: each weapon passes the target twice.
    EXPECT_EQ(ProbeOf(target)->Count("enter Plain"), 2);
    EXPECT_EQ(ProbeOf(target)->Count("exit Plain"), 2);
    EXPECT_EQ(ProbeOf(target)->Count("enter Armed"), 2);
    EXPECT_EQ(ProbeOf(target)->Count("exit Armed"), 2);
    // 72 steps of 10 degrees are two full turns, so the weapon must be back where it began, with
    // no drift built up by carrying it.
    EXPECT_LT((plain->transform()->position() - Vector3{1.5f, 0, 0}).magnitude(), 1e-3f);
}

TEST_F(PhysicsContacts, LeavingTheSimulationEndsOverlapsWithOneExit) {
    // One way for the visitor to leave, with what each side should hear because of it.
    struct Case {
        const char* name;
        std::function<void(GameObject*)> act;
        bool ownSideHears;  // the visitor's own object is still there and active
        int stays;          // a destroy waits for the end of the frame: one more step together
    };
    const Case cases[] = {
        {"disable collider", [](GameObject* g) { g->GetComponent<BoxCollider>()->SetEnabled(false); }, true, 1},
        {"destroy collider", [](GameObject* g) { Destroy(g->GetComponent<BoxCollider>()); }, true, 2},
        {"deactivate object", [](GameObject* g) { g->SetActive(false); }, false, 1},
        {"destroy object", [](GameObject* g) { Destroy(g); }, false, 2},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<std::string> journal;
        Trigger("Trigger", {0, 0, 0}, {2, 2, 2}, &journal);
        GameObject* visitor = KinematicBox("Visitor", {0, 0, 0}, 0.5f, &journal);
        // The first step brings the enter and the second a stay, which is the one stay expected
        // when the visitor leaves at once.
        Step(engine, 2);
        ASSERT_EQ(Count(journal, "Trigger: enter Visitor"), 1) << c.name;
        c.act(visitor);
        // More steps than the exit needs, so a repeated exit would be counted too.
        Step(engine, 3);
        EXPECT_EQ(Count(journal, "Trigger: exit Visitor"), 1) << c.name;
        // An object that was deactivated or destroyed hears nothing, not even its own exit; one
        // that lost only its collider still does.
        EXPECT_EQ(Count(journal, "Visitor: exit Trigger"), c.ownSideHears ? 1 : 0) << c.name;
        // Disabling takes effect before the next step, leaving 1 stay. A destroyed visitor is
        // still there for that step and adds a second.
        EXPECT_EQ(Count(journal, "Trigger: stay Visitor"), c.stays) << c.name;
    }
}

// Destroys its own object at its first contact.
class SelfDestroyer : public Behaviour {
    RINGFALL_COMPONENT(SelfDestroyer)
public:
    std::vector<std::string>* journal = nullptr;
    // The journal must be set before the first contact, since it is used without a null check. The
    // entry is written before Destroy is asked for.
    void OnTriggerEnter(Collider* other) override {
        journal->push_back("destroyer: enter " + other->name());
        Destroy(gameObject());
    }
};

TEST_F(PhysicsContacts, BehaviourDestroyedEarlierInTheBatchIsNotCalled) {
    Engine engine;
    std::vector<std::string> journal;
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2});
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    // Added before the probe, so it hears each contact first and the probe's turn comes when the
    // object is already marked for destruction.
    trigger->AddComponent<SelfDestroyer>()->journal = &journal;
    trigger->AddComponent<ContactProbe>()->journal = &journal;  // after the destroyer on the object
    KinematicBox("A", {0, 0, 0}, 0.2f, &journal);
    // Both small boxes lie inside the trigger and apart from each other, so two enters are due in
    // the same step and no others.
    KinematicBox("B", {0.5f, 0, 0}, 0.2f, &journal);
    // The first step delivers the enters; the later ones bring the exits and would reveal any call
    // to the destroyed object.
    Step(engine, 3);
    // Both enters come in one batch: the destroyer hears the first, nothing on its object hears
    // anything after that; the other sides still hear theirs.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroyer: enter A", "A: enter Trigger", "B: enter Trigger",
                                                 "A: exit Trigger", "B: exit Trigger"}));
}

TEST_F(PhysicsContacts, ExitsComeBeforeEntersWithinAStep) {
    Engine engine;
    std::vector<std::string> journal;
    Trigger("Left", {-2, 0, 0}, {1, 1, 1}, &journal);
    Trigger("Right", {2, 0, 0}, {1, 1, 1}, &journal);
    GameObject* visitor = KinematicBox("Visitor", {2, 0, 0}, 0.3f, &journal);
    Step(engine, 1);
    // One jump from inside Right to inside Left, so an exit and an enter fall into the same step.
    visitor->GetComponent<Rigidbody>()->SetPosition({-2, 0, 0});
    // Drops the enter from the first step, leaving only what the jump causes.
    journal.clear();
    Step(engine, 1);
    // The exact order is compared: both sides of the exit, then both sides of the enter, with the
    // trigger's side first in each pair.
    EXPECT_EQ(journal, (std::vector<std::string>{"Right: exit Visitor", "Visitor: exit Right", "Left: enter Visitor",
                                                 "Visitor: enter Left"}));
}

TEST_F(PhysicsContacts, ContactsReachTheBodysObjectAndTheCollidersObject) {
    Engine engine;
    GameObject* trigger = Trigger("Trigger", {0, 0, 0}, {2, 2, 2});
    GameObject* root = GameObject::Create("Root");
    // Starts well outside the trigger, so that the enter comes from the move and not from the
    // setup.
    root->transform()->SetPosition({5, 0, 0});
    Body(root, 1, true);
    root->AddComponent<ContactProbe>();
    GameObject* limb = Box("Limb", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, root->transform());
    limb->AddComponent<ContactProbe>();
    // A child of the body with a probe but no collider: being in the hierarchy is not enough to be
    // told of a contact.
    GameObject* bystander = GameObject::Create("Bystander", root->transform());
    bystander->AddComponent<ContactProbe>();
    Step(engine, 1);
    root->GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
    Step(engine, 1);
    EXPECT_EQ(ProbeOf(root)->Count("enter Trigger"), 1);
    EXPECT_EQ(ProbeOf(limb)->Count("enter Trigger"), 1);
    EXPECT_TRUE(ProbeOf(bystander)->log.empty());
    // The trigger is told of the collider, so it logs Limb, not the Root object that holds the
    // body.
    EXPECT_EQ(ProbeOf(trigger)->Count("enter Limb"), 1);
}

TEST_F(PhysicsContacts, CharacterControllerEntersTriggersLikeACollider) {
    Engine engine;
    GameObject* zone = Trigger("Zone", {0, 1, 3}, {2, 2, 2});
    GameObject* walker = GameObject::Create("Walker");
    auto* cc = walker->AddComponent<CharacterController>();
    // Raises the capsule to run from y = 0 to 2, the same heights as the zone.
    cc->SetCenter({0, 1, 0});
    walker->AddComponent<ContactProbe>();
    Step(engine, 1);
    for (int i = 0; i < 30; ++i) {
        // 30 moves of 0.2 m cover 6 m, while the zone spans z = 2 to 4, so the walker goes in at
        // one side and out at the other. It has no Rigidbody; the controller alone must cause the
        // callbacks.
        cc->Move({0, 0, 0.2f});
        Step(engine, 1);
    }
    EXPECT_EQ(ProbeOf(zone)->Count("enter Walker"), 1);
    EXPECT_EQ(ProbeOf(zone)->Count("exit Walker"), 1);
    EXPECT_EQ(ProbeOf(walker)->Count("enter Zone"), 1);
    EXPECT_EQ(ProbeOf(walker)->Count("exit Zone"), 1);
}

TEST_F(PhysicsContacts, LayerMatrixAndLayerChangesTakeEffect) {
    Engine engine;
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetLayer(9);
    GameObject* visitor = KinematicBox("Visitor", {0, 0, 0}, 0.5f);
    visitor->SetLayer(8);
    Step(engine, 3);
    EXPECT_TRUE(ProbeOf(zone)->log.empty());
    // The visitor does not move; the layer change alone must make the world look at this pair
    // again.
    visitor->SetLayer(10);  // a layer that meets 9
    Step(engine, 1);
    EXPECT_EQ(ProbeOf(zone)->Count("enter Visitor"), 1);
    Physics::IgnoreLayerCollision(10, 9);  // the matrix changes under an overlap in progress
    Step(engine, 1);
    // Ignoring the pair ends the overlap with a regular exit, so the zone does not keep a visitor
    // it can no longer meet.
    EXPECT_EQ(ProbeOf(zone)->Count("exit Visitor"), 1);

    // Solid contacts follow the matrix too: a box on layer 8 falls through a floor on layer 9.
    Floor(0.f, 9);
    // Placed at x = 5, outside the zone, which reaches only to x = 1, so this part is independent
    // of the trigger checks above.
    GameObject* crate = Box("Crate", {5, 2, 0}, {1, 1, 1});
    crate->SetLayer(8);
    Body(crate);
    Step(engine, 60);
    // 60 steps are 1.2 s, about 7 m of free fall. A floor that held the crate would keep its
    // centre at 0.5.
    EXPECT_LT(crate->transform()->position().y, -1.f);
}

TEST_F(PhysicsContacts, CollisionEnterDescribesTheOtherSide) {
    Engine engine;
    // The unusual layer 11 makes it possible to tell that the collision's gameObject is the floor
    // and not the crate.
    GameObject* floor = Floor(0.f, 11);
    floor->AddComponent<ContactProbe>();
    GameObject* crate = Box("Crate", {0, 1.5f, 0}, {1, 1, 1});
    Body(crate, 2.f);
    crate->AddComponent<ContactProbe>();
    Step(engine, 100);
    // ASSERT and not EXPECT, because the first recorded collision is read by index below.
    ASSERT_EQ(ProbeOf(crate)->Count("collide Floor"), 1);
    ASSERT_EQ(ProbeOf(floor)->Count("collide Crate"), 1);
    const Collision& onCrate = ProbeOf(crate)->collisions[0];
    EXPECT_EQ(onCrate.gameObject->layer(), 11);
    // The floor has no body, so the other side's rigidbody is null; handlers must allow for that.
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    EXPECT_EQ(onCrate.collider, floor->GetComponent<BoxCollider>());
    ASSERT_GE(onCrate.contactCount(), 1);
    for (const ContactPoint& p : onCrate.contacts) {
        // The normal points from the other side toward the object being told. The floor's report
        // of the same contact therefore has -1.
        EXPECT_NEAR(p.normal.y, 1.f, 1e-3f);  // from the floor toward the crate
        EXPECT_NEAR(p.point.y, 0.f, 0.05f);
        EXPECT_EQ(p.thisCollider, crate->GetComponent<BoxCollider>());
    }
    // The crate fell 1 m: about 4.4 m/s, seen from the crate the floor comes up at it.
    EXPECT_NEAR(onCrate.relativeVelocity.y, 4.4f, 0.3f);
    // The impulse is also seen from the object being told: the crate is pushed up by the floor.
    EXPECT_GT(onCrate.impulse.y, 0.f);
    const Collision& onFloor = ProbeOf(floor)->collisions[0];
    EXPECT_EQ(onFloor.rigidbody, crate->GetComponent<Rigidbody>());
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.f, 1e-3f);
    // Same impact, opposite sign: seen from the floor, the crate comes down at it.
    EXPECT_NEAR(onFloor.relativeVelocity.y, -4.4f, 0.3f);
}

TEST_F(PhysicsContacts, ABodyMadeDynamicMeetsWhatItAlreadyTouched) {
    // Kinematic boxes touching the floor and each other make no contact; once one turns
    // dynamic (a ragdoll's bone letting go), it lands on the floor and pushes its neighbour.
    Engine engine;
    Floor();
    GameObject* left = KinematicBox("Left", {0, 0.5f, 0}, 1);
    // Centres 0.99 m apart with boxes 1 m wide: they overlap by 0.01 m from the start.
    GameObject* right = KinematicBox("Right", {0.99f, 0.5f, 0}, 1);
    Step(engine, 10);
    EXPECT_TRUE(ProbeOf(left)->log.empty());
    EXPECT_TRUE(ProbeOf(right)->log.empty());
    // Only the left box is released. No new approach happens here, so the contacts must be found
    // although the shapes have touched all along.
    left->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Step(engine, 50);
    EXPECT_EQ(ProbeOf(left)->Count("collide Floor"), 1);
    EXPECT_EQ(ProbeOf(left)->Count("collide Right"), 1);
    EXPECT_EQ(ProbeOf(right)->Count("collide Left"), 1);
    EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.02f) << "it rests on the floor";
    // The right box is kinematic and does not give way, so the left one has to take up the 0.01 m
    // overlap itself. The limit asks for at least half of it.
    EXPECT_LT(left->transform()->position().x, -0.005f) << "pushed out of its neighbour";
}

TEST_F(PhysicsContacts, RestingBodiesStayInTriggersAndMeetNewOnes) {
    Engine engine;
    Floor();
    GameObject* zone = Trigger("Zone", {0, 0.5f, 0}, {3, 1, 3});
    GameObject* crate = Box("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = Body(crate);
    // 5 s are enough to fall from y = 2, settle at about y = 0.25 inside the zone and go to sleep.
    Step(engine, 250);  // fallen, at rest, asleep
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(ProbeOf(zone)->Count("enter Crate"), 1);
    // Falling asleep must not look like leaving, even though a sleeping body is no longer moved.
    EXPECT_EQ(ProbeOf(zone)->Count("exit Crate"), 0);
    // A trigger that appears around the sleeping crate, and one moved onto it, both find it.
    GameObject* late = Trigger("Late", {0, 0.5f, 0}, {1, 1, 1});
    // Starts away from the crate and spends one step there, so what is tested is an existing
    // trigger that moves and not a new one.
    GameObject* moved = Trigger("Moved", {5, 0.5f, 0}, {1, 1, 1});
    Step(engine, 1);
    moved->transform()->SetPosition({0, 0.5f, 0});
    Step(engine, 2);
    EXPECT_EQ(ProbeOf(late)->Count("enter Crate"), 1);
    EXPECT_EQ(ProbeOf(moved)->Count("enter Crate"), 1);
    // Meeting a trigger needs no response from the body, so neither new overlap may wake it.
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(PhysicsContacts, EachColliderOfABodyMeetsTriggersByItsOwnLayer) {
    Engine engine;
    // The zone will be on layer 10, so of the body's two colliders the one on layer 9 must be left
    // out.
    Physics::IgnoreLayerCollision(9, 10);
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    zone->SetLayer(10);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({10, 0, 0});
    Body(body, 1, true);
    // The layer is set on the child that holds the collider; filtering by the layer of the body's
    // own object would treat both boxes alike.
    Box("Seen", {-0.5f, 0, 0}, {0.4f, 0.4f, 0.4f}, body->transform())->SetLayer(8);
    Box("Unseen", {0.5f, 0, 0}, {0.4f, 0.4f, 0.4f}, body->transform())->SetLayer(9);
    Step(engine, 1);
    body->GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
    Step(engine, 2);
    // The first step gives the enter and the second a stay. Comparing the whole log also shows
    // that Unseen caused no entry.
    EXPECT_EQ(ProbeOf(zone)->log, (std::vector<std::string>{"enter Seen", "stay Seen"}));
}

// Reads what it can of the collider it is told about, after that collider's scene is gone.
class ExitReader : public Behaviour {
    RINGFALL_COMPONENT(ExitReader)
public:
    std::vector<std::string> seen;
    // Name, transform and bounds are read on purpose: a handler may use the collider it is given,
    // so these must still work when its object has been released.
    void OnTriggerExit(Collider* other) override {
        seen.push_back(other->name() + (other->gameObject()->IsReleased() ? " (gone)" : ""));
        (void)other->transform()->position();
        (void)other->bounds();
    }
};

TEST_F(PhysicsContacts, AnExitOutlivesTheSceneOfTheColliderThatLeft) {
    Engine engine;
    GameObject* keeper = Trigger("Keeper", {0, 0, 0}, {2, 2, 2});
    auto* reader = keeper->AddComponent<ExitReader>();
    // Keeps the trigger alive across the unload, leaving a listener for the exit.
    DontDestroyOnLoad(keeper);
    GameObject* parent = GameObject::Create("Parent");
    // The visitor sits below a parent, so its transform depends on another object that goes away
    // in the same unload.
    Body(Box("Visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, parent->transform()), 1, true);
    Step(engine, 2);
    engine.UnloadActiveScene();
    Step(engine, 2);
    // Exactly one exit, and the object already counts as released when the handler runs.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Visitor (gone)"}));
    EXPECT_EQ(ProbeOf(keeper)->Count("exit Visitor"), 1);
}

}  // namespace

// Covers an overlap whose trigger side is a child of a destroyed object, for each order in which
// the two can be destroyed.
TEST_F(PhysicsContacts, ATriggerDestroyedWithItsParentEndsItsOverlapSafely) {
    // The pending exit outlives both objects; delivering it must touch neither after they go.
    const std::function<void(GameObject*, GameObject*)> orders[] = {
        [](GameObject* parent, GameObject* child) {
            // Child first, then parent: the child is destroyed by name and again as part of its
            // parent's hierarchy.
            Destroy(child);
            Destroy(parent);
        },
        [](GameObject* parent, GameObject* child) {
            // Parent first, so the child is already due to go with it when it is destroyed by
            // name.
            Destroy(parent);
            Destroy(child);
        },
        [](GameObject* parent, GameObject*) { Destroy(parent); },
    };
    for (const auto& order : orders) {
        Engine engine;
        std::vector<std::string> journal;
        GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        // The floor outlives the blade and is the one that listens, so both the enter and the exit
        // are read from its side.
        floor->AddComponent<ContactProbe>()->journal = &journal;
        GameObject* parent = GameObject::Create("Holder");
        // The blade's collider belongs to this kinematic body, so destroying the parent removes
        // the body and the shape together.
        Body(parent, 1, true);
        // The blade spans y = -0.3 to 0.7 and the floor's top is at 0, so they overlap from the
        // first step.
        GameObject* child = Box("Blade", {0, 0.2f, 0}, {1, 1, 1}, parent->transform());
        child->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Step(engine, 2);
        ASSERT_EQ(Count(journal, "Floor: enter Blade"), 1);
        order(parent, child);
        Step(engine, 3);
        // One exit in each of the three orders: destroying the child twice must not report it
        // twice, and destroying only the parent must not lose it.
        EXPECT_EQ(Count(journal, "Floor: exit Blade"), 1);
    }
}
