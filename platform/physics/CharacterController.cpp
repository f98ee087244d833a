#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// How far a resting capsule may have been nudged (the ground's own sweep is only that exact, and
// game code easing a body onto its ground nudges it) and still count as where it rested: far less
// than a skin width, so the full move would neither lift it out of nor lower it onto anything.
constexpr float kRestSlack = 1e-3f;   // m
constexpr float kTouchSlack = 1e-4f;  // m
}  // namespace

// The capsule being moved during one Move.
struct CharacterController::Capsule {
    Vector3 center;
    float halfHeight = 1.f;       // centre to either end
    float bottomAtStart = 0;      // height of the capsule's lowest point when the move began
    Collider* support = nullptr;  // the ground the last settle stopped on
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
    resting_ = false;
    collisionFlags_ = CollisionFlags::None;
    velocity_ = Vector3::zero();
}

bool CharacterController::Walkable(const Vector3& normal) const {
    return Vector3::Angle(normal, Vector3::up()) <= slopeLimit_ + 1e-3f;
}

// Moves the capsule up to `distance` along the unit `direction`, stopping where it would come
// within skinWidth of what it meets (measured along that surface's normal). `touched` tells
// whether a surface lies within distance + skinWidth.
float CharacterController::Advance(Capsule& c, const Vector3& direction, float distance, bool* touched, Vector3* normal,
                                   Vector3* point, Collider** what) const {
    const float skin = std::max(skinWidth_, 0.f);
    PhysicsWorld::SweepHit hit;
    // A little past the skin, so that a capsule left exactly a skin width off a surface (as every
    // stop leaves it) still finds it there whatever the rounding of the sweep.
    *touched = physicsWorld()->ControllerSweep(const_cast<CharacterController*>(this), c.center, direction,
                                               distance + skin + kTouchSlack, &hit);
    float moved = distance;
    if (*touched) {
        const float approach = std::max(-Vector3::Dot(direction, hit.normal), 0.05f);
        moved = std::clamp(hit.distance - skin / approach, 0.f, distance);
        *normal = hit.normal;
        *point = hit.point;
        if (what) *what = hit.collider;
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

// Down by `distance` (which may be 0: a probe for ground within skinWidth). Walkable ground no
// more than a step above where the feet were stops the capsule; steeper ground, and edges
// higher than a step that the round bottom would otherwise perch on, are slid down, unless the
// capsule is coming down from a step-up: then the step was no step and false is returned.
bool CharacterController::SettleDown(Capsule& c, float distance, bool stepping, uint32_t& flags) const {
    Vector3 remaining = Vector3::down() * distance;
    const bool probeOnly = distance <= 0;
    for (int i = 0; i < 4; ++i) {
        const float length = remaining.magnitude();
        if (length < 1e-6f && !(probeOnly && i == 0)) break;
        const Vector3 dir = length > 0 ? remaining / length : Vector3::down();
        bool touched = false;
        Vector3 n, p;
        Collider* what = nullptr;
        const float moved = Advance(c, dir, length, &touched, &n, &p, &what);
        if (!touched) break;
        flags |= n.y > 1e-3f ? CollisionFlags::Below : CollisionFlags::Sides;
        const bool lowEnough = p.y <= c.bottomAtStart + std::max(stepOffset_, 0.f) + 1e-3f;
        if (lowEnough && (Walkable(n) || OnWalkableEdge(c, p))) {
            c.support = what;
            break;
        }
        if (stepping) return false;
        Vector3 rest = dir * (length - moved);
        rest -= n * Vector3::Dot(rest, n);
        remaining = rest;
    }
    return true;
}

// The round bottom meets the edge of a step with a tilted contact normal; what matters is the
// surface just past the edge, which a short ray straight down finds.
bool CharacterController::OnWalkableEdge(const Capsule& c, const Vector3& contact) const {
    const Vector3 outward = Vector3(contact.x - c.center.x, 0.f, contact.z - c.center.z).normalized();
    if (outward == Vector3::zero()) return false;
    PhysicsWorld::SweepHit hit;
    const Vector3 from = contact + outward * 0.02f + Vector3::up() * 0.05f;
    return physicsWorld()->ControllerRay(const_cast<CharacterController*>(this), from, Vector3::down(), 0.1f, &hit) &&
           Walkable(hit.normal);
}

// Up (the rising part of the motion plus `stepUp`), across, and down again.
bool CharacterController::TryMove(Capsule& c, const Vector3& motion, float stepUp, uint32_t& flags) const {
    const Vector3 sideways{motion.x, 0.f, motion.z};
    const bool walking = sideways.magnitude() >= minMoveDistance_;
    const float rise = std::max(motion.y, 0.f);
    float stepped = 0;
    if (rise + stepUp > 0) {
        bool touched = false;
        Vector3 n, p;
        const float moved = Advance(c, Vector3::up(), rise + stepUp, &touched, &n, &p);
        if (touched && moved < rise + 1e-5f) flags |= CollisionFlags::Above;
        stepped = std::max(0.f, moved - rise);
    }
    if (walking) SlideSideways(c, sideways, flags);
    if (!walking && motion.y >= 0) return true;
    return SettleDown(c, stepped + std::max(-motion.y, 0.f), stepped > 0, flags);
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
    // Pressed down onto the still ground its last move stopped on, from where that move left
    // it: nothing below has changed since, so the capsule stays and touches that ground.
    if (motion.x == 0 && motion.z == 0 && motion.y < 0 && resting_ &&
        (start - restCenter_).sqrMagnitude() <= kRestSlack * kRestSlack &&
        physicsWorld()->ControllerRestStamp() == restStamp_) {
        collisionFlags_ = CollisionFlags::Below;
        return collisionFlags_;
    }
    resting_ = false;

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

    // While walking the capsule first rises by the step offset to pass over low obstacles; a
    // step that lands on no proper ground is taken back and the move done on the level.
    uint32_t flags = CollisionFlags::None;
    const bool walking = Vector3(motion.x, 0.f, motion.z).magnitude() >= minMoveDistance_;
    const Capsule before = c;
    if (!TryMove(c, motion, walking ? std::max(stepOffset_, 0.f) : 0.f, flags)) {
        c = before;
        flags = CollisionFlags::None;
        TryMove(c, motion, 0.f, flags);
    }

    const Vector3 delta = c.center - start;
    if (delta != Vector3::zero()) {
        transform()->SetPosition(transform()->position() + delta);
        physicsWorld()->PlaceController(this, c.center);
    }
    collisionFlags_ = flags;
    resting_ = (flags & CollisionFlags::Below) && physicsWorld()->IsStaticCollider(c.support);
    restStamp_ = physicsWorld()->ControllerRestStamp();
    restCenter_ = c.center;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? delta / dt : Vector3::zero();
    return collisionFlags_;
}
