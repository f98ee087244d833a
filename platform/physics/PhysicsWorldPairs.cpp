#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

// ---------------------------------------------------------------------------------------------
// Pair rules

bool PhysicsWorld::Impl::IsStatic(const btCollisionObject* o) { return !(o->getUserIndex2() & kMoving); }

bool PhysicsWorld::Impl::Resting(const PhysicsColliderRecord* r) {
    switch (r->role) {
        case Role::Part:
            return r->body->inWorld && !Awake(r->body->body.get());
        case Role::Static:
        case Role::Trigger:
        case Role::Controller:
            return r->objectInWorld && !Awake(r->object.get());
        case Role::Out:
            break;
    }
    return false;
}

const PhysicsWorld::Impl::Side& PhysicsWorld::Impl::SideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<const PhysicsBodyRecord*>(o->getUserPointer())->side;
    return static_cast<const PhysicsColliderRecord*>(o->getUserPointer())->side;
}

void PhysicsWorld::Impl::RefreshSide(PhysicsBodyRecord* b) {
    Side& s = b->side;
    s = Side{};
    s.body = b;
    s.col = b->parts.size() == 1 ? b->parts[0] : nullptr;
    s.hasShape = !b->parts.empty();
    s.moving = true;
    s.dynamic = !b->kinematic;
    s.detect = b->rb->detectCollisions();
    s.ownerController = b->ownerController;
    PackSide(b->body.get(), s);
    for (auto* t : b->triggers) RefreshSide(t);
}

void PhysicsWorld::Impl::PackSide(btCollisionObject* o, const Side& s) {
    if (!o) return;
    int f = 0;
    if (s.hasShape) f |= kHasShape;
    if (s.moving) f |= kMoving;
    if (s.dynamic) f |= kDynamic;
    if (s.trigger) f |= kTrigger;
    if (s.detect) f |= kDetect;
    if (s.controllerId) f |= kIsController;
    if (s.trigger && s.body) f |= kRidesBody;
    if (s.col) f |= kOneCollider | ((s.col->layer & 31) << 8);
    if (s.body && s.body->holdsBounds && !s.trigger) f |= kHeldBounds;
    if (s.body && s.body->skeleton && !s.trigger) f |= kInSkeleton;
    o->setUserIndex2(f);
    o->setUserIndex3(static_cast<int>(s.ownerController));
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) proxy->m_collisionFilterGroup = ProxyGroup(o);
}

void PhysicsWorld::Impl::RefreshSide(PhysicsColliderRecord* r) {
    Side& s = r->side;
    s = Side{};
    s.col = r;
    s.ownerController = r->ownerController;
    if (r->role == Role::Trigger) {
        s.body = r->body;
        s.trigger = true;
        s.moving = r->body != nullptr;
        s.dynamic = r->body && !r->body->kinematic;
        s.detect = !r->body || r->body->rb->detectCollisions();
    } else if (r->role == Role::Controller) {
        s.moving = true;
        s.controllerId = r->id;
    }
    PackSide(r->object.get(), s);
}

// Decide on the packed flags; only a trigger riding on a body needs its record (to tell whether
// the other side is that same body), and two joined bodies theirs (to tell whether they are of
// one skeleton).
PhysicsWorld::Impl::Rule PhysicsWorld::Impl::DecidePacked(const btCollisionObject* o0, const btCollisionObject* o1) {
    const int a = o0->getUserIndex2(), b = o1->getUserIndex2();
    constexpr int needed = kHasShape | kDetect;
    if ((a & needed) != needed || (b & needed) != needed) return Rule::Reject;
    if (!((a | b) & kMoving)) return Rule::Reject;
    if (((a | b) & kRidesBody) && SideOf(o0).body == SideOf(o1).body) return Rule::Reject;
    if ((a & kIsController) && o1->getUserIndex3() == o0->getUserIndex3()) return Rule::Reject;
    if ((b & kIsController) && o0->getUserIndex3() == o1->getUserIndex3()) return Rule::Reject;
    if ((a & b & kOneCollider) && !Physics::LayersCollide((a >> 8) & 31, (b >> 8) & 31)) return Rule::Reject;
    if ((a | b) & kTrigger) return Rule::Trigger;
    if (!((a | b) & kDynamic)) return Rule::Reject;
    // Neighbouring limbs of a ragdoll pass through each other: their joint limits keep them apart
    // nearly always, yet being always near they made most of a ragdoll's pair tests. Limbs further
    // apart in the skeleton (a hand and the chest) still meet.
    if (a & b & kInSkeleton) {
        const auto* x = static_cast<const PhysicsBodyRecord*>(o0->getUserPointer());
        const auto* y = static_cast<const PhysicsBodyRecord*>(o1->getUserPointer());
        if (x->skeleton == y->skeleton && NearInSkeleton(x, y)) return Rule::Reject;
    }
    return Rule::Solid;
}

