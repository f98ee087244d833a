#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class PhysicsWorld;
struct PhysicsBodyRecord;

// How AddForce and its relatives apply their vector.
enum class ForceMode : uint8_t {
    Force,          // N, spread over the step (mass matters)
    Acceleration,   // m/s², spread over the step (mass ignored)
    Impulse,        // N·s, at once (mass matters)
    VelocityChange  // m/s, at once (mass ignored)
};

enum class CollisionDetectionMode : uint8_t {
    Discrete,              // positions are tested once per step
    Continuous,            // fast bodies are swept so they do not pass through thin objects
    ContinuousDynamic,     // same as Continuous here
    ContinuousSpeculative  // same as Continuous here
};

// Axes a dynamic body may not move or turn along (bit flags).
namespace RigidbodyConstraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1u << 1;
inline constexpr uint32_t FreezePositionY = 1u << 2;
inline constexpr uint32_t FreezePositionZ = 1u << 3;
inline constexpr uint32_t FreezeRotationX = 1u << 4;
inline constexpr uint32_t FreezeRotationY = 1u << 5;
inline constexpr uint32_t FreezeRotationZ = 1u << 6;
inline constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A rigid body: its object (with the colliders on it and below it that have no body of their
// own) moves under physics.
//
// Guarantees:
// - Dynamic bodies fall, collide and respond to forces; after each physics step their pose is
//   written to their transform in world space, parents before children, so bones of a ragdoll
//   may be children of each other's transforms. Moving the transform of a dynamic body between
//   steps teleports it and keeps its velocity.
// - Kinematic bodies ignore forces, gravity and joints and follow their transform (or
//   MovePosition/MoveRotation); that motion is a kinematic move for the step, so it pushes
//   dynamic bodies and carries child colliders along. Switching between kinematic and dynamic
//   keeps the pose; a body that becomes dynamic starts at rest unless a velocity is set after
//   the switch.
// - With detectCollisions off the body still moves (and its joints hold) but touches nothing.
// - A dynamic body of zero, negative or invalid mass, or one whose pose is not a number (given,
//   or reached through a numeric blow-up), is left out of the simulation with one warning naming
//   its object; the engine keeps running.
class Rigidbody final : public Component {
    RINGFALL_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kg
    void SetMass(float value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool value);
    // Linear and angular drag: the velocity loses this fraction per second (1/s, 0 = none).
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t value);

    // m/s and rad/s, world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    // Velocity of the body at a world point (linear plus the turn about its centre of mass).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Pose of the body's object. Setting it teleports the body (no push on what it lands in).
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    // Pose to reach by the end of the next physics step: a kinematic move for a kinematic body,
    // a teleport for a dynamic one.
    void MovePosition(const Vector3& target);
    void MoveRotation(const Quaternion& target);

    // Forces are ignored by kinematic bodies; every call wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The same applied at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Seconds a dynamic body must stay below the still speeds (0.8 m/s and 1 rad/s) before it
    // falls asleep, 0.1..2. A body asleep costs no solver time until something wakes it: a force,
    // a velocity other than zero, a move of its transform, or an awake body or a kinematic move
    // that touches it. Bodies joined by joints or resting on each other sleep together, once
    // every one of them is ready.
    float sleepDelay() const { return sleepDelay_; }
    void SetSleepDelay(float value);
    // World-space centre of mass (the middle of the body's solid colliders, by volume).
    Vector3 worldCenterOfMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    PhysicsWorld* world_ = nullptr;
    PhysicsBodyRecord* record_ = nullptr;

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    uint32_t constraints_ = RigidbodyConstraints::None;
    float sleepDelay_ = 2.f;
    // The velocity while the body is outside the simulation (inactive, or before its first step).
    Vector3 velocity_;
    Vector3 angularVelocity_;
};
