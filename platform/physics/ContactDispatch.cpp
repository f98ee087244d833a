/*
 * Turns a list of contact events into calls on game behaviours. Deliver takes the events in order
 * and, for each, notifies side a and then side b; NotifySide picks the objects of one side and
 * calls their behaviours, and Describe fills in what a side is told about the other. Because a
 * callback may destroy or deactivate objects, the checks are repeated before each call rather than
 * made once per batch. KeepAlive stands apart: it gathers shared pointers beforehand, so that the
 * raw pointers in an event still lead to live objects on delivery.
 */
#include "platform/physics/ContactDispatch.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeCast.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Destroy is deferred, so an object destroyed by an earlier callback still exists: it shows as
// destroying, on itself or on an ancestor.
bool Receives(const GameObject* go) {
    if (!go || go->IsReleased() || !go->activeInHierarchy()) return false;
    for (const GameObject* g = go; g; g = g->parentObject())
        if (g->IsDestroying()) return false;
    return true;
}

template <class F>
void NotifySide(Collider* self, Rigidbody* body, std::vector<Behaviour*>& scratch, F&& call) {
    if (!self) return;
    // At most two objects hear of one side: the collider's own and, if the body sits on another,
    // the body's. When both are the same object the second entry stays null, which Receives turns
    // away, so no behaviour is called twice.
    GameObject* objects[2] = {self->gameObject(), nullptr};
    if (body && !body->IsReleased() && body->gameObject() != objects[0]) objects[1] = body->gameObject();
    for (GameObject* go : objects) {
        if (!Receives(go)) continue;
        // A copy: a callback may add or remove components. Slot 0 is the transform.
        scratch.clear();
        const auto& components = Engine::ComponentsOf(go);
        for (size_t i = 1; i < components.size(); ++i)
            if (auto* b = FastCast<Behaviour>(components[i].get())) scratch.push_back(b);
        for (Behaviour* b : scratch) {
            // An object that the previous behaviour deactivated or destroyed ends the loop, while
            // a single component that went away is only skipped.
            if (!Receives(go)) break;
            if (b->IsReleased() || b->IsDestroying()) continue;
            call(b);
        }
    }
}

Collision Describe(Collider* other, Rigidbody* otherBody) {
    Collision c;
    c.collider = other;
    c.rigidbody = otherBody && !otherBody->IsReleased() ? otherBody : nullptr;
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    return c;
}
}  // namespace

void ContactDispatch::Deliver(const std::vector<ContactEvent>& events) {
    std::vector<Behaviour*> scratch;
    for (const ContactEvent& e : events) {
        switch (e.type) {
            case ContactEvent::Type::TriggerEnter:
                NotifySide(e.a, e.bodyA, scratch, [&](Behaviour* b) { b->OnTriggerEnter(e.b); });
                NotifySide(e.b, e.bodyB, scratch, [&](Behaviour* b) { b->OnTriggerEnter(e.a); });
                break;
            case ContactEvent::Type::TriggerStay:
                NotifySide(e.a, e.bodyA, scratch, [&](Behaviour* b) { b->OnTriggerStay(e.b); });
                NotifySide(e.b, e.bodyB, scratch, [&](Behaviour* b) { b->OnTriggerStay(e.a); });
                break;
            case ContactEvent::Type::TriggerExit:
                NotifySide(e.a, e.bodyA, scratch, [&](Behaviour* b) { b->OnTriggerExit(e.b); });
                NotifySide(e.b, e.bodyB, scratch, [&](Behaviour* b) { b->OnTriggerExit(e.a); });
                break;
            case ContactEvent::Type::CollisionEnter: {
                Collision forA = Describe(e.b, e.bodyB);
                forA.relativeVelocity = e.relativeVelocity;
                forA.impulse = e.impulse;
                forA.contacts = e.contacts;
                Collision forB = Describe(e.a, e.bodyA);
                // Side b gets the mirror image: if b moves at (0, -3, 0) relative to a, then a
                // moves at (0, 3, 0) relative to b. Impulse and normals flip too and the two
                // colliders of a contact trade places, but point and separation are the same from
                // both sides.
                forB.relativeVelocity = -e.relativeVelocity;
                forB.impulse = -e.impulse;
                forB.contacts.reserve(e.contacts.size());
                for (const ContactPoint& p : e.contacts)
                    forB.contacts.push_back({p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
                NotifySide(e.a, e.bodyA, scratch, [&](Behaviour* b) { b->OnCollisionEnter(forA); });
                NotifySide(e.b, e.bodyB, scratch, [&](Behaviour* b) { b->OnCollisionEnter(forB); });
                break;
            }
        }
    }
}

void ContactDispatch::KeepAlive(Object* component, std::vector<std::shared_ptr<Object>>& out) {
    if (!component) return;
    out.push_back(component->shared_from_this());
    auto* c = FastCast<Component>(component);
    // The component's own object and every ancestor that goes with it: a destroyed parent lets
    // go of its children, so keeping only the topmost one would free the object the exit names.
    for (GameObject* go = c ? c->gameObject() : nullptr; go; go = go->parentObject()) {
        out.push_back(go->shared_from_this());
        // Stops at the first object whose parent is absent or staying. For a destroyed child under
        // a destroyed parent under a living root, child and parent are kept and the root is not.
        if (!go->parentObject() || !go->parentObject()->IsDestroying()) break;
    }
}
