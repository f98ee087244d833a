#include <utility>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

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
