/*
 * Builds physics scenes in code and records what the simulation reports back. A test places
 * colliders with Box or Floor, gives the ones that need a mass a rigidbody through Body, then
 * advances the engine with Step and reads a ContactProbe or the bodies themselves. MakeRagdoll
 * does the same for a jointed figure, adding each bone's collider, rigidbody and joint itself. The
 * helpers return raw pointers and destroy nothing.
 */
#pragma once

// Small builders shared by the physics tests: boxes, a floor, a recording probe and a ragdoll.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

// Records every contact callback as "<kind> <other object's name>", and into `journal` (when
// set, shared by several probes and outliving them) as "<own object>: <kind> <other>".
class ContactProbe : public Behaviour {
    RINGFALL_COMPONENT(ContactProbe)
public:
    std::vector<std::string> log;
    std::vector<Collision> collisions;
    // One list shared by several probes keeps the order of callbacks between objects, which their
    // separate logs cannot show. While it is null, entries go only to `log`.
    std::vector<std::string>* journal = nullptr;

    void OnTriggerEnter(Collider* other) override { Note("enter " + other->name()); }
    void OnTriggerStay(Collider* other) override { Note("stay " + other->name()); }
    void OnTriggerExit(Collider* other) override { Note("exit " + other->name()); }
    // Each "collide" entry has its full Collision in `collisions` at the same rank among collide
    // entries, not at the same index as in `log`, where trigger entries may sit in between.
    void OnCollisionEnter(const Collision& c) override {
        Note("collide " + c.gameObject->name);
        collisions.push_back(c);
    }
    void Note(const std::string& entry) {
        log.push_back(entry);
        if (journal) journal->push_back(name() + ": " + entry);
    }
    // Matches whole entries, so "enter Box" does not count "enter Box2"; CountPrefix would count
    // both.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : log) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

// `position` is local to `parent` when there is one, otherwise in world space. The size goes to
// the collider and not to the transform's scale, so children are not stretched by it.
inline GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                       Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    if (parent)
        go->transform()->SetLocalPosition(position);
    else
        go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

inline GameObject* Floor(float top = 0.f, int layer = 0) {
    // The slab is 1 thick and centred half a unit under its surface: a top of 2 puts the centre at
    // 1.5, filling y from 1 to 2.
    GameObject* go = Box("Floor", {0, top - 0.5f, 0}, {60, 1, 60});
    go->SetLayer(layer);
    return go;
}

inline Rigidbody* Body(GameObject* go, float mass = 1.f, bool kinematic = false) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetIsKinematic(kinematic);
    return rb;
}

// Frames last 0.02 s, so 50 steps advance one second.
inline void Step(Engine& engine, int steps) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(0.02f);
}

// A humanoid of 11 capsule and box bones, each a child of the bone it hangs from, joined by 10
// character joints; the pelvis stands `height` above `origin`. As a template it gets no
// callbacks and is not simulated until copied.
struct Ragdoll {
    GameObject* root = nullptr;
    // In creation order: pelvis, chest, head, then upper arm, lower arm, upper leg and lower leg
    // on the left, and the same on the right. The pelvis has no joint, so joints[i] sits on
    // bodies[i + 1].
    std::vector<Rigidbody*> bodies;
    std::vector<CharacterJoint*> joints;
};

inline Ragdoll MakeRagdoll(const std::string& name, const Vector3& origin, float height = 1.f,
                           bool asTemplate = false) {
    Ragdoll r;
    // Bones must be made from the pelvis outward, because the joint connects to a Rigidbody the
    // parent already has. The slash is just part of the name: in a doll "A" the left forearm is
    // "A/LowerArmL", although it hangs from the upper arm.
    auto bone = [&](const std::string& bname, Transform* parent, const Vector3& local, float mass,
                    auto&& shape) -> GameObject* {
        GameObject* go = asTemplate ? GameObject::CreateTemplate(name + "/" + bname, parent)
                                    : GameObject::Create(name + "/" + bname, parent);
        if (parent)
            go->transform()->SetLocalPosition(local);
        else
            go->transform()->SetPosition(local);
        shape(go);
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        if (parent) {
            auto* j = go->AddComponent<CharacterJoint>();
            j->SetConnectedBody(parent->gameObject()->GetComponent<Rigidbody>());
            r.joints.push_back(j);
        }
        r.bodies.push_back(rb);
        return go;
    };
    auto capsule = [](float radius, float h, int direction, Vector3 center) {
        // Captures by value because the returned function runs inside `bone`, after this call's
        // parameters are gone.
        return [=](GameObject* go) {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(radius);
            c->SetHeight(h);
            c->SetDirection(direction);
            c->SetCenter(center);
        };
    };
    auto box = [](Vector3 size, Vector3 center) {
        return [=](GameObject* go) {
            auto* c = go->AddComponent<BoxCollider>();
            c->SetSize(size);
            c->SetCenter(center);
        };
    };
    GameObject* pelvis = bone("Pelvis", nullptr, origin + Vector3{0, height, 0}, 3.f, box({0.36f, 0.22f, 0.2f}, {}));
    r.root = pelvis;
    Transform* p = pelvis->transform();
    GameObject* chest = bone("Chest", p, {0, 0.15f, 0}, 3.f, box({0.38f, 0.34f, 0.2f}, {0, 0.2f, 0}));
    Transform* c = chest->transform();
    bone("Head", c, {0, 0.4f, 0}, 1.f, [](GameObject* go) {
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(0.13f);
        s->SetCenter({0, 0.13f, 0});
    });
    // `side` mirrors the x offsets, so the arms stretch out sideways along x while the legs hang
    // along y. For -1 the shoulder is at x -0.22 and the elbow 0.3 further out, at -0.52; the knee
    // is 0.1 + 0.42 = 0.52 below the pelvis.
    for (int side : {-1, 1}) {
        const std::string tag = side < 0 ? "L" : "R";
        GameObject* upperArm =
            bone("UpperArm" + tag, c, {side * 0.22f, 0.34f, 0}, 1.f, capsule(0.06f, 0.3f, 0, {side * 0.15f, 0, 0}));
        bone("LowerArm" + tag, upperArm->transform(), {side * 0.3f, 0, 0}, 1.f,
             capsule(0.05f, 0.28f, 0, {side * 0.14f, 0, 0}));
        GameObject* upperLeg =
            bone("UpperLeg" + tag, p, {side * 0.1f, -0.1f, 0}, 1.5f, capsule(0.08f, 0.42f, 1, {0, -0.21f, 0}));
        bone("LowerLeg" + tag, upperLeg->transform(), {0, -0.42f, 0}, 1.5f, capsule(0.07f, 0.42f, 1, {0, -0.21f, 0}));
    }
    // Every joint gets the same limits in degrees, elbows and knees included. Projection pulls
    // bones back together when the solver lets a joint drift apart.
    for (CharacterJoint* j : r.joints) {
        j->SetLowTwistLimit({-30.f});
        j->SetHighTwistLimit({30.f});
        j->SetSwing1Limit({50.f});
        j->SetSwing2Limit({30.f});
        j->SetEnableProjection(true);
    }
    return r;
}

}  // namespace physics_test
