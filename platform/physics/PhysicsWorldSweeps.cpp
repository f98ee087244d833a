#include <algorithm>
#include <utility>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"

// ---------------------------------------------------------------------------------------------
// Component side: character controllers

namespace {
// The room an upright capsule sweeps through: seen from above, the capsule is a disc, so its path
// is the segment between its start and end centres widened by the radius; seen from the side it
// spans the heights between its lowest and highest point over the sweep. Whatever has bounds
// that stay clear of both cannot be met, and is left out before Bullet's exact cast (which in a
// crowd would otherwise run for every neighbour and every neighbour's limb beside the path).
struct SweptCapsule {
    float ax = 0, az = 0, bx = 0, bz = 0;  // the centres' path, from above
    float reach = 0;                       // the radius, with room for Bullet's tolerances
    float low = 0, high = 0;
    // The room's bounds, a little wider than the exact test below can take: most solids lie clear
    // of them, and so need no more.
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;

    SweptCapsule(const btVector3& from, const btVector3& to, float radius, float halfHeight) {
        // Well over the casts' own tolerances, small against a body's width.
        constexpr float kSlack = 0.02f;
        ax = from.x();
        az = from.z();
        bx = to.x();
        bz = to.z();
        reach = radius + kSlack;
        low = std::min(from.y(), to.y()) - halfHeight - kSlack;
        high = std::max(from.y(), to.y()) + halfHeight + kSlack;
        constexpr float kLoose = 1e-3f;  // over any rounding of the exact test
        x0 = std::min(ax, bx) - reach - kLoose;
        x1 = std::max(ax, bx) + reach + kLoose;
        z0 = std::min(az, bz) - reach - kLoose;
        z1 = std::max(az, bz) + reach + kLoose;
    }

    // A controller's capsule stands upright and never turns, so its bounds at rest give its
    // radius (across) and its half height (up).
    static SweptCapsule Of(const btCollisionShape& capsule, const btVector3& from, const btVector3& to) {
        btTransform at;
        at.setIdentity();
        btVector3 mn, mx;
        capsule.getAabb(at, mn, mx);
        const btVector3 half = (mx - mn) * 0.5f;
        return SweptCapsule(from, to, std::max(half.x(), half.z()), half.y());
    }

    // Whether bounds [mn, mx] come within reach of the path.
    bool MayMeet(const btVector3& mn, const btVector3& mx) const {
        if (mx.y() < low || mn.y() > high || mx.x() < x0 || mn.x() > x1 || mx.z() < z0 || mn.z() > z1) return false;
        return MayMeetAcross(mn, mx);
    }

