#include <algorithm>
#include <cmath>
#include <functional>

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

enum class StillRay : uint8_t { Unknown, Miss, Hit };

// A ray from outside a box, or from outside a cylinder standing along its own y axis, met on a
// flat face clear of the rims that the physics margin rounds (or on a cylinder's straight side
// clear of them): the exact fraction and world normal there, with no cast. Unknown for every
// other case (the cast decides then); Miss when the ray passes by the whole shape.
StillRay RayOntoStill(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar* fraction,
                      btVector3* normal) {
    const btTransform& x = o.getWorldTransform();
    const btTransform toLocal = x.inverse();
    const btVector3 a = toLocal * from;
    const btVector3 d = toLocal * to - a;
    const btCollisionShape* shape = o.getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3 h = box->getHalfExtentsWithMargin();
        const btScalar flat = box->getMargin();
        btScalar t0 = 0, t1 = 1;
        int entry = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (a[i] < -h[i] || a[i] > h[i]) return StillRay::Miss;
                continue;
            }
            btScalar ta = (-h[i] - a[i]) / d[i], tb = (h[i] - a[i]) / d[i];
            if (ta > tb) std::swap(ta, tb);
            if (ta > t0) {
                t0 = ta;
                entry = i;
            }
            t1 = std::min(t1, tb);
            if (t0 > t1) return StillRay::Miss;
        }
        if (entry < 0) return StillRay::Unknown;  // it starts inside
        const btVector3 p = a + d * t0;
        for (int j = 0; j < 3; ++j)
            if (j != entry && std::fabs(p[j]) > h[j] - flat) return StillRay::Unknown;
        btVector3 n(0, 0, 0);
        n[entry] = d[entry] > 0 ? -1 : 1;
        *fraction = t0;
        *normal = x.getBasis() * n;
        return StillRay::Hit;
    }
    if (shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
        const auto* cylinder = static_cast<const btCylinderShape*>(shape);
        if (cylinder->getUpAxis() != 1) return StillRay::Unknown;
        const btVector3 h = cylinder->getHalfExtentsWithMargin();
        const btScalar r = h.x(), flat = cylinder->getMargin();
        if (a.x() * a.x() + a.z() * a.z() <= r * r && std::fabs(a.y()) <= h.y()) return StillRay::Unknown;
        // Where the ray is between the two faces' planes, and where inside the round side.
        btScalar y0 = -1e30f, y1 = 1e30f;
        if (std::fabs(d.y()) < 1e-12f) {
            if (std::fabs(a.y()) > h.y()) return StillRay::Miss;
        } else {
            y0 = (-h.y() - a.y()) / d.y();
            y1 = (h.y() - a.y()) / d.y();
            if (y0 > y1) std::swap(y0, y1);
        }
        btScalar s0 = -1e30f, s1 = 1e30f;
        const btScalar qa = d.x() * d.x() + d.z() * d.z();
        const btScalar qc = a.x() * a.x() + a.z() * a.z() - r * r;
        if (qa < 1e-12f) {
            if (qc > 0) return StillRay::Miss;
        } else {
            const btScalar qb = 2 * (a.x() * d.x() + a.z() * d.z());
            const btScalar disc = qb * qb - 4 * qa * qc;
            if (disc < 0) return StillRay::Miss;
            const btScalar root = std::sqrt(disc);
            s0 = (-qb - root) / (2 * qa);
            s1 = (-qb + root) / (2 * qa);
        }
        const btScalar t0 = std::max(y0, s0), t1 = std::min({y1, s1, btScalar(1)});
        if (t0 > t1 || t0 < 0) return t0 < 0 && t1 >= 0 ? StillRay::Unknown : StillRay::Miss;
        const btVector3 p = a + d * t0;
        btVector3 n;
        if (y0 >= s0) {  // through a face
            if (p.x() * p.x() + p.z() * p.z() > (r - flat) * (r - flat)) return StillRay::Unknown;
            n = btVector3(0, d.y() > 0 ? -1.f : 1.f, 0);
        } else {  // through the side
            if (std::fabs(p.y()) > h.y() - flat) return StillRay::Unknown;
            n = btVector3(p.x(), 0, p.z()) / r;
        }
        *fraction = t0;
        *normal = x.getBasis() * n;
        return StillRay::Hit;
    }
    return StillRay::Unknown;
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
    const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
    if (!hit) {
        // Any hit answers, so a still one spares the look through everything that moves.
        m.RayTestStill(from, to, layerMask, cb);
        if (cb.collider) return true;
        if (!(layerMask & m.movingLayers)) return false;
    }
    m.RayTest(from, to, layerMask, cb);
    if (!cb.collider) return false;
    if (hit) *hit = MakeHit(origin, dir, cb.fraction * reach, cb.normal, cb.collider);
    return true;
}

