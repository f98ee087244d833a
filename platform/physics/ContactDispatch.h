#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"

class Collider;
class Object;
class Rigidbody;

// One contact callback owed to the two sides of a collider pair.
struct ContactEvent {
    enum class Type : uint8_t { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

    Type type = Type::TriggerEnter;
    uint64_t key = 0;  // the pair, for ordering
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    // CollisionEnter only, seen from a: contacts (thisCollider = a), velocity of b relative to a,
    // impulse on a.
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;
    // Exits of colliders that have been destroyed since keep them readable until delivered.
    std::vector<std::shared_ptr<Object>> keepAlive;
};

// Calls the behaviours that a batch of contact events concerns, in the batch's order. Each
// event goes to every behaviour of a's object and of bodyA's object (once if they are the same
// object), then likewise for b. A behaviour whose object has been deactivated or destroyed
// (by an earlier callback of the batch too) is not called.
class ContactDispatch {
public:
    static void Deliver(const std::vector<ContactEvent>& events);
    // Shared pointers that keep a collider (or body) and the destroyed part of its hierarchy in
    // memory, for events delivered after the engine has let go of them.
    static void KeepAlive(Object* component, std::vector<std::shared_ptr<Object>>& out);
};