bool PhysicsWorld::Impl::NearInSkeleton(const PhysicsBodyRecord* x, const PhysicsBodyRecord* y) {
    const PhysicsBodyRecord* px = x->skeletonParent;
    const PhysicsBodyRecord* py = y->skeletonParent;
    return (px && px == py) || px == y || py == x || (px && px->skeletonParent == y) || (py && py->skeletonParent == x);
}

PhysicsColliderRecord* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() != kBodyObject) return static_cast<PhysicsColliderRecord*>(o->getUserPointer());
    auto* b = static_cast<PhysicsBodyRecord*>(o->getUserPointer());
    if (b->compound) {
        if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) return nullptr;
        return b->parts[static_cast<size_t>(childIndex)];
    }
    return b->parts.empty() ? nullptr : b->parts[0];
}

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Two resting objects keep their contacts as they are: a body asleep on the floor or inside
    // a trigger stays there until something wakes it (every change to a pair's rule wakes or
    // rebuilds one side, or starts the pair over).
    if (!Awake(o0) && !Awake(o1)) return;
    Rule rule = DecidePacked(o0, o1);
    if (rule != Rule::Reject && (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0))) rule = Rule::Reject;
    // An animated limb's loose broadphase bounds bring it pairs whose shapes are apart: those are
    // let go as the broadphase lets go of any other pair once their bounds part, so that a contact
    // point Bullet would keep from when they touched ends with the touch.
    if (rule != Rule::Reject && ((o0->getUserIndex2() | o1->getUserIndex2()) & kHeldBounds) && !ShapeBoundsMeet(o0, o1))
        rule = Rule::Reject;
    if (rule == Rule::Reject) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    // The solver reads an animated limb's velocity when it touches a body.
    if (rule == Rule::Solid) {
        if (o0->getUserIndex2() & kHeldBounds) SettleMotion(static_cast<PhysicsBodyRecord*>(o0->getUserPointer()));
        if (o1->getUserIndex2() & kHeldBounds) SettleMotion(static_cast<PhysicsBodyRecord*>(o1->getUserPointer()));
    }
    // Some of Bullet's pair tests make no contact manifold for two objects that are not active:
    // while tested, an animated limb is shown to them as the awake kinematic body it is.
    struct ShownAwake {
        const btCollisionObject* o;
        explicit ShownAwake(const btCollisionObject* x) : o(x->getUserIndex2() & kHeldBounds ? x : nullptr) {
            if (o) o->forceActivationState(DISABLE_DEACTIVATION);
        }
        ~ShownAwake() {
            if (o) o->forceActivationState(DISABLE_SIMULATION);
        }
    } shown0(o0), shown1(o1);
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (pair.m_algorithm) {
        if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE && SurelyApart(pair.m_algorithm, o0, o1)) return;
    } else {
        pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&w0, &w1, info, &result);
    } else {
        const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(o0, o1, info, &result);
        if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
    }
}

namespace {
// A shape's box in its object's frame, centred on it: the shape lies inside, margins included.
struct Box {
    btVector3 centre;
    const btMatrix3x3* axes;  // columns
    btVector3 half;
};

bool BoxOf(const btCollisionObject* o, Box& b) {
    const btCollisionShape* s = o->getCollisionShape();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            b.half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape*>(s)->getRadius();
            b.half = btVector3(r, r, r);
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            const btScalar r = c->getRadius();
            b.half = btVector3(r, r, r);
            b.half[c->getUpAxis()] += c->getHalfHeight();
            break;
        }
        case CYLINDER_SHAPE_PROXYTYPE:
            b.half = static_cast<const btCylinderShape*>(s)->getHalfExtentsWithMargin();
            break;
        default:
            return false;
    }
    b.centre = o->getWorldTransform().getOrigin();
    b.axes = &o->getWorldTransform().getBasis();
    return true;
}

// How far apart the two boxes are along the face normals of `a` (the largest gap; negative when
// they overlap along every one).
btScalar GapAlongFaces(const Box& a, const Box& b) {
    const btVector3 d = b.centre - a.centre;
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btVector3 n = a.axes->getColumn(i);
        const btScalar reach = a.half[i] + b.half[0] * btFabs(n.dot(b.axes->getColumn(0))) +
                               b.half[1] * btFabs(n.dot(b.axes->getColumn(1))) +
                               b.half[2] * btFabs(n.dot(b.axes->getColumn(2)));
        gap = std::max(gap, btFabs(n.dot(d)) - reach);
    }
    return gap;
}

