#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::Impl::ListMove(PhysicsBodyRecord* b) {
    if (b->moveListed) return;
    b->moveListed = true;
    queuedMoves.push_back(b);
}

void PhysicsWorld::Impl::ApplyMoves() {
    if (queuedMoves.empty()) return;
    // In the order of the bodies' list, as a walk over all of them would: a body below another
    // one moves from where its parent has been put.
    std::sort(queuedMoves.begin(), queuedMoves.end(), [](auto* x, auto* y) { return x->slot < y->slot; });
    for (PhysicsBodyRecord* b : queuedMoves) {
        b->moveListed = false;
        if (!b->hasMovePosition && !b->hasMoveRotation) continue;
        Transform* t = b->rb->transform();
        if (b->hasMovePosition) t->SetPosition(b->movePosition);
        if (b->hasMoveRotation) t->SetRotation(b->moveRotation);
        b->hasMovePosition = b->hasMoveRotation = false;
    }
    queuedMoves.clear();
}

void PhysicsWorld::Impl::CleanAllPairs() {
    btBroadphasePairArray& arr = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < arr.size(); ++i) {
        if (!arr[i].m_algorithm) continue;
        arr[i].m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(arr[i].m_algorithm);
        arr[i].m_algorithm = nullptr;
    }
}

void PhysicsWorld::Impl::CleanPairsOf(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher);
}

namespace {
// Whether the chain of parents above a record's transform differs from the one it was built
// with. No parent anywhere has changed while the trees' revision is the one last seen, and none on
// the chain while the tree it ends in keeps the revision it had when the chain was last found
// right: a new parent anywhere on it is a change of shape there, which marks that tree's root. (In
// a crowd some tree changes every step, an attack box switched on or off; the others' limbs are
// not walked for it.)
template <class Record>
bool AncestryChanged(const Transform* t, Record* r) {
    const uint64_t now = Transform::HierarchyRevision();
    if (r->ancestrySeen == now) return false;
    if (const Transform* root = r->ancestryRoot.get(); root && root->treeRevision() == r->ancestryRootRevision) {
        r->ancestrySeen = now;
        return false;
    }
    if (AncestryChanged(t, r->ancestry)) return true;
    r->ancestrySeen = now;
    // The chain is the live one, so its end is there to ask.
    Transform* root = r->ancestry.empty() ? const_cast<Transform*>(t) : r->ancestry.back();
    r->ancestryRoot = root;
    r->ancestryRootRevision = root->treeRevision();
    return false;
}
}  // namespace