    // The exact test from above. The path and the rectangle are convex: either they cross, or
    // they are nearest between an end of the path and the rectangle or between a corner of the
    // rectangle and the path.
    bool MayMeetAcross(const btVector3& mn, const btVector3& mx) const {
        const float dx = bx - ax, dz = bz - az;
        float t0 = 0, t1 = 1;
        auto clip = [&](float p, float q) {  // keeps the part of the path with p·t <= q
            if (p == 0) return q >= 0;
            const float t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (clip(-dx, ax - mn.x()) && clip(dx, mx.x() - ax) && clip(-dz, az - mn.z()) && clip(dz, mx.z() - az))
            return true;
        auto toRect = [&](float px, float pz) {
            const float ex = std::max({mn.x() - px, 0.f, px - mx.x()});
            const float ez = std::max({mn.z() - pz, 0.f, pz - mx.z()});
            return ex * ex + ez * ez;
        };
        const float len2 = dx * dx + dz * dz;
        auto toPath = [&](float px, float pz) {
            const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (pz - az) * dz) / len2, 0.f, 1.f) : 0.f;
            const float ex = ax + dx * t - px, ez = az + dz * t - pz;
            return ex * ex + ez * ez;
        };
        const float r2 = reach * reach;
        return toRect(ax, az) <= r2 || toRect(bx, bz) <= r2 || toPath(mn.x(), mn.z()) <= r2 ||
               toPath(mn.x(), mx.z()) <= r2 || toPath(mx.x(), mn.z()) <= r2 || toPath(mx.x(), mx.z()) <= r2;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const PhysicsColliderRecord* self = nullptr;
    const SweptCapsule* swept = nullptr;
    btVector3 direction;
    PhysicsColliderRecord* hitCollider = nullptr;
    btVector3 hitPoint, hitNormal;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
};

struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const PhysicsColliderRecord* self = nullptr;
    const btCollisionObject* probe = nullptr;
    const SweptCapsule* swept = nullptr;  // the capsule where it stands (a sweep of no length)
    // The deepest push per collider, so that several points of one contact count once.
    std::vector<std::pair<const PhysicsColliderRecord*, btVector3>> pushes;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override;
};
}  // namespace

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return swept->MayMeet(proxy->m_aabbMin, proxy->m_aabbMax) &&
           impl->ControllerMayTouchObject(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    PhysicsColliderRecord* c = PhysicsWorld::Impl::ColliderAt(r.m_hitCollisionObject, child);
    if (!impl->ControllerMayTouch(self, c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the capsule moves along or away from does not stop it.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hitCollider = c;
    hitPoint = r.m_hitPointLocal;
    hitNormal = n;
    return r.m_hitFraction;
}

bool PenetrationCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return swept->MayMeet(proxy->m_aabbMin, proxy->m_aabbMax) &&
           impl->ControllerMayTouchObject(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar PenetrationCollector::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                               const btCollisionObjectWrapper* w1, int, int index1) {
    const bool probeIs0 = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeIs0 ? w1 : w0;
    PhysicsColliderRecord* c = PhysicsWorld::Impl::ColliderAt(other->getCollisionObject(), probeIs0 ? index1 : index0);
    if (!impl->ControllerMayTouch(self, c)) return 0;
    const btScalar depth = -cp.getDistance();
    if (depth <= 1e-4f) return 0;
    // The normal points from B toward A.
    const btVector3 push = (probeIs0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
    for (auto& [col, p] : pushes)
        if (col == c) {
            if (push.length2() > p.length2()) p = push;
            return 0;
        }
    pushes.emplace_back(c, push);
    return 0;
}

bool PhysicsWorld::ControllerCenter(CharacterController* c, Vector3* center) {
    impl_->Flush();
    const PhysicsColliderRecord* r = c->record_;
    if (!r || c->world_ != this || r->role != Role::Controller) return false;
    *center = impl_->ColliderWorldFrame(r).p;
    return center->IsFinite();
}

void PhysicsWorld::Impl::RefreshControllerScene() {
    if (controllerSceneAt == sceneRevision) return;
    controllerSceneAt = sceneRevision;
    std::vector<std::pair<uint32_t, btCollisionObject*>> solids;
    controllerCapsules.clear();
    for (const auto& c : colliders) {
        if (!c->objectInWorld) continue;
        if (c->role == Role::Static) solids.emplace_back(c->id, c->object.get());
        if (c->role == Role::Controller) controllerCapsules.push_back(c.get());
    }
    for (const auto& b : bodies)
        if (b->inWorld && !b->parts.empty() && !AnimatedLimb(b.get())) solids.emplace_back(b->id, b->body.get());
    std::sort(solids.begin(), solids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(controllerCapsules.begin(), controllerCapsules.end(),
              [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b) { return a->id < b->id; });
    controllerSolids.clear();
    for (const auto& [id, o] : solids) controllerSolids.push_back(o);
    solidCells.Reset(controllerSolids.size());
    for (uint32_t i = 0; i < controllerSolids.size(); ++i) {
        const btCollisionObject* o = controllerSolids[i];
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (o->getUserIndex() == kBodyObject || !proxy)
            solidCells.AddLoose(i);
        else
            solidCells.Add(i, proxy->m_aabbMin.x(), proxy->m_aabbMin.z(), proxy->m_aabbMax.x(), proxy->m_aabbMax.z());
    }
    capsuleGrid.Clear();
    widestCapsule = 0;
    for (PhysicsColliderRecord* c : controllerCapsules) {
        c->inGrid = false;
        widestCapsule = std::max(widestCapsule, c->local.radius);
        PlaceInGrid(c);
    }
}

void PhysicsWorld::Impl::PlaceInGrid(PhysicsColliderRecord* c) {
    // A grid out of date is made anew, whole, before it is next read.
    if (controllerSceneAt != sceneRevision || !c->objectInWorld) return;
    const btVector3& at = c->object->getWorldTransform().getOrigin();
    const uint64_t key = GridKey(GridIndex(at.x()), GridIndex(at.z()));
    if (c->inGrid && key == c->gridKey) return;
    if (c->inGrid)
        if (std::vector<PhysicsColliderRecord*>* was = capsuleGrid.Find(c->gridKey)) Unlist(*was, c);
    std::vector<PhysicsColliderRecord*>* cell = capsuleGrid.Find(key);
    if (!cell) {
        capsuleGrid.Insert(key, {});
        cell = capsuleGrid.Find(key);
    }
    cell->push_back(c);
    c->inGrid = true;
    c->gridKey = key;
}

UprightCapsule PhysicsWorld::Impl::CapsuleOf(const PhysicsColliderRecord* controller) const {
    UprightCapsule c;
    c.center = Ours(controller->object->getWorldTransform().getOrigin());
    c.radius = controller->local.radius;
    c.halfSegment = controller->local.CapsuleHalfSegment();
    return c;
}

namespace {
// Bounds of an upright capsule, as the broadphase would have them.
void CapsuleBounds(const UprightCapsule& c, btVector3* mn, btVector3* mx) {
    const btVector3 half(c.radius, c.halfSegment + c.radius, c.radius);
    *mn = Bt(c.center) - half;
    *mx = Bt(c.center) + half;
}
}  // namespace

namespace {
enum class Drop : uint8_t { Unknown, Miss, Hit };

// Straight down onto an upright box or cylinder, with the capsule's lowest point over its flat
// top, clear of the rim that the physics margin rounds: the first contact is on that top, right
// under the lowest point, so no cast is needed. Unknown for every other case (the cast decides).
Drop DropOntoFlatTop(const btCollisionObject& o, const btVector3& lowest, float distance, float* at, btVector3* point) {
    const btTransform& x = o.getWorldTransform();
    const btMatrix3x3& basis = x.getBasis();
    if (basis[1][1] != 1.f) return Drop::Unknown;  // the shape's own up is not the world's
    const btVector3 local = basis.transpose() * (lowest - x.getOrigin());
    const btCollisionShape* shape = o.getCollisionShape();
    float top = 0;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            const btVector3 half = box->getHalfExtentsWithMargin();
            const float inset = box->getMargin();
            if (std::fabs(local.x()) > half.x() - inset || std::fabs(local.z()) > half.z() - inset)
                return Drop::Unknown;
            top = half.y();
            break;
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto* cylinder = static_cast<const btCylinderShape*>(shape);
            if (cylinder->getUpAxis() != 1) return Drop::Unknown;
            const btVector3 half = cylinder->getHalfExtentsWithMargin();
            const float flat = half.x() - cylinder->getMargin();
            if (flat <= 0 || local.x() * local.x() + local.z() * local.z() > flat * flat) return Drop::Unknown;
            top = half.y();
            break;
        }
        default:
            return Drop::Unknown;
    }
    const float gap = local.y() - top;
    if (gap < 0) return Drop::Unknown;  // already sunk into it
    if (gap > distance) return Drop::Miss;
    *at = gap;
    *point = x * btVector3(local.x(), top, local.z());
    return Drop::Hit;
}
}  // namespace

namespace {
// Straight up or down past an upright box or cylinder standing still: the capsule's axis keeps
// its place seen from above, so the nearest it comes to the shape is plain to work out. Bullet's
// cast reports a hit only once the two come within a millimetre; a sweep that stays clear by ten
// times that all the way is sure to find none.
bool ClearOfUpright(const btCollisionObject& o, const btVector3& from, const btVector3& to, const UprightCapsule& c) {
    constexpr float kClear = 0.01f;  // m
    const btTransform& x = o.getWorldTransform();
    const btMatrix3x3& basis = x.getBasis();
    if (basis[1][1] != 1.f) return false;  // the shape's own up is not the world's
    const btVector3 a = basis.transpose() * (from - x.getOrigin());
    const btVector3 b = basis.transpose() * (to - x.getOrigin());
    const btCollisionShape* shape = o.getCollisionShape();
    // The shape is its core grown by its margin all round, as Bullet's casts see it.
    float margin = 0, across = 0, halfUp = 0;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            const btVector3 core = box->getHalfExtentsWithoutMargin();
            margin = box->getMargin();
            const float ex = std::max(std::fabs(a.x()) - core.x(), 0.f),
                        ez = std::max(std::fabs(a.z()) - core.z(), 0.f);
            across = std::sqrt(ex * ex + ez * ez);
            halfUp = core.y();
            break;
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto* cylinder = static_cast<const btCylinderShape*>(shape);
            if (cylinder->getUpAxis() != 1) return false;
            const btVector3 core = cylinder->getHalfExtentsWithoutMargin();
            margin = cylinder->getMargin();
            across = std::max(std::sqrt(a.x() * a.x() + a.z() * a.z()) - core.x(), 0.f);
            halfUp = core.y();
            break;
        }
        default:
            return false;
    }
    // The heights the capsule's segment passes through, against the core's.
    const float low = std::min(a.y(), b.y()) - c.halfSegment, high = std::max(a.y(), b.y()) + c.halfSegment;
    const float up = std::max({low - halfUp, -halfUp - high, 0.f});
    const float reach = c.radius + margin + kClear;
    return across * across + up * up >= reach * reach;
}

// Straight along the ground or straight up or down past any shape, bounded by its sphere: the
// segment of the capsule sweeps a path seen from above times a span of heights, so the nearest
// it comes to the sphere's centre is the distance from above to the path together with the one in
// height to the span. Sure to find no hit when that stays clear by ten times Bullet's millimetre.
bool ClearOfBoundingSphere(const btCollisionObject& o, const btVector3& from, const btVector3& to,
                           const UprightCapsule& c) {
    constexpr float kClear = 0.01f;  // m
    btVector3 center;
    btScalar radius = 0;
    o.getCollisionShape()->getBoundingSphere(center, radius);
    center = o.getWorldTransform() * center;
    const btVector3 path = to - from;
    const float along2 = path.x() * path.x() + path.z() * path.z();
    const float t =
        along2 > 0
            ? std::clamp(((center.x() - from.x()) * path.x() + (center.z() - from.z()) * path.z()) / along2, 0.f, 1.f)
            : 0.f;
    const float dx = from.x() + path.x() * t - center.x(), dz = from.z() + path.z() * t - center.z();
    const float low = std::min(from.y(), to.y()) - c.halfSegment, high = std::max(from.y(), to.y()) + c.halfSegment;
    const float up = std::max({low - center.y(), center.y() - high, 0.f});
    const float reach = c.radius + radius + kClear;
    return dx * dx + dz * dz + up * up >= reach * reach;
}
}  // namespace

