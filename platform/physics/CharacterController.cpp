#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

// The capsule being moved during one Move.
struct CharacterController::Capsule {
    Vector3 center;
    float halfHeight = 1.f;  // centre to either end
    float bottomAtStart = 0;  // height of the capsule's lowest point when the move began
};

CharacterController::CharacterController(const CharacterController& o)
    : Collider(o),
      height_(o.height_),
      radius_(o.radius_),
      skinWidth_(o.skinWidth_),
      stepOffset_(o.stepOffset_),
      slopeLimit_(o.slopeLimit_),
      minMoveDistance_(o.minMoveDistance_) {}

void CharacterController::SetHeight(float value) {
    if (height_ == value) return;
    height_ = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

ColliderShape CharacterController::LocalShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_ * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.z));
    s.height = height_ * std::fabs(lossyScale.y);
    s.axis = 1;
    s.position = Vector3::Scale(center(), lossyScale);
    return s;
}

ColliderShape CharacterController::WorldShape() const {
    const Transform* t = transform();
    ColliderShape s = LocalShape(t ? t->lossyScale() : Vector3::one());
    if (t) s.position = t->position() + t->rotation() * s.position;
    return s;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    collisionFlags_ = CollisionFlags::None;
    velocity_ = Vector3::zero();
}

bool CharacterController::Walkable(const Vector3& normal) const {
    return Vector3::Angle(normal, Vector3::up()) <= slopeLimit_ + 1e-3f;
}

// Moves the capsule up to `distance` along the unit `direction`, stopping skinWidth short of
// what it meets. `touched` tells whether a surface lies within distance + skinWidth.
float CharacterController::Advance(Capsule& c, const Vector3& direction, float distance, bool* touched,
                                   Vector3* normal, Vector3* point) const {
    const float skin = std::max(skinWidth_, 0.f);
    PhysicsWorld::SweepHit hit;
    *touched = physicsWorld()->ControllerSweep(const_cast<CharacterController*>(this), c.center, direction, distance + skin, &hit);
    float moved = distance;
    if (*touched) {
        moved = std::clamp(hit.distance - skin, 0.f, distance);
        *normal = hit.normal;
        *point = hit.point;
    }
    c.center += direction * moved;
    return moved;
}

// Collide and slide across the ground plane. Walls, slopes steeper than slopeLimit and edges
// higher than stepOffset block like vertical walls (so the capsule never climbs them); gentler
// surfaces low on the capsule are slid along, which climbs slopes.
void CharacterController::SlideSideways(Capsule& c, const Vector3& motion, uint32_t& flags) const {
    const Vector3 intended = motion.normalized();
    Vector3 remaining = motion;
    for (int i = 0; i < 5; ++i) {
        const float length = remaining.magnitude();
        if (length < 1e-5f) break;
        const Vector3 dir = remaining / length;
        bool touched = false;
        Vector3 n, p;
        const float moved = Advance(c, dir, length, &touched, &n, &p);
        if (!touched) break;
        const bool climbable = Walkable(n) && p.y <= c.bottomAtStart + std::max(stepOffset_, 0.f) + 1e-3f;
        Vector3 plane = n;
        if (climbable) {
            flags |= CollisionFlags::Below;
        } else {
            flags |= n.y < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides;
            plane = Vector3(n.x, 0.f, n.z).normalized();
            if (plane == Vector3::zero()) break;
        }
        Vector3 rest = dir * (length - moved);
        rest -= plane * Vector3::Dot(rest, plane);
        // Never slide back the way it came (corners would make it jitter).
        if (Vector3::Dot(rest, intended) <= 1e-6f) break;
        remaining = rest;
    }
}

// Down by `distance` (which may be 0: a probe for ground within skinWidth). Walkable ground
// stops the capsule; steeper ground is slid down.
void CharacterController::SettleDown(Capsule& c, float distance, uint32_t& flags) const {
    Vector3 remaining = Vector3::down() * distance;
    const bool probeOnly = distance <= 0;
    for (int i = 0; i < 4; ++i) {
        const float length = remaining.magnitude();
        if (length < 1e-6f && !(probeOnly && i == 0)) break;
        const Vector3 dir = length > 0 ? remaining / length : Vector3::down();
        bool touched = false;
        Vector3 n, p;
        const float moved = Advance(c, dir, length, &touched, &n, &p);
        if (!touched) break;
        flags |= n.y > 1e-3f ? CollisionFlags::Below : CollisionFlags::Sides;
        if (Walkable(n)) break;
        Vector3 rest = dir * (length - moved);
        rest -= n * Vector3::Dot(rest, n);
        remaining = rest;
    }
}

uint32_t CharacterController::Move(const Vector3& motion) {
    collisionFlags_ = CollisionFlags::None;
    velocity_ = Vector3::zero();
    if (!physicsWorld() || !isActiveAndEnabled()) return collisionFlags_;
    if (!motion.IsFinite()) {
        Log::Warning("CharacterController of '" + name() + "': the motion is not a number; not moved");
        return collisionFlags_;
    }
    if (motion.magnitude() < minMoveDistance_) return collisionFlags_;
    Vector3 start;
    if (!physicsWorld()->ControllerCenter(this, &start)) return collisionFlags_;

    const ColliderShape shape = LocalShape(transform()->lossyScale());
    Capsule c;
    c.center = start;
    c.halfHeight = std::max(shape.height * 0.5f, shape.radius);
    // Out of whatever overlaps the capsule first (something moved into it, or it was placed so).
    for (int i = 0; i < 4; ++i) {
        const Vector3 push = physicsWorld()->ControllerDepenetration(this, c.center);
        if (push.sqrMagnitude() < 1e-10f) break;
        c.center += push;
    }
    c.bottomAtStart = c.center.y - c.halfHeight;

    uint32_t flags = CollisionFlags::None;
    const Vector3 sideways{motion.x, 0.f, motion.z};
    const bool walking = sideways.magnitude() >= minMoveDistance_;
    const float rise = std::max(motion.y, 0.f);
    const float stepUp = walking ? std::max(stepOffset_, 0.f) : 0.f;
    // Up: the rising part of the motion, plus room to step over low obstacles while walking.
    float stepped = 0;
    if (rise + stepUp > 0) {
        bool touched = false;
        Vector3 n, p;
        const float moved = Advance(c, Vector3::up(), rise + stepUp, &touched, &n, &p);
        if (touched && moved < rise + 1e-5f) flags |= CollisionFlags::Above;
        stepped = std::max(0.f, moved - rise);
    }
    if (walking) SlideSideways(c, sideways, flags);
    // Down: take back the step and apply the falling part of the motion.
    if (walking || motion.y < 0) SettleDown(c, stepped + std::max(-motion.y, 0.f), flags);

    const Vector3 delta = c.center - start;
    if (delta != Vector3::zero()) {
        transform()->SetPosition(transform()->position() + delta);
        physicsWorld()->PlaceController(this, c.center);
    }
    collisionFlags_ = flags;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? delta / dt : Vector3::zero();
    return collisionFlags_;
}
