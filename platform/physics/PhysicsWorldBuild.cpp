/*
 * Turns pending changes to colliders, bodies and joints into Bullet objects. Flush drains the
 * dirty lists in that order, because resolving a collider marks its body and building a body marks
 * its joints, so one change usually runs through in a single pass. Teardown goes the other way: an
 * object leaves the Bullet world before the shape, body or constraint it points to is freed. Along
 * the way sceneRevision and queryRevision are raised as marks of change, and ordersDirty puts off
 * the rebuilding of the orders to the end of Flush.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

// ---------------------------------------------------------------------------------------------
// Building

void PhysicsWorld::Impl::Flush() {
    // Colliders can dirty bodies and bodies joints, never the other way, so this ends.
    while (!dirtyColliders.empty() || !dirtyBodies.empty() || !dirtyJoints.empty()) {
        // The list is moved out and the flags are cleared before any work, since a set flag means
        // "already listed". A record marked again while this batch runs then lands in the fresh
        // list and is not lost.
        auto cols = std::move(dirtyColliders);
        dirtyColliders.clear();
        for (auto* r : cols) r->dirty = false;
        for (auto* r : cols) ResolveCollider(r);
        // Taken only now, so that it includes the bodies that ResolveCollider has just marked
        // through TakeOut. The joints below follow the bodies for the same reason.
        auto bods = std::move(dirtyBodies);
        dirtyBodies.clear();
        for (auto* b : bods) b->dirty = false;
        for (auto* b : bods) BuildBody(b);
        auto js = std::move(dirtyJoints);
        dirtyJoints.clear();
        for (auto* j : js) j->dirty = false;
        for (auto* j : js) BuildJoint(j);
    }
    // Builds and removals only set the flag, so many changes in one flush cost a single rebuild of
    // the orders.
    if (ordersDirty) RebuildOrders();
}

// The pose carries no scale; scale has already gone into r->local through LocalShape. For a
// controller the object's rotation still moves the centre: a centre of (0, 1, 0) on an object
// rolled 90 degrees about z ends up at (-1, 0, 0) from it, with the capsule upright there.
Pose PhysicsWorld::Impl::ColliderWorldFrame(const PhysicsColliderRecord* r) const {
    const Pose pose = WorldPose(r->transform);
    // A controller's capsule stays upright whatever the object's rotation.
    if (r->controller) return {pose.p + pose.q * r->local.position, Quaternion::identity()};
    return pose * Pose{r->local.position, r->local.rotation};
}

// The result is in the frame of the body's object, not about its centre of mass. BuildBody makes
// that second shift with com.
Pose PhysicsWorld::Impl::PartFrame(const PhysicsColliderRecord* r, const PhysicsBodyRecord* b) const {
    return PoseInAncestor(r->transform, b->transform) * Pose{r->local.position, r->local.rotation};
}

// Starts from Detach, so the record holds no role, shape or body while a new role is chosen. A
// return before a role is set leaves the collider out of the simulation.
void PhysicsWorld::Impl::ResolveCollider(PhysicsColliderRecord* r) {
    Detach(r);
    Collider* c = r->collider;
    GameObject* go = c->gameObject();
    Transform* t = go->transform();
    r->layer = go->layer();
    r->ancestry = Ancestry(t);
    r->ancestrySeen = Transform::HierarchyRevision();
    r->ancestryRoot = nullptr;
    r->ownerController = r->controller ? r->id : OwnerController(go);
    PhysicsBodyRecord* body = nullptr;
    // A rigid body counts only while it is registered with this same world. Otherwise the collider
    // is treated as having no body and becomes static or a free trigger.
    if (!r->controller)
        if (Rigidbody* rb = go->GetComponentInParent<Rigidbody>(); rb && rb->record_ && rb->world_ == owner)
            body = rb->record_;
    r->scale = t->lossyScale();
    r->local = c->LocalShape(r->scale);
    // A part of a body is placed relative to the body, whose own pose the body checks.
    const bool part = body && !c->isTrigger();
    const bool poseOk = part ? PartFrame(r, body).IsFinite() && r->scale.IsFinite()
                             : t->position().IsFinite() && t->rotation().IsFinite();
    // Rejected input leaves the role at Out and the shape null. The warning is given once; a later
    // successful resolve resets the flag, so a new failure is reported again.
    if (!r->local.IsValid() || !poseOk) {
        if (!r->warned)
            Log::Warning("Physics: the collider of '" + go->name + "' has " +
                         (poseOk ? "a zero, negative or invalid size" : "a position that is not a number") +
                         "; it is left out of the simulation");
        r->warned = true;
        return;
    }
    r->warned = false;
    r->shape = MakeShape(r->local);
    // Leads from a shape back to its collider record, also when the shape is one child of a
    // compound shared by several colliders.
    r->shape->setUserPointer(r);
    if (r->controller) {
        r->role = Role::Controller;
        AddObject(r, kControllerObject);
    } else if (c->isTrigger()) {
        r->role = Role::Trigger;
        // Must be set before AddObject, which reads r->body to choose the flags and to see whether
        // that body is out of the simulation.
        r->body = body;
        if (body) body->triggers.push_back(r);
        AddObject(r, kTriggerObject);
    } else if (body) {
        r->role = Role::Part;
        r->body = body;
        r->frame = PartFrame(r, body);
        body->parts.push_back(r);
        // The body's shape and mass distribution no longer match its parts. TakeOut marks it
        // dirty, and Flush builds it later in the same pass.
        TakeOut(body);
    } else {
        r->role = Role::Static;
        AddObject(r, kStaticObject);
    }
}

// Creates the Bullet object of a collider that is not a part of a body. The side is refreshed
// first because PackSide copies it into the object.
void PhysicsWorld::Impl::AddObject(PhysicsColliderRecord* r, int kind) {
    RefreshSide(r);
    r->object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = r->object.get();
    o->setCollisionShape(r->shape.get());
    o->setUserPointer(r);
    o->setUserIndex(kind);
    int flags = 0;
    int activation = ISLAND_SLEEPING;
    switch (kind) {
        case kStaticObject:
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
        case kTriggerObject:
            // Contacts with a trigger are found but push nothing. One attached to a body moves
            // with it, so it is kinematic and never falls asleep; a free one is static and rests.
            flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                    (r->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
            if (r->body) activation = DISABLE_DEACTIVATION;
            break;
        case kControllerObject:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            activation = DISABLE_DEACTIVATION;
            break;
        default:
            break;
    }
    o->setCollisionFlags(flags);
    PackSide(o, r->side);
    o->setWorldTransform(Bt(ColliderWorldFrame(r)));
    // A trigger riding on a body that is left out of the simulation stays out with it.
    if (kind == kTriggerObject && r->body && r->body->out != BodyOut::No) return;
    world.addCollisionObject(o, ProxyGroup(o), btBroadphaseProxy::AllFilter);
    // sceneRevision follows solid objects only, so a trigger leaves it alone, while queryRevision
    // also changes for triggers.
    if (kind != kTriggerObject) ++sceneRevision;
    ++queryRevision;
    o->forceActivationState(activation);
    r->objectInWorld = true;
    if (activation == ISLAND_SLEEPING) WakeStatic(r);
}

// Pairs of two resting objects are not tested (see NearCallback), so a static collider that
// appears or moves is awake for the next step: it finds what it now touches, sleeping bodies
// included.
void PhysicsWorld::Impl::WakeStatic(PhysicsColliderRecord* r) {
    // The flag keeps a record from being listed twice, however often it moves before SettleStatics
    // runs.
    if (!r->object || r->wokenStatic) return;
    r->object->forceActivationState(ACTIVE_TAG);
    r->wokenStatic = true;
    wokenStatics.push_back(r);
}

// Ends the waking done by WakeStatic: the objects go back to sleep and the cleared flags let them
// be listed again.
void PhysicsWorld::Impl::SettleStatics() {
    for (auto* r : wokenStatics) {
        r->wokenStatic = false;
        if (r->object) r->object->forceActivationState(ISLAND_SLEEPING);
    }
    wokenStatics.clear();
}

// Undoes whatever ResolveCollider set up for the current role. Bullet keeps raw pointers, so the
// object leaves the world before it is freed, and the shape is freed last of all. Calling it on a
// record that is already out does no harm.
void PhysicsWorld::Impl::Detach(PhysicsColliderRecord* r) {
    switch (r->role) {
        case Role::Static:
        case Role::Trigger:
        case Role::Controller:
            if (r->wokenStatic) {
                // A record left in this list would be visited by SettleStatics even after its
                // collider had gone.
                Unlist(wokenStatics, r);
                r->wokenStatic = false;
            }
            if (r->objectInWorld) world.removeCollisionObject(r->object.get());
            if (r->role != Role::Trigger) ++sceneRevision;
            ++queryRevision;
            r->objectInWorld = false;
            r->object.reset();
            if (r->role == Role::Trigger && r->body) Unlist(r->body->triggers, r);
            break;
        case Role::Part:
            // Unlisted first, so that the body's next build no longer includes it. TakeOut then
            // drops the compound that still refers to this shape, which is freed below.
            Unlist(r->body->parts, r);
            // Raised here as well because TakeOut does so only while parts remain, and this may
            // have been the last one.
            ++sceneRevision;
            TakeOut(r->body);
            break;
        case Role::Out:
            break;
    }
    r->role = Role::Out;
    r->body = nullptr;
    r->childIndex = -1;
    r->shape.reset();
}

// Takes a body out of the Bullet world until its next build (which the flush before the next
// step or query does), dropping its shape so that no compound refers to a detached collider.
void PhysicsWorld::Impl::TakeOut(PhysicsBodyRecord* b) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    if (!b->parts.empty()) ++sceneRevision;
    b->inWorld = false;
    // A Bullet body needs some shape at any time, so the shared empty one stands in until
    // BuildBody sets the real one.
    b->body->setCollisionShape(&emptyShape);
    b->compound.reset();
    for (auto* p : b->parts) p->childIndex = -1;
    ordersDirty = true;
    MarkDirty(b);
}

// Adds or removes the triggers riding on a body, skipping those already in the wanted state, so
// repeated calls are harmless. A returning trigger gets its pose anew, since it may have moved
// while out.
void PhysicsWorld::Impl::SetTriggersInWorld(PhysicsBodyRecord* b, bool in) {
    for (auto* t : b->triggers) {
        if (!t->object || t->objectInWorld == in) continue;
        if (in) {
            t->object->setWorldTransform(Bt(ColliderWorldFrame(t)));
            world.addCollisionObject(t->object.get(), ProxyGroup(t->object.get()), btBroadphaseProxy::AllFilter);
            t->object->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            world.removeCollisionObject(t->object.get());
        }
        t->objectInWorld = in;
    }
}

// Takes a body out but keeps its record, parts and joints listed, so a later build can bring it
// back. Its joints are marked because BuildJoint drops the constraint of a body that is not in the
// world.
void PhysicsWorld::Impl::ExcludeBody(PhysicsBodyRecord* b, BodyOut why, const std::string& message) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    if (!b->parts.empty()) ++sceneRevision;
    b->inWorld = false;
    b->out = why;
    SetTriggersInWorld(b, false);
    for (auto* j : b->joints) MarkDirty(j);
    ordersDirty = true;
    if (!b->warned) Log::Warning("Physics: the body of '" + b->rb->gameObject()->name + "' " + message);
    b->warned = true;
}

// Rebuilds a body from its component and current parts. It is out of the Bullet world while its
// shape, mass and flags change, and is added again only at the end; the early returns go through
// ExcludeBody and leave it out.
void PhysicsWorld::Impl::BuildBody(PhysicsBodyRecord* b) {
    Rigidbody* rb = b->rb;
    GameObject* go = rb->gameObject();
    Transform* t = go->transform();
    btRigidBody* body = b->body.get();
    if (b->inWorld) world.removeRigidBody(body);
    if (!b->parts.empty()) ++sceneRevision;
    b->inWorld = false;
    ordersDirty = true;
    b->ancestry = Ancestry(t);
    b->ancestrySeen = Transform::HierarchyRevision();
    b->ancestryRoot = nullptr;
    b->ownerController = OwnerController(go);

    const bool kinematic = rb->isKinematic();
    const Pose pose = WorldPose(t);
    // Written as a negated test so that a mass that is not a number fails too; 0, negative and
    // infinite masses are also refused. A kinematic body is exempt, as its mass is taken as 0.
    if (!kinematic && !(rb->mass() > 0 && std::isfinite(rb->mass()))) {
        ExcludeBody(
            b, BodyOut::Mass,
            "has a mass of " + std::to_string(rb->mass()) + " and is not kinematic; it is left out of the simulation");
        return;
    }
    if (!pose.IsFinite()) {
        ExcludeBody(b, BodyOut::Pose, "has a position that is not a number; it is left out of the simulation");
        return;
    }
    // A rebuild alone does not bring back a body that is out for a fault; excluding it again also
    // keeps its triggers and joints out.
    if (b->out == BodyOut::Fault) {
        ExcludeBody(b, BodyOut::Fault, "");
        return;
    }
    b->out = BodyOut::No;
    b->warned = false;

    // Shape: none, the one collider's own shape (the body's frame is then the collider's), or a
    // compound about the centre of mass with the principal axes of inertia.
    std::sort(b->parts.begin(), b->parts.end(), [](auto* x, auto* y) { return x->id < y->id; });
    b->compound.reset();
    btCollisionShape* shape = &emptyShape;
    const float mass = kinematic ? 0.f : rb->mass();
    btVector3 inertia(0, 0, 0);
    float smallest = 0.5f;
    // The collider's shape is used directly, without a compound. The body's origin then sits at
    // the collider's centre, so com is simply the part's frame.
    if (b->parts.size() == 1) {
        PhysicsColliderRecord* p = b->parts[0];
        p->childIndex = -1;
        shape = p->shape.get();
        b->com = p->frame;
        smallest = p->local.SmallestExtent();
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    } else if (b->parts.size() > 1) {
        b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->parts.size()));
        std::vector<btScalar> masses;
        float totalVolume = 0;
        for (auto* p : b->parts) totalVolume += p->local.Volume();
        smallest = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < b->parts.size(); ++i) {
            PhysicsColliderRecord* p = b->parts[i];
            // The parts are sorted by id above, so child indices and the sums of masses do not
            // depend on the order in which colliders were attached.
            p->childIndex = static_cast<int>(i);
            b->compound->addChildShape(Bt(p->frame), p->shape.get());
            // Mass is shared by volume: 6 kg over volumes of 1 and 2 gives 2 kg and 4 kg. A
            // kinematic body uses a total of 1, because the centre of mass is found by dividing by
            // the total, which must not be 0.
            masses.push_back((mass > 0 ? mass : 1.f) * p->local.Volume() / totalVolume);
            smallest = std::min(smallest, p->local.SmallestExtent());
        }
        btTransform principal;
        btVector3 principalInertia;
        b->compound->calculatePrincipalAxisTransform(masses.data(), principal, principalInertia);
        // Without a usable result the body's own origin and axes serve as its centre of mass
        // frame.
        if (!Finite(principal)) principal.setIdentity();
        const btTransform toPrincipal = principal.inverse();
        // Children are re-expressed about the centre of mass and keep their place in the world,
        // since com is applied to the body's pose in turn. Two equal spheres at x = 0 and x = 2
        // have their centre at 1 and so lie 1 m to either side of it. Only the last update
        // recomputes the compound's bounds.
        for (int i = 0; i < b->compound->getNumChildShapes(); ++i)
            b->compound->updateChildTransform(i, toPrincipal * b->compound->getChildTransform(i),
                                              i + 1 == b->compound->getNumChildShapes());
        b->com = Ours(principal);
        if (mass > 0) inertia = principalInertia;
        shape = b->compound.get();
    } else {
        b->com = {};
        // A solid ball has 0.4 m r², which with r = 0.5 is 0.1 m. Bullet treats an inertia of 0 as
        // infinite, so without this no torque could turn the body.
        if (mass > 0) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball 1 m across
    }

    body->setCollisionShape(shape);
    body->setUserPointer(b);
    body->setUserIndex(kBodyObject);
    const bool wasKinematic = b->kinematic;
    const bool firstBuild = !b->built;
    if (kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        // setMassProps with a mass of 0 marks the body static; that flag is cleared so that it
        // counts as kinematic and its motion is followed.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() &
                                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    body->updateInertiaTensor();
    body->setDamping(DampingFromDrag(rb->drag()), DampingFromDrag(rb->angularDrag()));
    // Without this flag Bullet would overwrite the body's gravity with the world's on adding it,
    // and useGravity would have no effect.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->useGravity() && !kinematic ? Bt(gravity) : btVector3(0, 0, 0));
    const uint32_t frozen = rb->constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 cancels forces and impulses along a frozen world axis; the angular factor
    // below does the same for turning.
    body->setLinearFactor(btVector3((frozen & FreezePositionX) ? 0 : 1, (frozen & FreezePositionY) ? 0 : 1,
                                    (frozen & FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((frozen & FreezeRotationX) ? 0 : 1, (frozen & FreezeRotationY) ? 0 : 1,
                                     (frozen & FreezeRotationZ) ? 0 : 1));
    const bool ccd = !kinematic && rb->collisionDetectionMode() != CollisionDetectionMode::Discrete;
    // Bullet sweeps a sphere for a body that moves farther than the threshold in one part of a
    // step. With a smallest extent of 0.2 both threshold and radius are 0.1; 0 turns the sweep
    // off. The modes other than Discrete are treated alike.
    body->setCcdMotionThreshold(ccd ? 0.5f * smallest : 0.f);
    body->setCcdSweptSphereRadius(ccd ? 0.5f * smallest : 0.f);
    // A kinematic body keeps its old pose as the start of its motion; a build is no motion.
    body->setCenterOfMassTransform(Bt(pose * b->com));
    body->setInterpolationWorldTransform(body->getWorldTransform());

    // A body that is or has just been kinematic starts at rest. A first dynamic build takes the
    // velocities stored in the component, and a later rebuild touches neither, so a moving body
    // keeps its speed when its colliders change.
    if (kinematic || (wasKinematic && !firstBuild)) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else if (firstBuild) {
        body->setLinearVelocity(Bt(rb->velocity_));
        body->setAngularVelocity(Bt(rb->angularVelocity_));
    }
    b->kinematic = kinematic;
    b->holdsBounds = AnimatedLimb(b) && !b->parts.empty();
    b->motionPending = false;
    b->savedAt = kinematicSaves.count;
    b->unsaved = false;
    b->built = true;
    b->teleportPosition = b->teleportRotation = false;

    RefreshSide(b);
    world.addRigidBody(body, ProxyGroup(body), btBroadphaseProxy::AllFilter);
    if (!b->parts.empty()) ++sceneRevision;
    // An animated limb is out of Bullet's own simulation (DISABLE_SIMULATION) only so that its
    // pass over the bounds of everything awake leaves it alone: HoldBounds keeps them. Bullet still
    // gives it its velocity from the poses and lets it wake what it touches, as any kinematic body.
    body->forceActivationState(!kinematic ? ACTIVE_TAG : b->holdsBounds ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
    body->setDeactivationTime(0);
    // Needs the broadphase proxy, which exists only after addRigidBody. `fresh` ignores bounds
    // held from before the rebuild.
    if (b->holdsBounds) HoldBounds(b, true);
    b->inWorld = true;
    SetTriggersInWorld(b, true);
    // A joint's frames are relative to com, which may have changed, and joints waiting for this
    // body to enter the world can now be made.
    for (auto* j : b->joints) MarkDirty(j);
}

namespace {
// How far an animated limb may move before its broadphase bounds are set again (m). A swing or a
// stride crosses a few centimetres a step; each new setting costs a re-insertion into the tree
// and a search for its pairs, each centimetre of slack only a few more candidate pairs.
constexpr btScalar kHeldSlack = 0.4f;
}  // namespace

// Sets the broadphase bounds of an animated limb, but only when the tight ones have left the held
// ones. On one axis, bounds of 0..1 are held as -0.4..1.4: a move of 0.3 stays inside and costs
// nothing, while a move of 0.5 reaches 1.5 and sets them to 0.1..1.9. `fresh` forces the setting.
void PhysicsWorld::Impl::HoldBounds(PhysicsBodyRecord* b, bool fresh) {
    btRigidBody* body = b->body.get();
    btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    if (!proxy) return;
    // The bounds Bullet would give it: the shape's, grown by the distance at which contacts are
    // kept.
    btVector3 mn, mx;
    body->getCollisionShape()->getAabb(body->getWorldTransform(), mn, mx);
    const btVector3 keep(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    mn -= keep;
    mx += keep;
    if (!fresh && b->heldMin.x() <= mn.x() && b->heldMin.y() <= mn.y() && b->heldMin.z() <= mn.z() &&
        mx.x() <= b->heldMax.x() && mx.y() <= b->heldMax.y() && mx.z() <= b->heldMax.z())
        return;
    const btVector3 slack(kHeldSlack, kHeldSlack, kHeldSlack);
    b->heldMin = mn - slack;
    b->heldMax = mx + slack;
    // A pose far out of reason would make bounds the tree cannot hold; Bullet leaves such a body
    // where it was, and so does this.
    if (!((b->heldMax - b->heldMin).length2() < btScalar(1e12))) return;
    broadphase.setAabb(proxy, b->heldMin, b->heldMax, &dispatcher);
}

// Frees the constraint and unlinks the joint from both ends, which may be listed even when no
// constraint was made. The ends are kept in locals because the skeletons are walked only after the
// joint is gone; otherwise the walk would still cross it.
void PhysicsWorld::Impl::DestroyConstraint(PhysicsJointRecord* j) {
    if (j->constraint) world.removeConstraint(j->constraint.get());
    j->constraint.reset();
    PhysicsBodyRecord* a = j->a;
    PhysicsBodyRecord* b = j->b;
    if (a) Unlist(a->joints, j);
    if (b) Unlist(b->joints, j);
    j->a = j->b = nullptr;
    ordersDirty = true;
    if (a) RefreshSkeleton(a);
    if (b) RefreshSkeleton(b);
}

// Gives connected bodies one shared skeleton number, the smallest id among them, or 0 for a body
// on its own. A chain 7-4-9 gets 4 throughout; when the joint between 4 and 9 goes, 7 and 4 keep 4
// and 9 gets 0. The walk number marks visited bodies, so no marks need clearing.
void PhysicsWorld::Impl::RefreshSkeleton(PhysicsBodyRecord* start) {
    // Every body reached through joints whose ends do not collide, in any direction.
    const uint32_t walk = ++skeletonWalk;
    std::vector<PhysicsBodyRecord*>& members = skeletonMembers;
    members.clear();
    members.push_back(start);
    start->skeletonStamp = walk;
    uint32_t id = start->id;
    // The list grows while it is walked, so it is indexed: push_back may move its storage.
    for (size_t i = 0; i < members.size(); ++i) {
        for (const PhysicsJointRecord* j : members[i]->joints) {
            if (!j->a || !j->b || j->joint->enableCollision()) continue;
            for (PhysicsBodyRecord* end : {j->a, j->b}) {
                if (end->skeletonStamp == walk) continue;
                end->skeletonStamp = walk;
                members.push_back(end);
                id = std::min(id, end->id);
            }
        }
    }
    if (members.size() == 1) id = 0;
    for (PhysicsBodyRecord* m : members) {
        // The parent is the connected body of the first joint on which this body is the owning
        // end. It is set before the test below, as it can change while the skeleton number stays
        // the same.
        m->skeletonParent = nullptr;
        for (const PhysicsJointRecord* j : m->joints)
            if (j->a == m && j->b && !j->joint->enableCollision()) {
                m->skeletonParent = j->b;
                break;
            }
        if (m->skeleton == id) continue;
        m->skeleton = id;
        RefreshSide(m);
    }
}

namespace {
// Orthonormal joint frame: x along the twist axis, z along the swing axis made perpendicular.
Quaternion JointBasis(const Vector3& axis, const Vector3& swingAxis) {
    // Zero or parallel axes still give a valid frame: x falls back to right, and z to a
    // perpendicular made with up, or with forward when x itself lies along up. Axis (1, 0, 0) with
    // swing axis (1, 1, 0) gives z = (0, 1, 0) and y = (0, 0, -1).
    Vector3 x = axis.normalized();
    if (x == Vector3::zero()) x = Vector3::right();
    Vector3 z = (swingAxis - x * Vector3::Dot(swingAxis, x)).normalized();
    if (z == Vector3::zero()) {
        z = Vector3::Cross(x, Vector3::up()).normalized();
        if (z == Vector3::zero()) z = Vector3::Cross(x, Vector3::forward()).normalized();
    }
    const Vector3 y = Vector3::Cross(z, x);
    // Bullet takes the matrix row by row, so the axes stand in its columns and the rotation takes
    // local x onto the twist axis.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return Ours(q).normalized();
}

float Radians(float degrees, float lo, float hi) { return std::clamp(degrees, lo, hi) * Mathf::PI / 180.f; }
}  // namespace

// Rebuilds a joint from scratch. Even when it stops early for an end that is out of the world, the
// joint stays listed on its bodies and counts for their skeleton.
void PhysicsWorld::Impl::BuildJoint(PhysicsJointRecord* j) {
    DestroyConstraint(j);
    CharacterJoint* cj = j->joint;
    GameObject* go = cj->gameObject();
    Rigidbody* own = go->GetComponent<Rigidbody>();
    if (!own || !own->record_ || own->world_ != owner) {
        if (!j->warned)
            Log::Warning("Physics: the character joint of '" + go->name + "' has no rigid body on its object");
        j->warned = true;
        return;
    }
    Rigidbody* connected = cj->connectedBody();
    PhysicsBodyRecord* a = own->record_;
    // A null b has two meanings, told apart below by `connected`: without a connected body the
    // joint is anchored to the world, and with one that is not registered here no constraint is
    // made.
    PhysicsBodyRecord* b = connected && connected->world_ == owner ? connected->record_ : nullptr;
    if (a == b) {
        if (!j->warned) Log::Warning("Physics: the character joint of '" + go->name + "' is connected to its own body");
        j->warned = true;
        return;
    }
    j->warned = false;
    // Both ends are remembered even while one is out, so that its return rebuilds the joint.
    j->a = a;
    a->joints.push_back(j);
    if (b) {
        j->b = b;
        b->joints.push_back(j);
    }
    RefreshSkeleton(a);
    if (connected && !b) return;  // the connected body is not simulated (yet)
    if (!a->inWorld || (b && !b->inWorld)) return;

    const Transform* ta = own->transform();
    // The poses used here carry no scale, so the anchor is scaled by hand.
    const Pose jointInA{Vector3::Scale(ta->lossyScale(), cj->anchor()), JointBasis(cj->axis(), cj->swingAxis())};
    const Pose jointWorld = WorldPose(ta) * jointInA;
    // The rest pose is taken once and kept through rebuilds; taking it again would make whatever
    // pose the limbs are in the new zero of the limits. It is relative to the connected object,
    // not its centre of mass, so a change of colliders leaves it valid.
    if (!j->haveRest) {
        j->restInB = b ? WorldPose(connected->transform()).Inverse() * jointWorld : jointWorld;
        j->haveRest = true;
    }
    // Bullet's twist limit is symmetric; turning A's frame by the middle of the range centres it.
    const float low = std::clamp(cj->lowTwistLimit().limit, -180.f, 180.f);
    // The upper limit never falls below the lower. Limits of -20 and 70 have their middle at 25
    // and a half range of 45, so A's frame is turned by -25 degrees and Bullet limits the twist to
    // 45 either way.
    const float high = std::clamp(cj->highTwistLimit().limit, low, 180.f);
    const float middle = 0.5f * (low + high);
    const Pose twistOffset{Vector3::zero(), Quaternion::AngleAxis(-middle, Vector3::right())};
    // Bullet's body frame lies at the centre of mass, hence the inverse of com. For a joint to the
    // world, restInB is already a world pose.
    const Pose frameA = a->com.Inverse() * jointInA * twistOffset;
    const Pose frameB = b ? b->com.Inverse() * j->restInB : j->restInB;
    j->constraint = std::make_unique<SwingTwistConstraint>(*a->body, b ? *b->body : btTypedConstraint::getFixedBody(),
                                                           Bt(frameA), Bt(frameB));
    j->constraint->SetLimits(Radians(cj->swing1Limit().limit, 0.f, 180.f), Radians(cj->swing2Limit().limit, 0.f, 180.f),
                             Radians(0.5f * (high - low), 0.f, 180.f));
    // With no dynamic end the solver has nothing to move, so the constraint is kept but idle.
    j->constraint->setEnabled(!(a->kinematic && (!b || b->kinematic)));
    world.addConstraint(j->constraint.get(), b && !cj->enableCollision());
    ordersDirty = true;
}

// Ends a body's record. Joints go first, because their constraints refer to the Bullet body.
void PhysicsWorld::Impl::DeleteBody(PhysicsBodyRecord* b) {
    // A copy, because DestroyConstraint takes the joint off b->joints during the loop; parts and
    // triggers are copied below for the same reason.
    auto js = b->joints;
    for (auto* j : js) {
        DestroyConstraint(j);
        MarkDirty(j);
    }
    auto parts = b->parts;
    auto triggers = b->triggers;
    for (auto* p : parts) {
        Detach(p);
        // Marked so that the next Flush resolves the collider again without this body, for
        // instance as a static one.
        MarkDirty(p);
    }
    for (auto* p : triggers) {
        Detach(p);
        MarkDirty(p);
    }
    if (b->inWorld) world.removeRigidBody(b->body.get());
    if (!b->parts.empty()) ++sceneRevision;
    b->inWorld = false;
    // Detaching the parts has marked this body dirty through TakeOut. It must leave this list and
    // those below, or they would point to a record that no longer exists.
    if (b->dirty) Unlist(dirtyBodies, b);
    Unlist(writeOrder, b);
    Unlist(keptKinematics, b);
    if (b->unsaved) Unlist(unsavedLimbs, b);
    if (b->moveListed) Unlist(queuedMoves, b);
    b->rb->world_ = nullptr;
    b->rb->record_ = nullptr;
    // The last record fills the gap and takes over its slot number, so removal needs no shifting,
    // but the order of `bodies` is not kept.
    const size_t slot = b->slot;
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    ordersDirty = true;
}