void PhysicsWorld::Impl::Sync(bool stepFollows, btScalar saveStep) {
    if (matrixRevision != Physics::LayerMatrixRevision()) {
        matrixRevision = Physics::LayerMatrixRevision();
        CleanAllPairs();
    }
    // Bodies first: a collider on a moved kinematic body reads the same transform.
    for (auto& up : bodies) {
        PhysicsBodyRecord* b = up.get();
        Transform* t = b->transform;
        if (!t->hasChanged) continue;
        changedTransforms.push_back(t);
        if (!b->inWorld) {
            if (b->out == BodyOut::Pose) MarkDirty(b);
            continue;
        }
        if (AncestryChanged(t, b)) {
            MarkDirty(b);
            continue;
        }
        const Pose pose = WorldPose(t);
        if (!pose.IsFinite()) {
            ExcludeBody(b, BodyOut::Pose, "has a position that is not a number; it is left out of the simulation");
            continue;
        }
        btRigidBody* body = b->body.get();
        const btTransform target = Bt(pose * b->com);
        if (b->kinematic) {
            const bool saveNow = b->holdsBounds && saveStep > 0;
            if (b->holdsBounds && !saveNow) {
                // Its notes must say where it was at the last save before it leaves there.
                CatchUpMotion(b);
                if (!b->unsaved) {
                    b->unsaved = true;
                    unsavedLimbs.push_back(b);
                }
            }
            body->setWorldTransform(target);
            // A teleport is no motion: nothing is pushed by it.
            if (b->teleportPosition || b->teleportRotation) {
                btTransform from = body->getInterpolationWorldTransform();
                if (b->teleportPosition) from.setOrigin(target.getOrigin());
                if (b->teleportRotation) from.setBasis(target.getBasis());
                body->setInterpolationWorldTransform(from);
            }
            if (saveNow) SaveMotion(b, saveStep, kinematicSaves.count + 1);
            if (b->holdsBounds)
                HoldBounds(b);
            else if (!stepFollows)
                world.updateSingleAabb(body);
        } else {
            const btTransform& now = body->getWorldTransform();
            const bool moved = (now.getOrigin() - target.getOrigin()).length2() > 1e-12f ||
                               !(now.getRotation() == target.getRotation());
            if (moved) {
                body->setCenterOfMassTransform(target);
                body->activate(true);
                if (!stepFollows) world.updateSingleAabb(body);
            }
        }
        b->teleportPosition = b->teleportRotation = false;
    }
    // Every record took its object's layer when it was built or last looked at here.
    const bool layersMoved = layersSeen != GameObject::LayerRevision();
    layersSeen = GameObject::LayerRevision();
    for (auto& up : colliders) {
        PhysicsColliderRecord* r = up.get();
        GameObject* go = r->gameObject;
        Transform* t = r->transform;
        if (r->role == Role::Out) {
            if (t->hasChanged) {
                changedTransforms.push_back(t);
                if (r->warned) MarkDirty(r);
            }
            continue;
        }
        if (layersMoved && go->layer() != r->layer) {
            r->layer = go->layer();
            // Start its pairs over under the new layer (a compound's children are filtered only
            // when their pairs are made), awake so that they are tested.
            if (r->role == Role::Part) {
                RefreshSide(r->body);
                CleanPairsOf(r->body->body.get());
                if (r->body->inWorld && !r->body->kinematic) r->body->body->activate(true);
            } else if (r->object) {
                RefreshSide(r);
                CleanPairsOf(r->object.get());
                if (IsStatic(r->object.get())) WakeStatic(r);
            }
        }
        if (!t->hasChanged) continue;
        changedTransforms.push_back(t);
        if (AncestryChanged(t, r) || t->lossyScale() != r->scale) {
            MarkDirty(r);
            continue;
        }
        switch (r->role) {
            case Role::Static:
            case Role::Trigger:
            case Role::Controller: {
                const Pose frame = ColliderWorldFrame(r);
                if (!frame.IsFinite()) {
                    MarkDirty(r);
                    break;
                }
                r->object->setWorldTransform(Bt(frame));
                if (r->objectInWorld && !stepFollows) world.updateSingleAabb(r->object.get());
                if (r->role == Role::Controller) PlaceInGrid(r);
                // Ground that moves is no longer what a resting controller stood on.
                if (r->role == Role::Static) ++sceneRevision;
                if (IsStatic(r->object.get())) WakeStatic(r);
                break;
            }
            case Role::Part:
                if (t != r->body->transform && PartFrame(r, r->body) != r->frame) MarkDirty(r);
                break;
            case Role::Out:
                break;
        }
    }
    // Nothing above changes a transform, so those seen unchanged are still unchanged.
    for (Transform* t : changedTransforms) Consume(t);
    changedTransforms.clear();
    Flush();
}

void PhysicsWorld::Impl::RebuildOrders() {
    ordersDirty = false;
    writeOrder.clear();
    keptKinematics.clear();
    for (auto& b : bodies)
        if (b->inWorld && !b->kinematic)
            writeOrder.push_back(b.get());
        else if (b->inWorld && !b->holdsBounds)
            keptKinematics.push_back(b.get());
    std::sort(writeOrder.begin(), writeOrder.end(), [](auto* x, auto* y) {
        return x->ancestry.size() != y->ancestry.size() ? x->ancestry.size() < y->ancestry.size() : x->id < y->id;
    });
    // Only enabled joints are projected; a joint is enabled or not from its build, which makes
    // the orders anew. (A crowd's joints stay disabled while their bodies follow the animation.)
    projectOrder.clear();
    for (auto& j : joints)
        if (j->constraint && j->constraint->isEnabled()) projectOrder.push_back(j.get());
    std::sort(projectOrder.begin(), projectOrder.end(), [](auto* x, auto* y) {
        const size_t dx = x->a->ancestry.size(), dy = y->a->ancestry.size();
        return dx != dy ? dx < dy : x->id < y->id;
    });
}

