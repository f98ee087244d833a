/*
 * Runs the simulation on Bullet and keeps the game's components tied to their Bullet objects. Each
 * collider, body and joint that joins gets a record, which a list here owns and the component
 * points to. Changes mostly just mark the record dirty, and Flush takes them in before a step or
 * before a call that needs current state. PhysicsStep takes in moves and changes, simulates, and
 * only then hands the contact events to game code.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

PhysicsWorld::Impl::Impl(PhysicsWorld* o) : owner(o) {
    dispatcher.setNearCallback(&Impl::NearCallback);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&overlapFilter);
    // Bullet then refreshes the bounds of active objects only, so an inactive one that is moved
    // needs its bounds updated explicitly.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(Bt(gravity));
    // The last argument picks the moment: true calls PreTick before each internal step, false
    // calls PostTick after it. Bullet keeps the two in separate places, so the second call does
    // not replace the first. With four sub-steps each runs four times per physics step.
    world.setInternalTickCallback(&Impl::PreTick, this, true);
    world.setInternalTickCallback(&Impl::PostTick, this, false);
    // Per-collider layers inside compound bodies. The hooks are process-wide but keep no state.
    gCompoundChildShapePairCallback = &Impl::ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &Impl::ChildShapesMayCollide;
    matrixRevision = Physics::LayerMatrixRevision();
}

PhysicsWorld::Impl::~Impl() {
    // Joints go first, because a constraint refers to the bodies it ties together and must leave
    // the world before they do. A component may outlive the world, so its world_ and record_ are
    // cleared; the other methods return early or fall back when they find no record.
    for (auto& j : joints) {
        if (j->constraint) world.removeConstraint(j->constraint.get());
        j->joint->world_ = nullptr;
        j->joint->record_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->rb->world_ = nullptr;
        b->rb->record_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->objectInWorld) world.removeCollisionObject(c->object.get());
        c->collider->world_ = nullptr;
        c->collider->record_ = nullptr;
    }
    pendingExits.clear();
    joints.clear();
    bodies.clear();
    colliders.clear();
}

// The flag keeps a record from being listed twice, however often it changes between flushes. It
// also tells RemoveCollider and RemoveJoint whether a pointer has to be taken off the list before
// the record is freed.
void PhysicsWorld::Impl::MarkDirty(PhysicsColliderRecord* r) {
    if (r->dirty) return;
    r->dirty = true;
    dirtyColliders.push_back(r);
}

void PhysicsWorld::Impl::MarkDirty(PhysicsBodyRecord* r) {
    if (r->dirty) return;
    r->dirty = true;
    dirtyBodies.push_back(r);
}

void PhysicsWorld::Impl::MarkDirty(PhysicsJointRecord* r) {
    if (r->dirty) return;
    r->dirty = true;
    dirtyJoints.push_back(r);
}

void PhysicsWorld::Impl::MarkHierarchyDirty(GameObject* go) {
    if (!go) return;
    for (Collider* c : go->GetComponentsInChildren<Collider>(true))
        if (c->record_ && c->world_ == owner) MarkDirty(c->record_);
    for (Rigidbody* rb : go->GetComponentsInChildren<Rigidbody>(true))
        if (rb->record_ && rb->world_ == owner) MarkDirty(rb->record_);
}

// Searches from the object itself upward, so the nearest controller that is part of this world
// wins. The result is 0 when there is none.
uint32_t PhysicsWorld::Impl::OwnerController(const GameObject* go) const {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (auto* cc = g->GetComponent<CharacterController>(); cc && cc->record_ && cc->world_ == owner)
            return cc->record_->id;
    return 0;
}

// =============================================================================================
// Public side

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!value.IsFinite()) {
        Log::Warning("Physics: gravity must be a finite vector");
        return;
    }
    impl_->gravity = value;
    impl_->world.setGravity(Bt(value));
    // Bullet passes new world gravity on to active bodies only. Without this loop a sleeping body
    // would wake up with the old value.
    for (auto& b : impl_->bodies)
        if (b->inWorld && !b->kinematic && b->rb->useGravity()) b->body->setGravity(Bt(value));
}

int PhysicsWorld::subSteps() const { return impl_->subSteps; }

void PhysicsWorld::SetSubSteps(int value) {
    // Powers of two split the step exactly, so every part is the same length.
    if (value != 1 && value != 2 && value != 4 && value != 8) {
        Log::Warning("Physics: sub-steps must be 1, 2, 4 or 8; left at " + std::to_string(impl_->subSteps));
        return;
    }
    impl_->subSteps = value;
}

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int value) {
    impl_->world.getSolverInfo().m_numIterations = std::clamp(value, 1, 100);
}

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& m = *impl_;
    // Written as a negation so that a dt that is not a number is turned away along with zero and
    // negative ones. The stepping flag stops a step from being started inside another.
    if (!(dt > 0) || m.stepping) return;
    m.stepping = true;
    m.ApplyMoves();
    m.Flush();
    // With one sub-step Bullet saves kinematic motion over exactly `dt` (none for a step it
    // takes for no time).
    m.Sync(true, m.subSteps == 1 && dt >= SIMD_EPSILON ? dt : 0);
    ++m.stamp;
    m.ClearStep();
    m.subStep = 0;
    // A maximum of 0 makes Bullet take the whole dt as one step. Otherwise dt is divided: 0.02 s
    // in 4 sub-steps gives steps of 0.005 s. The division has to be exact, because Bullet carries
    // any time left over into the next call and the number of steps would then vary.
    if (m.subSteps == 1)
        m.world.stepSimulation(dt, 0);
    else
        m.world.stepSimulation(dt, m.subSteps, dt / static_cast<float>(m.subSteps));
    m.AfterStep();
    // The events are held in a local vector, so callbacks that add, remove or change components
    // cannot disturb the list being walked.
    std::vector<ContactEvent> events = m.BuildEvents();
    m.SettleStatics();
    m.ClearStep();
    m.stepping = false;
    // Game code from here on: it may change the world freely.
    ContactDispatch::Deliver(events);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Flush();
    impl_->Sync();
}

void PhysicsWorld::TakeInNewColliders() { impl_->Flush(); }

// ---------------------------------------------------------------------------------------------
// Component side: colliders

void PhysicsWorld::AddCollider(Collider* c) {
    Impl& m = *impl_;
    // A collider that already has a record is left alone, whichever world it belongs to.
    if (c->record_) return;
    auto r = std::make_unique<PhysicsColliderRecord>();
    r->collider = c;
    r->gameObject = c->gameObject();
    r->transform = c->transform();
    r->controller = dynamic_cast<CharacterController*>(c);
    r->id = m.nextId++;
    r->slot = m.colliders.size();
    c->world_ = this;
    c->record_ = r.get();
    m.MarkDirty(r.get());
    // The move leaves r empty, so the code below goes through c->record_. That pointer stays good
    // while the vector grows, because the vector holds pointers and the record itself does not
    // move.
    m.colliders.push_back(std::move(r));
    // A controller makes the colliders and bodies below it its own.
    if (c->record_->controller) m.MarkHierarchyDirty(c->gameObject());
}

void PhysicsWorld::RemoveCollider(Collider* c, bool destroying) {
    Impl& m = *impl_;
    PhysicsColliderRecord* r = c->record_;
    if (!r || c->world_ != this) return;
    // The loop below relies on RemovePair taking the pair off r->pairs; otherwise it would not
    // end.
    if (destroying) {
        // Nothing may refer to a collider being destroyed: its pairs end without exits.
        while (!r->pairs.empty()) m.RemovePair(r->pairs.back());
    } else {
        m.EndPairs(r);
    }
    m.Detach(r);
    // The dirty list holds plain pointers, and this one would dangle once the record is freed
    // below.
    if (r->dirty) Impl::Unlist(m.dirtyColliders, r);
    // Noted now, because the record no longer exists when the answer is needed.
    const bool wasController = r->controller != nullptr;
    c->world_ = nullptr;
    c->record_ = nullptr;
    // The last record fills the gap and has its slot corrected, which avoids shifting the others
    // but changes their order. With five colliders, removing slot 1 moves the record from slot 4
    // to slot 1 and leaves four. Each record's slot must equal its index, or a later removal would
    // free the wrong one.
    const size_t slot = r->slot;
    if (slot + 1 != m.colliders.size()) {
        m.colliders[slot] = std::move(m.colliders.back());
        m.colliders[slot]->slot = slot;
    }
    m.colliders.pop_back();
    // What OwnerController found through this controller no longer holds, so everything below is
    // marked to be looked at again.
    if (wasController && !destroying && c->gameObject() && !c->gameObject()->IsReleased())
        m.MarkHierarchyDirty(c->gameObject());
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (c->record_ && c->world_ == this) impl_->MarkDirty(c->record_);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) {
    impl_->Flush();
    const PhysicsColliderRecord* r = c->record_;
    // A simulated collider answers with the body it is attached to, or null if it has none. Only
    // one that is out of the simulation, or has no record, falls through to the search of the
    // hierarchy.
    if (r && r->body) return r->body->rb;
    if (r && r->role != Role::Out) return nullptr;
    // Not simulated: the body it would belong to.
    return c->gameObject() ? c->gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Component side: bodies

void PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& m = *impl_;
    if (rb->record_) return;
    auto b = std::make_unique<PhysicsBodyRecord>();
    b->rb = rb;
    b->transform = rb->transform();
    b->id = m.nextId++;
    b->slot = m.bodies.size();
    b->saves = &m.kinematicSaves;
    // The body starts with a mass of 1, no motion state and an empty shape, and is not added to
    // the Bullet world here. Marking the record dirty leaves the rest to Flush.
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &m.emptyShape);
    info.m_rollingFriction = kRollingFriction;
    b->body = std::make_unique<btRigidBody>(info);
    rb->world_ = this;
    rb->record_ = b.get();
    m.MarkDirty(b.get());
    m.bodies.push_back(std::move(b));
    // Colliders on or below this object may now belong to the new body instead of to one further
    // up or to none. Joints that sit on the object or connect to the body may have had nothing to
    // hold on to until now, so they are marked as well.
    if (GameObject* go = rb->gameObject()) {
        for (Collider* c : go->GetComponentsInChildren<Collider>(true))
            if (c->record_ && c->world_ == this) m.MarkDirty(c->record_);
        for (auto& j : m.joints)
            if (j->joint->connectedBody() == rb || j->joint->gameObject() == go) m.MarkDirty(j.get());
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl_;
    PhysicsBodyRecord* b = rb->record_;
    if (!b || rb->world_ != this) return;
    // The component takes over the last velocities before the Bullet body goes, since BodyVelocity
    // falls back on these fields for a body outside the world.
    if (b->inWorld && !b->kinematic) {
        rb->velocity_ = Ours(b->body->getLinearVelocity());
        rb->angularVelocity_ = Ours(b->body->getAngularVelocity());
    }
    m.DeleteBody(b);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    PhysicsBodyRecord* b = rb->record_;
    if (!b || rb->world_ != this) return;
    // Any change by the game gives a body that blew up another chance.
    if (b->out == BodyOut::Fault) b->out = BodyOut::No;
    impl_->MarkDirty(b);
}

void PhysicsWorld::BodyTeleported(Rigidbody* rb, bool position, bool rotation) {
    PhysicsBodyRecord* b = rb->record_;
    if (!b || rb->world_ != this) return;
    // The flags add up: a teleport of the position followed by one of the rotation leaves both
    // set.
    b->teleportPosition |= position;
    b->teleportRotation |= rotation;
}

void PhysicsWorld::QueueBodyMove(Rigidbody* rb, const Vector3* position, const Quaternion* rotation) {
    PhysicsBodyRecord* b = rb->record_;
    if (!b || rb->world_ != this) return;
    // Position and rotation are queued separately, and a later call overwrites the target of an
    // earlier one. A bad position ends the call before the rotation is looked at, whereas a bad
    // rotation leaves a position that was just queued in place.
    if (position) {
        if (!position->IsFinite()) {
            Log::Warning("Physics: MovePosition of '" + rb->gameObject()->name + "' is not a number; ignored");
            return;
        }
        b->movePosition = *position;
        b->hasMovePosition = true;
        impl_->ListMove(b);
    }
    if (rotation) {
        if (!rotation->IsFinite()) {
            Log::Warning("Physics: MoveRotation of '" + rb->gameObject()->name + "' is not a number; ignored");
            return;
        }
        b->moveRotation = rotation->normalized();
        b->hasMoveRotation = true;
        impl_->ListMove(b);
    }
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb, bool angular) {
    impl_->Flush();
    PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld) return angular ? rb->angularVelocity_ : rb->velocity_;
    SettleMotion(b);
    return Ours(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, const Vector3& value, bool angular) {
    if (!value.IsFinite()) {
        Log::Warning("Physics: a velocity for '" + rb->gameObject()->name + "' is not a number; ignored");
        return;
    }
    // Flushing comes first because it may change inWorld and kinematic, which are tested below.
    // The component's field is written either way, so a body outside the world remembers the
    // value.
    impl_->Flush();
    (angular ? rb->angularVelocity_ : rb->velocity_) = value;
    PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld || b->kinematic) return;
    if (angular)
        b->body->setAngularVelocity(Bt(value));
    else
        b->body->setLinearVelocity(Bt(value));
    // A zero velocity does not wake the body, so code that keeps clearing the velocity of a
    // resting body does not keep it awake.
    if (value != Vector3::zero()) b->body->activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody* rb, const Vector3& value, ForceMode mode, const Vector3* atPoint,
                                bool torque) {
    PhysicsBodyRecord* b = rb->record_;
    if (!b) return;
    if (!value.IsFinite() || (atPoint && !atPoint->IsFinite())) {
        // The flag keeps code that applies a bad force at every step from flooding the log.
        if (!b->warnedInput)
            Log::Warning("Physics: a force on '" + rb->gameObject()->name + "' is not a number; ignored");
        b->warnedInput = true;
        return;
    }
    impl_->Flush();
    if (!b->inWorld || b->kinematic) return;
    btRigidBody* body = b->body.get();
    // Bullet does not move a sleeping body, so the force would have no visible effect until
    // something else woke it.
    body->activate(true);
    const btVector3 v = Bt(value);
    if (torque) {
        // Bullet multiplies a torque by the inverse inertia. Acceleration and VelocityChange are
        // therefore multiplied by the inertia in world axes beforehand, so that the two cancel out
        // and the caller's value is what the body gets. atPoint plays no part for a torque.
        const btMatrix3x3 inertiaWorld = body->getInvInertiaTensorWorld().inverse();
        switch (mode) {
            case ForceMode::Force:
                body->applyTorque(v);
                break;
            case ForceMode::Acceleration:
                body->applyTorque(inertiaWorld * v);
                break;
            case ForceMode::Impulse:
                body->applyTorqueImpulse(v);
                break;
            case ForceMode::VelocityChange:
                body->applyTorqueImpulse(inertiaWorld * v);
                break;
        }
        return;
    }
    // Bullet stores the inverse mass, which is 0 for a body that cannot be pushed; the test avoids
    // dividing by it. At 4 kg an acceleration of 2 m/s² becomes a force of 8 N, which Bullet turns
    // back into 2 m/s².
    const btScalar mass = body->getInvMass() > 0 ? 1.f / body->getInvMass() : 0.f;
    // Bullet wants the point as an offset from the centre of mass. Without a point the offset is
    // zero and the force does not turn the body.
    const btVector3 rel = atPoint ? Bt(*atPoint) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Forces are collected and act over the coming step, while impulses change the velocity at
    // once. On 2 kg, a force of 10 N over a step of 0.02 s adds 0.1 m/s, but an impulse of 10 N·s
    // adds 5 m/s immediately.
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(v, rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(v * mass, rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(v, rel);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(v * mass, rel);
            break;
    }
}

void PhysicsWorld::SetBodySleeping(Rigidbody* rb, bool sleeping) {
    impl_->Flush();
    PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld || b->kinematic) return;
    if (sleeping) {
        // Any velocity left in place would carry the body on when it wakes.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

bool PhysicsWorld::BodySleeping(const Rigidbody* rb) {
    impl_->Flush();
    const PhysicsBodyRecord* b = rb->record_;
    // Kinematic bodies and those outside the world do not count as asleep.
    return b && b->inWorld && !b->kinematic && !b->body->isActive();
}

Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody* rb) {
    impl_->Flush();
    const PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld) return rb->position();
    // com is relative to the object, so the object's pose carries it into world space. The pose
    // comes from the transform and not from the Bullet body.
    return (WorldPose(rb->transform()) * b->com).p;
}

// ---------------------------------------------------------------------------------------------
// Component side: joints

void PhysicsWorld::AddJoint(CharacterJoint* j) {
    Impl& m = *impl_;
    if (j->record_) return;
    auto r = std::make_unique<PhysicsJointRecord>();
    r->joint = j;
    r->id = m.nextId++;
    r->slot = m.joints.size();
    j->world_ = this;
    j->record_ = r.get();
    // No constraint is built yet, so a joint may be added before the bodies it ties together.
    m.MarkDirty(r.get());
    m.joints.push_back(std::move(r));
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
    Impl& m = *impl_;
    PhysicsJointRecord* r = j->record_;
    if (!r || j->world_ != this) return;
    // The constraint goes while its record still exists, and then the record's pointer is taken
    // off the lists that may hold it, before the swap below frees it.
    m.DestroyConstraint(r);
    if (r->dirty) Impl::Unlist(m.dirtyJoints, r);
    Impl::Unlist(m.projectOrder, r);
    j->world_ = nullptr;
    j->record_ = nullptr;
    const size_t slot = r->slot;
    // The same swap with the last record as in RemoveCollider, with the same need to correct the
    // slot.
    if (slot + 1 != m.joints.size()) {
        m.joints[slot] = std::move(m.joints.back());
        m.joints[slot]->slot = slot;
    }
    m.joints.pop_back();
}

void PhysicsWorld::JointChanged(CharacterJoint* j, bool framesChanged) {
    PhysicsJointRecord* r = j->record_;
    if (!r || j->world_ != this) return;
    // Only a change of the frames clears haveRest; other changes keep it and just mark the record
    // dirty.
    if (framesChanged) r->haveRest = false;
    impl_->MarkDirty(r);
}