void PhysicsWorld::Impl::RayTest(const btVector3& from, const btVector3& to, uint32_t layerMask,
                                 btCollisionWorld::RayResultCallback& cb) {
    RefreshQueryStatics();
    if (layerMask & movingLayers) {
        RayTestNearFirst(from, to, cb);
        return;
    }
    RayTestStill(from, to, layerMask, cb);
}

namespace {
// A ray whose path, seen from above, crosses more squares than this looks at every still collider
// rather than at those listed under its squares.
constexpr int64_t kMostRaySquares = 32;
}  // namespace

void PhysicsWorld::Impl::RayTestStill(const btVector3& from, const btVector3& to, uint32_t layerMask,
                                      btCollisionWorld::RayResultCallback& cb) {
    RefreshQueryStatics();
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    // Cheapest tests first: the layer (as the filter would refuse it) and the bounds, then the
    // filter itself, which may ask whether the ray starts inside the shape.
    auto mayMeet = [&](const PhysicsColliderRecord* c) {
        const btCollisionObject* o = c->object.get();
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy) return false;
        const int packed = o->getUserIndex2();
        if ((packed & kOneCollider) && !((layerMask >> ((packed >> 8) & 31)) & 1u)) return false;
        btScalar lambda = 1;
        btVector3 normal;
        return btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, lambda, normal);
    };
    auto test = [&](PhysicsColliderRecord* c) {
        btCollisionObject* o = c->object.get();
        if (!cb.needsCollision(o->getBroadphaseHandle())) return;
        btScalar fraction = 1;
        btVector3 normal;
        const StillRay still = RayOntoStill(*o, from, to, &fraction, &normal);
        if (still == StillRay::Miss) return;
        if (still == StillRay::Unknown) {
            btCollisionWorld::rayTestSingle(a, b, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        } else if (fraction < cb.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult result(o, nullptr, normal, fraction);
            cb.addSingleResult(result, true);
        }
    };
    const btScalar x0 = std::min(from.x(), to.x()), x1 = std::max(from.x(), to.x());
    const btScalar z0 = std::min(from.z(), to.z()), z1 = std::max(from.z(), to.z());
    if (GroundCells::Squares(x0, z0, x1, z1) > kMostRaySquares) {
        for (PhysicsColliderRecord* c : queryStatics) {
            if (cb.m_closestHitFraction == 0) break;
            if (mayMeet(c)) test(c);
        }
        return;
    }
    const auto& near = stillCells.Near(x0, z0, x1, z1, [&](uint32_t i) { return mayMeet(queryStatics[i]); });
    for (uint32_t i : near) {
        if (cb.m_closestHitFraction == 0) break;
        test(queryStatics[i]);
    }
}