void PhysicsWorld::Impl::AfterStep() {
    // A body that blew up numerically leaves the simulation instead of spreading NaN.
    for (auto* b : writeOrder) {
        btRigidBody* body = b->body.get();
        if (Finite(body->getWorldTransform()) && Finite(body->getLinearVelocity()) &&
            Finite(body->getAngularVelocity()))
            continue;
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        b->warned = false;
        ExcludeBody(b, BodyOut::Fault, "reached an invalid state; it is left out of the simulation");
    }
    if (ordersDirty) RebuildOrders();
    // Projection, parents first so that a chain is straightened from its root.
    for (auto* j : projectOrder) {
        CharacterJoint* cj = j->joint;
        if (!cj->enableProjection() || !j->constraint->isEnabled()) continue;
        btRigidBody* a = j->a->body.get();
        btRigidBody* b = j->b ? j->b->body.get() : nullptr;
        const btVector3 wa = a->getCenterOfMassTransform() * j->constraint->getAFrame().getOrigin();
        const btVector3 wb = b ? b->getCenterOfMassTransform() * j->constraint->getBFrame().getOrigin()
                               : j->constraint->getBFrame().getOrigin();
        const btVector3 gap = wb - wa;
        if (gap.length() <= std::max(0.f, cj->projectionDistance())) continue;
        btRigidBody* moved = !j->a->kinematic ? a : (b && !j->b->kinematic ? b : nullptr);
        if (!moved) continue;
        btTransform x = moved->getCenterOfMassTransform();
        x.setOrigin(x.getOrigin() + (moved == a ? gap : -gap));
        moved->setCenterOfMassTransform(x);
    }
    // Poses back to the transforms, parents first: a child's world pose is set after its
    // parent's has moved. A resting body is written again if a parent moved it.
    for (auto* b : writeOrder) {
        if (!b->inWorld) continue;
        Transform* t = b->transform;
        if (!b->body->isActive() && !t->hasChanged) continue;
        const Pose pose = Ours(b->body->getCenterOfMassTransform()) * b->com.Inverse();
        t->SetPositionAndRotation(pose.p, pose.q);
        Consume(t);
    }
}

void PhysicsWorld::Impl::PreTick(btDynamicsWorld* w, btScalar) {
    static_cast<Impl*>(w->getWorldUserInfo())->SnapshotVelocities();
}

void PhysicsWorld::Impl::PostTick(btDynamicsWorld* w, btScalar) {
    auto* self = static_cast<Impl*>(w->getWorldUserInfo());
    self->CollectContacts();
    self->HurrySleep();
    ++self->subStep;
}

// Bullet counts every body's still time against one delay for the whole process. A body that
// asks for a shorter one is pushed past that delay once its own has run out, so that at the next
// sub-step it wants to sleep; its island sleeps when every body in it wants to.
void PhysicsWorld::Impl::HurrySleep() {
    for (auto* b : writeOrder) {
        if (!b->inWorld || b->kinematic) continue;
        btRigidBody* body = b->body.get();
        if (body->getActivationState() != ACTIVE_TAG) continue;
        const float delay = b->rb->sleepDelay();
        if (delay < gDeactivationTime && body->getDeactivationTime() >= delay)
            body->setDeactivationTime(gDeactivationTime);
    }
}

