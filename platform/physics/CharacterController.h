#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

// Which sides a character controller's last Move touched (bit flags).
namespace CollisionFlags {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Sides = 1u << 0;
inline constexpr uint32_t Above = 1u << 1;
inline constexpr uint32_t Below = 1u << 2;
}  // namespace CollisionFlags

// An upright capsule that walks: Move goes as far as solid colliders allow and slides along
// what it touches. It keeps `skinWidth` away from surfaces (so it stands that far above the
// ground), climbs steps whose top is at most `stepOffset` above its bottom and slopes up to
// `slopeLimit` while walking (and follows them down by as much), treats steeper slopes and
// higher edges as walls, and applies no gravity of its own. It counts as touching a surface
// within `skinWidth` of it, so a move along a floor the capsule stands on touches that floor.
// Triggers never block it; it enters them like any collider (a kinematic capsule for them).
// It is blocked by, but does not push, dynamic bodies; those bump into it as into a wall.
// Other characters block it by their capsules alone: the kinematic bodies under a controller
// (a character's animated limbs) neither block nor push it.
// A disabled controller neither moves nor collides.
class CharacterController final : public Collider {
    RINGFALL_COMPONENT(CharacterController)
public:
    CharacterController() = default;
    CharacterController(const CharacterController& other);

    // Moves by `motion` (world space, metres) and returns what the move touched. A move shorter
    // than minMoveDistance does nothing and touches nothing.
    uint32_t Move(const Vector3& motion);

    // True exactly when the last Move touched something below the capsule.
    bool isGrounded() const { return (collisionFlags_ & CollisionFlags::Below) != 0; }
    uint32_t collisionFlags() const { return collisionFlags_; }
    // Distance actually moved by the last Move divided by the step it ran in (m/s).
    Vector3 velocity() const { return velocity_; }

    float height() const { return height_; }
    void SetHeight(float value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float value) { skinWidth_ = value; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float value) { stepOffset_ = value; }
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float value) { slopeLimit_ = value; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float value) { minMoveDistance_ = value; }

    ColliderShape LocalShape(const Vector3& lossyScale) const override;
    // Upright whatever the object's rotation; only the centre turns with the object.
    ColliderShape WorldShape() const override;

protected:
    void OnDisable() override;

private:
    struct Capsule;
    float Advance(Capsule& c, const Vector3& direction, float distance, bool* touched, Vector3* normal, Vector3* point,
                  Collider** what = nullptr) const;
    void SlideSideways(Capsule& c, const Vector3& motion, uint32_t& flags) const;
    bool SettleDown(Capsule& c, float distance, bool stepping, uint32_t& flags) const;
    bool TryMove(Capsule& c, const Vector3& motion, float stepUp, uint32_t& flags) const;
    bool Walkable(const Vector3& normal) const;
    bool OnWalkableEdge(const Capsule& c, const Vector3& contact) const;

    float height_ = 2.f;              // m, end to end
    float radius_ = 0.5f;             // m
    float skinWidth_ = 0.08f;         // m
    float stepOffset_ = 0.3f;         // m
    float slopeLimit_ = 45.f;         // degrees
    float minMoveDistance_ = 0.001f;  // m
    uint32_t collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    // The last move ended on static ground, with the capsule's centre at restCenter_ and the
    // world as restStamp_ tells.
    bool resting_ = false;
    Vector3 restCenter_;
    uint64_t restStamp_ = 0;
};