namespace {
// Every proxy whose bounds the ray crosses, as the broadphase finds them.
struct ProxiesOnRay : btBroadphaseRayCallback {
    ProxiesOnRay(const btVector3& from, const btVector3& to) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// How far the cast may report a hit outside a shape's bounds: it stops within a millimetre of
// the surface, and the bounds carry the margins already.
constexpr btScalar kRayBoundsSlack = 0.01f;
}  // namespace

// What Bullet's world ray reports, in another order: the candidates by where the ray enters
// their bounds, nearest first, so that once a hit is known every candidate whose bounds begin
// beyond it is passed over untested (a crowd's limbs behind the first body the ray meets cost a
// box test each, not a cast). A shape's reported fraction does not depend on the hits before it,
// and the callbacks' choices among hits do not depend on their order, so the answer is the same.
void PhysicsWorld::Impl::RayTestNearFirst(const btVector3& from, const btVector3& to,
                                          btCollisionWorld::RayResultCallback& cb) {
    ProxiesOnRay onRay(from, to);
    broadphase.rayTest(from, to, onRay);
    rayCandidates.clear();
    const btVector3 slack(kRayBoundsSlack, kRayBoundsSlack, kRayBoundsSlack);
    for (btCollisionObject* o : onRay.objects) {
        if (!cb.needsCollision(o->getBroadphaseHandle())) continue;
        btVector3 mn, mx, normal;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
        btScalar enter = 1;
        // A ray that starts inside the bounds (or on their slack) enters them at 0.
        const bool inside = from.x() >= mn.x() - slack.x() && from.x() <= mx.x() + slack.x() &&
                            from.y() >= mn.y() - slack.y() && from.y() <= mx.y() + slack.y() &&
                            from.z() >= mn.z() - slack.z() && from.z() <= mx.z() + slack.z();
        if (inside)
            enter = 0;
        else if (!btRayAabb(from, to, mn - slack, mx + slack, enter, normal))
            continue;
        rayCandidates.push_back({enter, static_cast<uint32_t>(rayCandidates.size()), o});
    }
    std::sort(rayCandidates.begin(), rayCandidates.end(), [](const RayCandidate& x, const RayCandidate& y) {
        return x.enter != y.enter ? x.enter < y.enter : x.order < y.order;
    });
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    for (const RayCandidate& c : rayCandidates) {
        if (cb.m_closestHitFraction == 0 || c.enter > cb.m_closestHitFraction) break;
        btCollisionWorld::rayTestSingle(a, b, c.object, c.object->getCollisionShape(), c.object->getWorldTransform(),
                                        cb);
    }
}

void PhysicsWorld::Impl::RefreshQueryStatics() {
    if (queryStaticsAt[0] == sceneRevision && queryStaticsAt[1] == queryRevision) return;
    queryStaticsAt[0] = sceneRevision;
    queryStaticsAt[1] = queryRevision;
    queryStatics.clear();
    movingLayers = 0;
    for (const auto& c : colliders) {
        if (c->role == Role::Out) continue;
        if ((c->role == Role::Static || c->role == Role::Trigger) && !c->body) {
            if (c->objectInWorld) queryStatics.push_back(c.get());
        } else {
            movingLayers |= 1u << (c->layer & 31);
        }
    }
    std::sort(queryStatics.begin(), queryStatics.end(),
              [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b) { return a->id < b->id; });
    // A static solid's move makes the list anew, but its broadphase bounds may follow only with the
    // next step: it is listed under the squares of both, the shape's grown by more than the
    // broadphase adds.
    constexpr btScalar kBoundsSlack = 0.1f;
    stillCells.Reset(queryStatics.size());
    for (uint32_t i = 0; i < queryStatics.size(); ++i) {
        const btCollisionObject* o = queryStatics[i]->object.get();
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (queryStatics[i]->role != Role::Static || !proxy) {
            stillCells.AddLoose(i);
            continue;
        }
        btVector3 mn, mx;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
        mn -= btVector3(kBoundsSlack, kBoundsSlack, kBoundsSlack);
        mx += btVector3(kBoundsSlack, kBoundsSlack, kBoundsSlack);
        mn.setMin(proxy->m_aabbMin);
        mx.setMax(proxy->m_aabbMax);
        stillCells.Add(i, mn.x(), mn.z(), mx.x(), mx.z());
    }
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
    m.RayTest(Bt(origin), Bt(origin + dir * reach), layerMask, cb);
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