bool PhysicsWorld::ControllerSweep(CharacterController* c, const Vector3& center, const Vector3& direction,
                                   float distance, SweepHit* hit) {
    const PhysicsColliderRecord* r = c->record_;
    if (!r || r->role != Role::Controller || !(distance > 0)) return false;
    Impl& m = *impl_;
    m.RefreshControllerScene();
    SweepCollector cb;
    cb.impl = &m;
    cb.self = r;
    cb.direction = Bt(direction);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(Bt(center));
    to.setOrigin(Bt(center + direction * distance));
    const SweptCapsule swept = SweptCapsule::Of(*r->shape, from.getOrigin(), to.getOrigin());
    cb.swept = &swept;
    const auto* shape = static_cast<const btConvexShape*>(r->shape.get());
    UprightCapsule self = m.CapsuleOf(r);
    self.center = center;
    const bool down = direction.x == 0 && direction.z == 0 && direction.y == -1.f;
    const bool upright = direction.x == 0 && direction.z == 0;
    const bool level = direction.y == 0;
    const btVector3 lowest = Bt(center) - btVector3(0, self.halfSegment + self.radius, 0);
    // The swept room's bounds, which most solids lie clear of.
    btVector3 roomLo = from.getOrigin(), roomHi = from.getOrigin();
    roomLo.setMin(to.getOrigin());
    roomHi.setMax(to.getOrigin());
    roomLo -= btVector3(swept.reach, 0, swept.reach);
    roomHi += btVector3(swept.reach, 0, swept.reach);
    roomLo.setY(swept.low);
    roomHi.setY(swept.high);
    const auto inRoom = [&](const btCollisionObject* o) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        return TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, roomLo, roomHi);
    };
    m.ForEachSolidNear(roomLo, roomHi, inRoom, [&](btCollisionObject* o) {
        if (cb.m_closestHitFraction == 0) return;
        if (!cb.needsCollision(o->getBroadphaseHandle())) return;
        float at = 0;
        btVector3 point;
        const Drop drop = down ? DropOntoFlatTop(*o, lowest, distance, &at, &point) : Drop::Unknown;
        if (drop == Drop::Miss) return;
        if (drop == Drop::Unknown) {
            if (upright && o->getUserIndex() != kBodyObject &&
                ClearOfUpright(*o, from.getOrigin(), to.getOrigin(), self))
                return;
            if ((upright || level) && ClearOfBoundingSphere(*o, from.getOrigin(), to.getOrigin(), self)) return;
            btCollisionWorld::objectQuerySingle(shape, from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb,
                                                0.f);
            return;
        }
        PhysicsColliderRecord* what = PhysicsWorld::Impl::ColliderAt(o, -1);
        const float fraction = at / distance;
        if (!m.ControllerMayTouch(r, what) || fraction >= cb.m_closestHitFraction) return;
        cb.m_closestHitFraction = fraction;
        cb.hitCollider = what;
        cb.hitPoint = point;
        cb.hitNormal = btVector3(0, 1, 0);
    });
    Collider* capsuleHit = nullptr;
    btVector3 lo = from.getOrigin(), hi = from.getOrigin();
    lo.setMin(to.getOrigin());
    hi.setMax(to.getOrigin());
    m.ForEachCapsuleNear(lo, hi, [&](const PhysicsColliderRecord* other) {
        if (cb.m_closestHitFraction == 0 || other == r) return;
        const UprightCapsule them = m.CapsuleOf(other);
        btVector3 mn, mx;
        CapsuleBounds(them, &mn, &mx);
        if (mx.x() < lo.x() - swept.reach || mn.x() > hi.x() + swept.reach || mx.z() < lo.z() - swept.reach ||
            mn.z() > hi.z() + swept.reach || !m.ControllerMayTouch(r, other))
            return;
        float at = 0;
        Vector3 n, p;
        if (!self.Sweep(direction, distance, them, &at, &n, &p)) return;
        // As for any surface: one the capsule moves along or away from does not stop it.
        if (Vector3::Dot(n, direction) > -1e-4f) return;
        const float fraction = at / distance;
        if (fraction >= cb.m_closestHitFraction) return;
        cb.m_closestHitFraction = fraction;
        cb.hitPoint = Bt(p);
        cb.hitNormal = Bt(n);
        capsuleHit = other->collider;
    });
    if (!capsuleHit && !cb.hitCollider) return false;
    hit->distance = cb.m_closestHitFraction * distance;
    hit->point = Ours(cb.hitPoint);
    hit->normal = Ours(cb.hitNormal).normalized();
    hit->collider = capsuleHit ? capsuleHit : cb.hitCollider->collider;
    return true;
}