// Every body in the world but the animated limbs, whose velocity holds for the whole step (a
// contact works it out).
void PhysicsWorld::Impl::SnapshotVelocities() {
    auto snapshot = [](PhysicsBodyRecord* b) {
        if (!b->inWorld) return;
        b->preLinear = b->body->getLinearVelocity();
        b->preAngular = b->body->getAngularVelocity();
    };
    for (PhysicsBodyRecord* b : writeOrder) snapshot(b);
    for (PhysicsBodyRecord* b : keptKinematics) snapshot(b);
}

// Runs inside the Bullet step: it only records, never calls out.
void PhysicsWorld::Impl::CollectContacts() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Resting pairs keep their state as it is (see BuildEvents).
        if (!Awake(o0) && !Awake(o1)) continue;
        // A manifold belongs to one pair of shapes, so its points name the same colliders; runs
        // of points are looked up once.
        for (int first = 0; first < points;) {
            const btManifoldPoint& head = m->getContactPoint(first);
            int last = first + 1;
            while (last < points && m->getContactPoint(last).m_index0 == head.m_index0 &&
                   m->getContactPoint(last).m_index1 == head.m_index1)
                ++last;
            PhysicsColliderRecord* c0 = ColliderAt(o0, head.m_index0);
            PhysicsColliderRecord* c1 = ColliderAt(o1, head.m_index1);
            if (c0 && c1 && c0 != c1) Collect(m, first, last, c0, c1);
            first = last;
        }
    }
}

void PhysicsWorld::Impl::Collect(const btPersistentManifold* m, int first, int last, PhysicsColliderRecord* c0,
                                 PhysicsColliderRecord* c1) {
    const bool trigger = c0->role == Role::Trigger || c1->role == Role::Trigger;
    const uint64_t key = PairKey(c0->id, c1->id);
    PhysicsColliderRecord* lo = c0->id < c1->id ? c0 : c1;
    // One lookup for a pair in progress: its entry remembers the step slot. New pairs (few) are
    // found again through stepIndex when sub-steps meet them more than once.
    uint32_t index = UINT32_MAX;
    PairRef* ref = pairIndex.Find(key);
    if (ref && ref->stepStamp == stamp) {
        index = ref->stepSlot;
    } else if (!ref) {
        if (const uint32_t* seen = stepIndex.Find(key)) index = *seen;
    }
    if (index == UINT32_MAX) {
        index = static_cast<uint32_t>(stepPairs.size());
        StepPair& sp = stepPairs.emplace_back();
        sp.lo = lo;
        sp.hi = lo == c0 ? c1 : c0;
        sp.trigger = trigger;
        if (ref) {
            ref->stepStamp = stamp;
            ref->stepSlot = index;
            sp.state = ref->state;
            sp.wasIn = ref->trigger == trigger;
        } else {
            stepIndex.Insert(key, index);
        }
    }
    StepPair& sp = stepPairs[index];
    for (int k = first; k < last; ++k) sp.minDistance = std::min(sp.minDistance, m->getContactPoint(k).getDistance());
    if (trigger || sp.wasIn) return;
    // The first sub-step in which a new solid contact shows gives its points.
    const bool loIs0 = sp.lo == c0;
    for (int k = first; k < last; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        const float d = pt.getDistance();
        if (d > kCollisionBegin) continue;
        if (sp.captureSubStep < 0) sp.captureSubStep = subStep;
        if (sp.captureSubStep != subStep || sp.contacts.size() >= kMaxContacts) return;
        const btVector3 normalToLo = loIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        ContactPoint cp;
        cp.point = Ours(point);
        cp.normal = Ours(normalToLo);
        cp.separation = d;
        cp.thisCollider = sp.lo->collider;
        cp.otherCollider = sp.hi->collider;
        if (sp.contacts.empty()) {
            auto pointVelocity = [&](const PhysicsColliderRecord* c) {
                if (!c->body || !c->body->inWorld) return btVector3(0, 0, 0);
                const btRigidBody* rb = c->body->body.get();
                if (c->body->holdsBounds) {
                    SettleMotion(c->body);
                    return rb->getLinearVelocity() +
                           rb->getAngularVelocity().cross(point - rb->getCenterOfMassPosition());
                }
                return c->body->preLinear + c->body->preAngular.cross(point - rb->getCenterOfMassPosition());
            };
            sp.relativeVelocity = Ours(pointVelocity(sp.hi) - pointVelocity(sp.lo));
        }
        sp.impulse += Ours(normalToLo * pt.getAppliedImpulse());
        sp.contacts.push_back(cp);
    }
}

