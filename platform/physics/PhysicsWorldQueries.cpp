#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

// ---------------------------------------------------------------------------------------------
// Queries

namespace {
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        PhysicsColliderRecord* collider;
        btScalar fraction;
        btVector3 normal;
    };
    const PhysicsWorld::Impl* impl;
    std::function<bool(const btCollisionObject*)> objectFilter;
    std::function<bool(PhysicsColliderRecord*)> colliderFilter;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

// Keeps only the nearest hit that `Accept` takes, among the objects that `Objects` lets through
// the broad phase; of hits at the same distance, the one that `Better` prefers. Once it has one,
// Bullet reports only hits at most as far (the fraction it is told is the next float up, so that
// a hit at the same distance still comes in to be compared).
template <class Accept, class Better, class Objects>
struct ClosestRay : btCollisionWorld::RayResultCallback {
    ClosestRay(Accept a, Better b, Objects o) : accept(a), better(b), objects(o) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    Accept accept;
    Better better;
    Objects objects;
    PhysicsColliderRecord* collider = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsColliderRecord* c = PhysicsWorld::Impl::ColliderAt(r.m_collisionObject, child);
        if (!accept(c)) return m_closestHitFraction;
        if (collider && !(r.m_hitFraction < fraction || (r.m_hitFraction == fraction && better(c, collider))))
            return m_closestHitFraction;
        collider = c;
        fraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = std::nextafter(fraction, btScalar(2));
        return m_closestHitFraction;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objects(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

// The pre-filter of the world's ray queries: objects with a shape that detect collisions, and
// of an object that is one collider, one on a layer of the mask (RayTakes would refuse it
// after the narrow phase).
bool RayMayHit(const btCollisionObject* o, uint32_t layerMask, bool hitTriggers) {
    const PairSide& s = PhysicsWorld::Impl::SideOf(o);
    if (!s.hasShape || !s.detect) return false;
    if (s.trigger && !hitTriggers) return false;
    const int packed = o->getUserIndex2();
    return !(packed & kOneCollider) || ((layerMask >> ((packed >> 8) & 31)) & 1u);
}

// Whether a ray query takes a collider; `origin` is where the ray starts.
bool RayTakes(const PhysicsWorld::Impl& m, const PhysicsColliderRecord* c, const Vector3& origin, uint32_t layerMask,
              bool hitTriggers) {
    if (!c || c->role == Role::Out) return false;
    if (c->layer < 0 || c->layer > 31 || !((layerMask >> c->layer) & 1u)) return false;
    if (c->role == Role::Trigger && !hitTriggers) return false;
    if (c->body && !c->body->rb->detectCollisions()) return false;
    // A ray that starts inside a collider does not hit it.
    return !m.SimulatedShape(c).Contains(origin);
}

// The broad phase's test: RayMayHit, and for an object that is one collider, RayTakes already,
// so that no ray is cast against a collider that would be refused after all.
bool RayMayTake(const PhysicsWorld::Impl& m, const btCollisionObject* o, const Vector3& origin, uint32_t layerMask,
                bool hitTriggers) {
    if (!RayMayHit(o, layerMask, hitTriggers)) return false;
    if (o->getUserIndex() == kBodyObject && static_cast<const PhysicsBodyRecord*>(o->getUserPointer())->compound)
        return true;
    return RayTakes(m, PhysicsWorld::Impl::ColliderAt(o, -1), origin, layerMask, hitTriggers);
}

// A world ray: from `origin` along the unit vector `dir` for `reach` m; false for input that is
// not a number, a zero direction or a negative length.
bool MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3* dir, float* reach) {
    const float length = direction.magnitude();
    if (!origin.IsFinite() || !direction.IsFinite() || !(length > 1e-6f) || !(maxDistance >= 0)) return false;
    *dir = direction / length;
    *reach = std::min(maxDistance, Physics::MaxRayDistance);
    return true;
}

RaycastHit MakeHit(const Vector3& origin, const Vector3& dir, float distance, const btVector3& normal,
                   const PhysicsColliderRecord* c) {
    RaycastHit r;
    r.distance = distance;
    r.point = origin + dir * distance;
    r.normal = Ours(normal).normalized();
    r.collider = c->collider;
    r.rigidbody = c->body ? c->body->rb : nullptr;
    r.transform = r.rigidbody ? r.rigidbody->transform() : r.collider->transform();
    return r;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    Impl& m = *impl_;
    m.Flush();
    Vector3 dir;
    float reach;
    if (!MakeRay(origin, direction, maxDistance, &dir, &reach)) return false;
    // The nearest hit, and of equally near ones the collider that joined first: what RaycastAll
    // lists first.
    ClosestRay cb([&](PhysicsColliderRecord* c) { return RayTakes(m, c, origin, layerMask, hitTriggers); },
                  [](const PhysicsColliderRecord* x, const PhysicsColliderRecord* y) { return x->id < y->id; },
                  [&](const btCollisionObject* o) { return RayMayTake(m, o, origin, layerMask, hitTriggers); });
    m.world.rayTest(Bt(origin), Bt(origin + dir * reach), cb);
    if (!cb.collider) return false;
    if (hit) *hit = MakeHit(origin, dir, cb.fraction * reach, cb.normal, cb.collider);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    Impl& m = *impl_;
    m.Flush();
    std::vector<RaycastHit> out;
    Vector3 dir;
    float reach;
    if (!MakeRay(origin, direction, maxDistance, &dir, &reach)) return out;

    RayCollector cb;
    cb.impl = &m;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.objectFilter = [&](const btCollisionObject* o) { return RayMayTake(m, o, origin, layerMask, hitTriggers); };
    cb.colliderFilter = [&](PhysicsColliderRecord* c) { return RayTakes(m, c, origin, layerMask, hitTriggers); };
    m.world.rayTest(Bt(origin), Bt(origin + dir * reach), cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& x, const auto& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
    });
    for (const auto& h : cb.hits) out.push_back(MakeHit(origin, dir, h.fraction * reach, h.normal, h.collider));
    return out;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    PhysicsColliderRecord* c = PhysicsWorld::Impl::ColliderAt(r.m_collisionObject, child);
    if (!colliderFilter(c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({c, r.m_hitFraction, n});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    Impl& m = *impl_;
    m.Flush();
    std::vector<Collider*> out;
    if (!center.IsFinite() || !(radius >= 0) || !std::isfinite(radius)) return out;
    struct Collect : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collect;
    const btVector3 r(radius, radius, radius);
    m.broadphase.aabbTest(Bt(center) - r, Bt(center) + r, collect);
    std::vector<PhysicsColliderRecord*> found;
    auto consider = [&](PhysicsColliderRecord* c) {
        if (!c || c->role == Role::Out || c->layer < 0 || c->layer > 31 || !((layerMask >> c->layer) & 1u)) return;
        if (c->role == Role::Trigger && !hitTriggers) return;
        if (c->body && !c->body->rb->detectCollisions()) return;
        const Vector3 p = m.SimulatedShape(c).ClosestPoint(center);
        if ((p - center).sqrMagnitude() <= radius * radius) found.push_back(c);
    };
    for (const btCollisionObject* o : collect.objects) {
        if (o->getUserIndex() == kBodyObject) {
            for (auto* part : static_cast<const PhysicsBodyRecord*>(o->getUserPointer())->parts) consider(part);
        } else {
            consider(static_cast<PhysicsColliderRecord*>(o->getUserPointer()));
        }
    }
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (auto* c : found) out.push_back(c->collider);
    return out;
}

bool PhysicsWorld::IsSimulated(const Collider* collider) {
    impl_->Flush();
    const PhysicsColliderRecord* r = collider ? collider->record_ : nullptr;
    if (!r || collider->world_ != this || r->role == Role::Out) return false;
    return r->role == Role::Part ? r->body->inWorld : r->objectInWorld;
}

bool PhysicsWorld::IsSimulated(const Rigidbody* body) {
    impl_->Flush();
    return body && body->world_ == this && body->record_ && body->record_->inWorld;
}

bool PhysicsWorld::IsSimulated(const CharacterJoint* joint) {
    impl_->Flush();
    return joint && joint->world_ == this && joint->record_ && joint->record_->constraint;
}

// ---------------------------------------------------------------------------------------------
// Component side: character controllers

namespace {
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const PhysicsColliderRecord* self = nullptr;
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
    // The deepest push per collider, so that several points of one contact count once.
    std::vector<std::pair<const PhysicsColliderRecord*, btVector3>> pushes;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override;
};
}  // namespace

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return impl->ControllerMayTouchObject(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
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
    return impl->ControllerMayTouchObject(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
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

bool PhysicsWorld::ControllerSweep(CharacterController* c, const Vector3& center, const Vector3& direction,
                                   float distance, SweepHit* hit) {
    const PhysicsColliderRecord* r = c->record_;
    if (!r || r->role != Role::Controller || !(distance > 0)) return false;
    SweepCollector cb;
    cb.impl = impl_.get();
    cb.self = r;
    cb.direction = Bt(direction);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(Bt(center));
    to.setOrigin(Bt(center + direction * distance));
    impl_->world.convexSweepTest(static_cast<const btConvexShape*>(r->shape.get()), from, to, cb, 0.f);
    if (!cb.hitCollider) return false;
    hit->distance = cb.m_closestHitFraction * distance;
    hit->point = Ours(cb.hitPoint);
    hit->normal = Ours(cb.hitNormal).normalized();
    hit->collider = cb.hitCollider->collider;
    return true;
}

Vector3 PhysicsWorld::ControllerDepenetration(CharacterController* c, const Vector3& center) {
    const PhysicsColliderRecord* r = c->record_;
    if (!r || r->role != Role::Controller) return Vector3::zero();
    btCollisionObject probe;
    probe.setCollisionShape(r->shape.get());
    btTransform x;
    x.setIdentity();
    x.setOrigin(Bt(center));
    probe.setWorldTransform(x);
    PenetrationCollector cb;
    cb.impl = impl_.get();
    cb.self = r;
    cb.probe = &probe;
    impl_->world.contactTest(&probe, cb);
    btVector3 total(0, 0, 0);
    for (auto& [col, p] : cb.pushes) total += p;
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
}
