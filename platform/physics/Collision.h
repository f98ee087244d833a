#pragma once

#include <vector>

#include "platform/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the collider that receives the callback:
// `normal` points from the other collider toward this one, `separation` is negative while the
// two overlap (metres).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a contact that began in the last physics
// step. The pointers stay valid for the rest of the frame (destruction is deferred).
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body it belongs to, null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other body's transform, or the collider's without one
    // Velocity of the other side relative to this one at the first contact point, just before
    // the step resolved the impact (m/s).
    Vector3 relativeVelocity;
    // Total impulse the step applied to separate the two, along the contact normals (N·s).
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};