Vector3 PhysicsWorld::ControllerDepenetration(CharacterController* c, const Vector3& center) {
    const PhysicsColliderRecord* r = c->record_;
    if (!r || r->role != Role::Controller) return Vector3::zero();
    Impl& m = *impl_;
    m.RefreshControllerScene();
    btCollisionObject probe;
    probe.setCollisionShape(r->shape.get());
    btTransform x;
    x.setIdentity();
    x.setOrigin(Bt(center));
    probe.setWorldTransform(x);
    PenetrationCollector cb;
    cb.impl = &m;
    cb.self = r;
    cb.probe = &probe;
    const SweptCapsule swept = SweptCapsule::Of(*r->shape, x.getOrigin(), x.getOrigin());
    cb.swept = &swept;
    btVector3 mn, mx;
    r->shape->getAabb(x, mn, mx);
    const auto mayMeet = [&](const btCollisionObject* o) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        return swept.MayMeet(proxy->m_aabbMin, proxy->m_aabbMax);
    };
    m.ForEachSolidNear(mn, mx, mayMeet, [&](btCollisionObject* o) {
        if (cb.needsCollision(o->getBroadphaseHandle())) m.world.contactPairTest(&probe, o, cb);
    });
    UprightCapsule self = m.CapsuleOf(r);
    self.center = center;
    btVector3 total(0, 0, 0);
    for (auto& [col, p] : cb.pushes) total += p;
    m.ForEachCapsuleNear(x.getOrigin(), x.getOrigin(), [&](const PhysicsColliderRecord* other) {
        if (other == r) return;
        if (!m.ControllerMayTouch(r, other)) return;
        total += Bt(self.PushOutOf(m.CapsuleOf(other), 1e-4f));
    });
    return Ours(total);
}