bool Round(int type) { return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE; }
}  // namespace

// Most pairs a ragdoll brings (its own limbs side by side) are near but apart. Bullet's test of
// such a pair would find them apart and add no point, so a pair whose contact record is empty and
// whose shapes' boxes stand clearly apart is left as it is: the same contacts at a small part of
// the cost. The record itself is made at the pair's first test, which always runs, so the world's
// list of records is the one Bullet would have. (Two round shapes have a closed-form test in
// Bullet, cheaper than this one.)
bool PhysicsWorld::Impl::SurelyApart(btCollisionAlgorithm* algorithm, const btCollisionObject* o0,
                                     const btCollisionObject* o1) {
    // Beyond the distance within which Bullet keeps a point, so that rounding in its own test can
    // never have made one.
    constexpr btScalar kSure = 0.005f;
    if (Round(o0->getCollisionShape()->getShapeType()) && Round(o1->getCollisionShape()->getShapeType())) return false;
    Box a, b;
    if (!BoxOf(o0, a) || !BoxOf(o1, b)) return false;
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != 1 || manifolds[0]->getNumContacts() != 0) return false;
    const btScalar gap = std::max(GapAlongFaces(a, b), GapAlongFaces(b, a));
    return gap > manifolds[0]->getContactBreakingThreshold() + kSure;
}

bool PhysicsWorld::Impl::ShapeBoundsMeet(const btCollisionObject* o0, const btCollisionObject* o1) {
    btVector3 mn0, mx0, mn1, mx1;
    o0->getCollisionShape()->getAabb(o0->getWorldTransform(), mn0, mx0);
    o1->getCollisionShape()->getAabb(o1->getWorldTransform(), mn1, mx1);
    // Each grown by the distance at which Bullet keeps contacts, as in the broadphase.
    const btScalar keep = 2 * gContactBreakingThreshold;
    return mn0.x() <= mx1.x() + keep && mn1.x() <= mx0.x() + keep && mn0.y() <= mx1.y() + keep &&
           mn1.y() <= mx0.y() + keep && mn0.z() <= mx1.z() + keep && mn1.z() <= mx0.z() + keep;
}

bool PhysicsWorld::Impl::ChildShapesMayCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* a = static_cast<const PhysicsColliderRecord*>(s0->getUserPointer());
    const auto* b = static_cast<const PhysicsColliderRecord*>(s1->getUserPointer());
    if (!a || !b) return true;
    return Physics::LayersCollide(a->layer, b->layer);
}

ColliderShape PhysicsWorld::Impl::SimulatedShape(const PhysicsColliderRecord* r) const {
    ColliderShape s = r->local;
    btTransform x;
    if (r->role == Role::Part) {
        x = r->body->body->getCenterOfMassTransform();
        if (r->body->compound && r->childIndex >= 0) x = x * r->body->compound->getChildTransform(r->childIndex);
    } else {
        x = r->object->getWorldTransform();
    }
    const Pose p = Ours(x);
    s.position = p.p;
    s.rotation = p.q;
    return s;
}

// A kinematic body under some character's controller is one of its animated limbs: the
// character's capsule stands for it against other characters (which would otherwise be shoved
// about by every swing of a neighbour's arm). Triggers still meet it.
bool PhysicsWorld::Impl::AnimatedLimb(const PhysicsBodyRecord* b) { return b->kinematic && b->ownerController != 0; }

bool PhysicsWorld::Impl::ControllerMayTouch(const PhysicsColliderRecord* self,
                                            const PhysicsColliderRecord* other) const {
    if (!other || other == self) return false;
    if (other->role == Role::Out || other->role == Role::Trigger) return false;
    if (other->ownerController == self->id) return false;
    if (other->body && (!other->body->inWorld || !other->body->rb->detectCollisions())) return false;
    if (other->body && AnimatedLimb(other->body)) return false;
    return Physics::LayersCollide(self->layer, other->layer);
}

bool PhysicsWorld::Impl::ControllerMayTouchObject(const PhysicsColliderRecord* self, const btCollisionObject* o) const {
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const PhysicsBodyRecord*>(o->getUserPointer());
        if (b->parts.empty() || !b->rb->detectCollisions() || b->ownerController == self->id || AnimatedLimb(b))
            return false;
        return b->compound ? true : ControllerMayTouch(self, b->parts[0]);
    }
    return ControllerMayTouch(self, static_cast<const PhysicsColliderRecord*>(o->getUserPointer()));
}