PairState* PhysicsWorld::Impl::AddPair(const StepPair& sp) {
    PairState* p;
    if (!freePairs.empty()) {
        p = freePairs.back();
        freePairs.pop_back();
    } else {
        pairStore.push_back(std::make_unique<PairState>());
        p = pairStore.back().get();
    }
    p->key = PairKey(sp.lo->id, sp.hi->id);
    p->lo = sp.lo;
    p->hi = sp.hi;
    p->trigger = sp.trigger;
    p->stamp = stamp;
    p->slot = activePairs.size();
    activePairs.push_back(p);
    pairIndex.Insert(p->key, PairRef{p, 0, 0, p->trigger});
    sp.lo->pairs.push_back(p);
    sp.hi->pairs.push_back(p);
    return p;
}

void PhysicsWorld::Impl::RemovePair(PairState* p) {
    pairIndex.Erase(p->key);
    Unlist(p->lo->pairs, p);
    Unlist(p->hi->pairs, p);
    PairState* last = activePairs.back();
    activePairs[p->slot] = last;
    last->slot = p->slot;
    activePairs.pop_back();
    freePairs.push_back(p);
}

void PhysicsWorld::Impl::ClearStep() {
    stepIndex.Clear();
    stepPairs.clear();
}

ContactEvent PhysicsWorld::Impl::MakeEvent(ContactEvent::Type type, uint64_t key, PhysicsColliderRecord* lo,
                                           PhysicsColliderRecord* hi) const {
    ContactEvent e;
    e.type = type;
    e.key = key;
    e.a = lo->collider;
    e.b = hi->collider;
    e.bodyA = lo->body ? lo->body->rb : nullptr;
    e.bodyB = hi->body ? hi->body->rb : nullptr;
    return e;
}

// A collider that leaves the simulation ends its trigger overlaps; the exits are delivered at
// the next step and keep the collider readable until then.
void PhysicsWorld::Impl::EndPairs(PhysicsColliderRecord* r) {
    const auto ending = r->pairs;
    for (PairState* p : ending) {
        if (p->trigger) {
            ContactEvent e = MakeEvent(ContactEvent::Type::TriggerExit, p->key, p->lo, p->hi);
            ContactDispatch::KeepAlive(e.a, e.keepAlive);
            ContactDispatch::KeepAlive(e.b, e.keepAlive);
            if (e.bodyA) ContactDispatch::KeepAlive(e.bodyA, e.keepAlive);
            if (e.bodyB) ContactDispatch::KeepAlive(e.bodyB, e.keepAlive);
            pendingExits.push_back(std::move(e));
        }
        RemovePair(p);
    }
}