bool PhysicsWorld::ControllerRay(CharacterController* c, const Vector3& origin, const Vector3& direction,
                                 float distance, SweepHit* hit) {
    const PhysicsColliderRecord* r = c->record_;
    if (!r || r->role != Role::Controller || !(distance > 0)) return false;
    const Impl* m = impl_.get();
    // Of equally near hits, the first one Bullet reports.
    ClosestRay cb([&](PhysicsColliderRecord* other) { return m->ControllerMayTouch(r, other); },
                  [](const PhysicsColliderRecord*, const PhysicsColliderRecord*) { return false; },
                  [&](const btCollisionObject* o) { return m->ControllerMayTouchObject(r, o); });
    impl_->world.rayTest(Bt(origin), Bt(origin + direction * distance), cb);
    if (!cb.collider) return false;
    hit->distance = cb.fraction * distance;
    hit->point = origin + direction * hit->distance;
    hit->normal = Ours(cb.normal).normalized();
    hit->collider = cb.collider->collider;
    return true;
}

void PhysicsWorld::PlaceController(CharacterController* c, const Vector3& center) {
    PhysicsColliderRecord* r = c->record_;
    if (!r || r->role != Role::Controller || !r->object) return;
    btTransform x;
    x.setIdentity();
    x.setOrigin(Bt(center));
    r->object->setWorldTransform(x);
    if (r->objectInWorld) impl_->world.updateSingleAabb(r->object.get());
    impl_->PlaceInGrid(r);
}

uint64_t PhysicsWorld::ControllerRestStamp() const {
    return impl_->sceneRevision ^ (Physics::LayerMatrixRevision() << 40);
}

bool PhysicsWorld::IsStaticCollider(const Collider* c) const {
    const PhysicsColliderRecord* r = c && c->world_ == this ? c->record_ : nullptr;
    return r && r->role == Role::Static && r->objectInWorld;
}
