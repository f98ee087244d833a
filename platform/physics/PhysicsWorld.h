#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class CharacterController;
class CharacterJoint;
class Collider;
class Rigidbody;
struct RaycastHit;
enum class ForceMode : uint8_t;

// The physics of one engine, made on first use with GetOrCreateSystem<PhysicsWorld>(): a
// Bullet world that mirrors the active rigid bodies, colliders, character controllers and
// joints of the loaded scenes. Game code uses those components and Physics; this class is the
// engine side.
//
// Each PhysicsStep, single-threaded and repeatable (the same scene and inputs give the same
// poses bit for bit):
// 1. pending MovePosition/MoveRotation targets are written to their transforms;
// 2. components added or changed since the last step join or are rebuilt, and every moved
//    transform of a static collider, kinematic body or controller is read (dynamic bodies whose
//    transform was set are teleported);
// 3. the world steps `dt` in subSteps() equal parts, contacts being gathered after each part;
// 4. separated joints with projection are snapped back, and dynamic bodies write their poses to
//    their transforms (parents first);
// 5. contact callbacks are delivered: exits, then trigger enters, stays, collision enters, each
//    group in a fixed order of the collider pairs.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float dt) override;

    Vector3 gravity() const;  // m/s², default (0, -9.81, 0)
    void SetGravity(const Vector3& value);
    int subSteps() const;  // parts of each step, 1..8, default 1
    void SetSubSteps(int value);
    int solverIterations() const;  // constraint solver passes per part, default 10
    void SetSolverIterations(int value);

    void SyncTransforms();
    void TakeInNewColliders();
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask, bool hitTriggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers);

    // Whether the component currently takes part in the simulation (false while it is left out
    // for bad input, or not registered at all).
    bool IsSimulated(const Collider* collider);
    bool IsSimulated(const Rigidbody* body);
    bool IsSimulated(const CharacterJoint* joint);

    // The Bullet side, opaque outside platform/physics (PhysicsWorldImpl.h).
    struct Impl;

    // A capsule sweep of a character controller, for its Move.
    struct SweepHit {
        float distance = 0;  // along the sweep, m
        Vector3 point;
        Vector3 normal;  // surface normal, toward the capsule
        Collider* collider = nullptr;
    };

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    friend class CharacterController;

    void AddCollider(Collider* c);
    // `destroying`: called from the collider's destructor (it left without being disabled).
    void RemoveCollider(Collider* c, bool destroying = false);
    void ColliderChanged(Collider* c);
    Rigidbody* AttachedBody(const Collider* c);

    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodyChanged(Rigidbody* rb);
    void BodyTeleported(Rigidbody* rb, bool position, bool rotation);
    void QueueBodyMove(Rigidbody* rb, const Vector3* position, const Quaternion* rotation);
    Vector3 BodyVelocity(const Rigidbody* rb, bool angular);
    void SetBodyVelocity(Rigidbody* rb, const Vector3& value, bool angular);
    void AddBodyForce(Rigidbody* rb, const Vector3& value, ForceMode mode, const Vector3* atPoint, bool torque);
    void SetBodySleeping(Rigidbody* rb, bool sleeping);
    bool BodySleeping(const Rigidbody* rb);
    Vector3 BodyCenterOfMass(const Rigidbody* rb);

    void AddJoint(CharacterJoint* j);
    void RemoveJoint(CharacterJoint* j);
    void JointChanged(CharacterJoint* j, bool framesChanged);

    // Character controllers: their capsule's centre as the simulation has it (false when the
    // controller is not simulated), a sweep from `center` along the unit vector `direction`,
    // the push that takes the capsule at `center` out of what it overlaps, a ray, and its new
    // place.
    bool ControllerCenter(CharacterController* c, Vector3* center);
    bool ControllerSweep(CharacterController* c, const Vector3& center, const Vector3& direction, float distance,
                         SweepHit* hit);
    Vector3 ControllerDepenetration(CharacterController* c, const Vector3& center);
    // A ray against what the controller collides with.
    bool ControllerRay(CharacterController* c, const Vector3& origin, const Vector3& direction, float distance,
                       SweepHit* hit);
    void PlaceController(CharacterController* c, const Vector3& center);
    // A mark of the world that changes whenever a solid object joins or leaves it, a static
    // collider moves, or the layers' rules change: while it stays, static ground stays as it was.
    uint64_t ControllerRestStamp() const;
    bool IsStaticCollider(const Collider* c) const;

    std::unique_ptr<Impl> impl_;
};