std::vector<ContactEvent> PhysicsWorld::Impl::BuildEvents() {
    std::vector<ContactEvent> events = std::move(pendingExits);
    pendingExits.clear();
    const size_t firstStepEvent = events.size();
    for (auto& sp : stepPairs) {
        const uint64_t key = PairKey(sp.lo->id, sp.hi->id);
        PairState* state = sp.state;
        if (state && state->trigger != sp.trigger) {
            if (state->trigger) events.push_back(MakeEvent(ContactEvent::Type::TriggerExit, key, sp.lo, sp.hi));
            RemovePair(state);
            state = nullptr;
        }
        const bool wasIn = state != nullptr;
        const bool in =
            sp.trigger ? sp.minDistance < (wasIn ? kTriggerStay : 0.f) : (wasIn || sp.minDistance <= kCollisionBegin);
        if (in && !wasIn) {
            AddPair(sp);
            if (sp.trigger) {
                events.push_back(MakeEvent(ContactEvent::Type::TriggerEnter, key, sp.lo, sp.hi));
            } else {
                ContactEvent e = MakeEvent(ContactEvent::Type::CollisionEnter, key, sp.lo, sp.hi);
                e.contacts = std::move(sp.contacts);
                e.relativeVelocity = sp.relativeVelocity;
                e.impulse = sp.impulse;
                events.push_back(std::move(e));
            }
        } else if (in) {
            state->stamp = stamp;
            if (sp.trigger) events.push_back(MakeEvent(ContactEvent::Type::TriggerStay, key, sp.lo, sp.hi));
        } else if (wasIn) {
            if (sp.trigger) events.push_back(MakeEvent(ContactEvent::Type::TriggerExit, key, sp.lo, sp.hi));
            RemovePair(state);
        }
    }
    // Pairs no manifold showed this step have ended. Backwards: a removal moves the last pair,
    // already looked at, into the hole.
    // A pair of two resting objects is not tested (NearCallback) nor looked at: it lasts, silently
    // (no stay events), until one of them wakes or leaves.
    for (size_t i = activePairs.size(); i-- > 0;) {
        PairState* p = activePairs[i];
        if (p->stamp == stamp || (Resting(p->lo) && Resting(p->hi))) continue;
        if (p->trigger) events.push_back(MakeEvent(ContactEvent::Type::TriggerExit, p->key, p->lo, p->hi));
        RemovePair(p);
    }
    // (type, pair) is unique within a step, so the order is total.
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(firstStepEvent), events.end(),
              [](const ContactEvent& x, const ContactEvent& y) {
                  return x.type != y.type ? x.type < y.type : x.key < y.key;
              });
    return events;
}

void LimbWorld::saveKinematicState(btScalar timeStep) {
    static_cast<PhysicsWorld::Impl*>(getWorldUserInfo())->SaveKinematics(timeStep);
}

// As Bullet's own save of every kinematic body in the world that is not asleep (in no particular
// order: each body's save reads and writes that body alone), but an animated limb that has not
// moved since the last save is left as it is (see CatchUpMotion), and one that Sync has already
// noted (its `savedAt` is this save's number) too.
void PhysicsWorld::Impl::SaveKinematics(btScalar timeStep) {
    // Bullet's save of a body does nothing for no time.
    if (timeStep == 0) return;
    ++kinematicSaves.count;
    kinematicSaves.step = timeStep;
    for (PhysicsBodyRecord* b : keptKinematics) {
        btRigidBody* body = b->body.get();
        if (b->inWorld && body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
    }
    for (PhysicsBodyRecord* b : unsavedLimbs)
        if (b->unsaved) {
            b->unsaved = false;
            if (b->inWorld && b->holdsBounds) SaveMotion(b, timeStep, kinematicSaves.count);
        }
    unsavedLimbs.clear();
    // A joint's rows read its ends' velocities in every step.
    for (PhysicsJointRecord* j : projectOrder)
        for (PhysicsBodyRecord* end : {j->a, j->b})
            if (end && end->inWorld && end->holdsBounds) SettleMotion(end);
}

void LimbWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    // The test Bullet's own makes for its list.
    if (body->getCollisionShape() && !body->isStaticObject()) {
        moving_.push_back({body, (body->getUserIndex2() & kHeldBounds) != 0});
        movingChanged_ = true;
    }
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void LimbWorld::removeRigidBody(btRigidBody* body) {
    // Bullet's own removal, which moves the last body into the hole.
    auto it = std::find_if(moving_.begin(), moving_.end(), [body](const Moving& m) { return m.body == body; });
    if (it != moving_.end()) {
        *it = moving_.back();
        moving_.pop_back();
    }
    movingChanged_ = true;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

int LimbWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    // A limb's flag comes with its build, which takes it out of the world and back.
    if (movingChanged_) {
        movingChanged_ = false;
        m_nonStaticRigidBodies.resize(0);
        for (const Moving& m : moving_)
            if (!m.limb) m_nonStaticRigidBodies.push_back(m.body);
    }
    return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
}
