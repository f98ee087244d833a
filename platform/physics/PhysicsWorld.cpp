#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/PairTable.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Pose.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

// =============================================================================================
// Conversions and small helpers

namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

btTransform Bt(const Pose& pose) { return btTransform(Bt(pose.q), Bt(pose.p)); }
Pose Ours(const btTransform& t) { return {Ours(t.getOrigin()), Ours(t.getRotation())}; }

bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z())) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(t.getBasis()[r][c])) return false;
    return true;
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Clearing the flag is only safe after reading the pose (see Transform::hasChanged).
void Consume(Transform* t) {
    if (!t->hasChanged) return;
    (void)t->position();
    t->hasChanged = false;
}

// Drag as scene data gives it (the velocity times 1 / (1 + drag·dt) each step) as Bullet's
// damping, which keeps (1 - damping)^dt of the velocity.
float DampingFromDrag(float drag) {
    if (!(drag > 0) || !std::isfinite(drag)) return 0.f;
    const float dt = Time::kFixedDeltaTime;
    const float keep = 1.f / (1.f + drag * dt);
    return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
            // Bullet rounds a box's edges by its margin, taken from inside the box; a thin box
            // needs a thinner margin.
            box->setMargin(std::min(0.04f, 0.25f * s.SmallestExtent()));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule: {
            const float cylinder = 2.f * s.CapsuleHalfSegment();
            if (cylinder <= 0) return std::make_unique<btSphereShape>(s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
    }
    return nullptr;
}

// The pair rules' view of an object, packed into its second user index so that the test of
// every pair each step reads no record (the third holds its owner controller's id).
enum SideFlags : int {
    kHasShape = 1 << 0,
    kMoving = 1 << 1,
    kDynamic = 1 << 2,
    kTrigger = 1 << 3,
    kDetect = 1 << 4,
    kIsController = 1 << 5,
    kRidesBody = 1 << 6,
    kOneCollider = 1 << 7,  // bits 8..12 then hold its layer
};

// What each Bullet object stands for (its user index).
enum ObjectKind : int { kStaticObject = 1, kTriggerObject = 2, kBodyObject = 3, kControllerObject = 4 };

enum class Role : uint8_t { Out, Static, Trigger, Part, Controller };
enum class BodyOut : uint8_t { No, Mass, Pose, Fault };

// Contact thresholds (m). A trigger overlap begins below 0 and lasts while the shapes stay
// within kTriggerStay of each other; a solid contact begins within kCollisionBegin and lasts
// while Bullet keeps contact points for the pair. The margins keep resting contacts from
// flickering.
constexpr float kTriggerStay = 0.01f;
constexpr float kCollisionBegin = 0.005f;
// Rolling resistance of every body (Bullet's coefficient, m): round limbs of a ragdoll come to
// rest instead of rocking on flat ground for seconds.
constexpr float kRollingFriction = 0.05f;
// Contact points reported per collision.
constexpr size_t kMaxContacts = 8;

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

}  // namespace

struct PhysicsBodyRecord;
struct PhysicsJointRecord;
struct PhysicsColliderRecord;

// A contact pair in progress (a trigger overlap or a solid contact), known to both records.
struct PairState {
    uint64_t key = 0;
    PhysicsColliderRecord* lo = nullptr;  // the record with the lower id
    PhysicsColliderRecord* hi = nullptr;
    bool trigger = false;
    uint32_t stamp = 0;  // last step that saw it
    size_t slot = 0;     // in Impl::activePairs
};

// One side of a Bullet pair, as the pair rules see it; kept up to date on its record so that
// the per-pair test each step reads one small struct.
struct PairSide {
    PhysicsColliderRecord* col = nullptr;  // null for a compound or shapeless body
    PhysicsBodyRecord* body = nullptr;
    bool hasShape = true;
    bool moving = false;   // on a body or a controller
    bool dynamic = false;  // a dynamic body, or a trigger on one
    bool trigger = false;
    bool detect = true;
    uint32_t ownerController = 0;
    uint32_t controllerId = 0;
};

struct PhysicsColliderRecord {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // a component never changes object, so these are kept
    Transform* transform = nullptr;
    CharacterController* controller = nullptr;  // when the collider is one
    uint32_t id = 0;                            // joining order; fixes every iteration order
    size_t slot = 0;                            // index in Impl::colliders
    Role role = Role::Out;
    PhysicsBodyRecord* body = nullptr;  // Part, or a Trigger that rides on a body
    ColliderShape local;                // LocalShape for `scale`
    Vector3 scale;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static, Trigger, Controller
    bool objectInWorld = false;
    Pose frame;           // Part: the shape in the body transform's frame
    int childIndex = -1;  // Part of a compound body
    int layer = 0;
    uint32_t ownerController = 0;  // id of the nearest controller at or above it
    std::vector<Transform*> ancestry;
    std::vector<PairState*> pairs;  // contact pairs in progress
    bool dirty = false;
    bool warned = false;
    bool wokenStatic = false;
    PairSide side;  // of its own object
};

struct PhysicsBodyRecord {
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<PhysicsColliderRecord*> parts;     // solid colliders; compound child i is parts[i]
    std::vector<PhysicsColliderRecord*> triggers;  // trigger colliders that ride on the body
    std::vector<PhysicsJointRecord*> joints;       // joints with this body at either end
    Pose com;                                      // the Bullet body's frame in the transform's frame
    BodyOut out = BodyOut::No;
    bool inWorld = false;
    bool built = false;
    bool kinematic = false;
    bool dirty = false;
    bool warned = false;
    bool teleportPosition = false;
    bool teleportRotation = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    btVector3 preLinear{0, 0, 0};  // velocities at the start of the current sub-step
    btVector3 preAngular{0, 0, 0};
    uint32_t ownerController = 0;
    std::vector<Transform*> ancestry;
    bool warnedInput = false;
    PairSide side;
};

struct PhysicsJointRecord {
    CharacterJoint* joint = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    PhysicsBodyRecord* a = nullptr;  // the joint's own body
    PhysicsBodyRecord* b = nullptr;  // the connected body, null for the world
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool haveRest = false;
    Pose restInB;  // joint frame in the connected transform's frame (or the world)
    bool dirty = false;
    bool warned = false;
};

// =============================================================================================
// The world

struct PhysicsWorld::Impl {
    using Side = PairSide;
    enum class Rule : uint8_t { Reject, Solid, Trigger };

    struct OverlapFilter : btOverlapFilterCallback {
        // Two static things never need a pair; everything else is decided per step by the rules.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return !(IsStatic(static_cast<btCollisionObject*>(p0->m_clientObject)) &&
                     IsStatic(static_cast<btCollisionObject*>(p1->m_clientObject)));
        }
    };

    // A pair touched in the current step.
    struct StepPair {
        PhysicsColliderRecord* lo = nullptr;
        PhysicsColliderRecord* hi = nullptr;
        bool trigger = false;
        bool wasIn = false;
        PairState* state = nullptr;  // the pair in progress, when it was known before the step
        float minDistance = std::numeric_limits<float>::infinity();
        int captureSubStep = -1;
        std::vector<ContactPoint> contacts;  // seen from lo
        Vector3 relativeVelocity;
        Vector3 impulse;
    };

    explicit Impl(PhysicsWorld* o);
    ~Impl();

    // Registration bookkeeping
    void MarkDirty(PhysicsColliderRecord* r);
    void MarkDirty(PhysicsBodyRecord* r);
    void MarkDirty(PhysicsJointRecord* r);
    void MarkHierarchyDirty(GameObject* go);
    template <class R>
    static void Unlist(std::vector<R*>& list, R* r);
    uint32_t OwnerController(const GameObject* go) const;

    // Building
    void Flush();
    void ResolveCollider(PhysicsColliderRecord* r);
    void Detach(PhysicsColliderRecord* r);
    void AddObject(PhysicsColliderRecord* r, int kind);
    void WakeStatic(PhysicsColliderRecord* r);
    void SettleStatics();
    void TakeOut(PhysicsBodyRecord* b);
    void BuildBody(PhysicsBodyRecord* b);
    void ExcludeBody(PhysicsBodyRecord* b, BodyOut why, const std::string& message);
    void SetTriggersInWorld(PhysicsBodyRecord* b, bool in);
    void DestroyConstraint(PhysicsJointRecord* j);
    void BuildJoint(PhysicsJointRecord* j);
    Pose ColliderWorldFrame(const PhysicsColliderRecord* r) const;
    Pose PartFrame(const PhysicsColliderRecord* r, const PhysicsBodyRecord* b) const;
    void DeleteBody(PhysicsBodyRecord* b);

    // Stepping
    void ApplyMoves();
    void Sync();
    void CleanAllPairs();
    void CleanPairsOf(btCollisionObject* o);
    void AfterStep();
    void RebuildOrders();
    void SnapshotVelocities();
    void CollectContacts();
    void Collect(const btPersistentManifold* m, int first, int last, PhysicsColliderRecord* c0,
                 PhysicsColliderRecord* c1);
    std::vector<ContactEvent> BuildEvents();
    PairState* AddPair(const StepPair& sp);
    void RemovePair(PairState* p);
    void ClearStep();
    void EndPairs(PhysicsColliderRecord* r);
    ContactEvent MakeEvent(ContactEvent::Type type, uint64_t key, PhysicsColliderRecord* lo,
                           PhysicsColliderRecord* hi) const;

    // Pair rules and lookups
    static bool IsStatic(const btCollisionObject* o);
    // In the world and asleep (or static and unmoved).
    static bool Resting(const PhysicsColliderRecord* r);
    static const Side& SideOf(const btCollisionObject* o);
    static void RefreshSide(PhysicsColliderRecord* r);
    static void RefreshSide(PhysicsBodyRecord* b);
    static void PackSide(btCollisionObject* o, const Side& s);
    static Rule DecidePacked(const btCollisionObject* o0, const btCollisionObject* o1);
    static PhysicsColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static bool ChildShapesMayCollide(const btCollisionShape* s0, const btCollisionShape* s1);
    static void PreTick(btDynamicsWorld* w, btScalar);
    static void PostTick(btDynamicsWorld* w, btScalar);
    ColliderShape SimulatedShape(const PhysicsColliderRecord* r) const;
    bool ControllerMayTouch(const PhysicsColliderRecord* self, const PhysicsColliderRecord* other) const;
    bool ControllerMayTouchObject(const PhysicsColliderRecord* self, const btCollisionObject* o) const;

    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    OverlapFilter overlapFilter;

    uint32_t nextId = 1;
    std::vector<std::unique_ptr<PhysicsColliderRecord>> colliders;
    std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;
    std::vector<std::unique_ptr<PhysicsJointRecord>> joints;
    std::vector<PhysicsColliderRecord*> dirtyColliders;
    std::vector<PhysicsBodyRecord*> dirtyBodies;
    std::vector<PhysicsJointRecord*> dirtyJoints;
    std::vector<PhysicsColliderRecord*> wokenStatics;
    std::vector<PhysicsBodyRecord*> writeOrder;     // dynamic bodies, parents first
    std::vector<PhysicsJointRecord*> projectOrder;  // joints, parents first
    bool ordersDirty = true;
    uint64_t matrixRevision = 0;
    int subSteps = 1;
    Vector3 gravity{0.f, -9.81f, 0.f};

    std::vector<std::unique_ptr<PairState>> pairStore;  // pairs are pooled
    std::vector<PairState*> freePairs;
    std::vector<PairState*> activePairs;
    // A pair in progress as the per-contact lookup needs it, kept in the table itself.
    struct PairRef {
        PairState* state = nullptr;
        uint32_t stepStamp = 0;  // the step that last met it...
        uint32_t stepSlot = 0;   // ...and its index in stepPairs then
        bool trigger = false;
    };
    PairTable<PairRef> pairIndex;  // key -> pair in progress
    std::vector<StepPair> stepPairs;
    PairTable<uint32_t> stepIndex;  // key -> index in stepPairs
    std::vector<ContactEvent> pendingExits;
    uint32_t stamp = 0;
    int subStep = 0;
    bool stepping = false;
};

PhysicsWorld::Impl::Impl(PhysicsWorld* o) : owner(o) {
    dispatcher.setNearCallback(&Impl::NearCallback);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&overlapFilter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(Bt(gravity));
    world.setInternalTickCallback(&Impl::PreTick, this, true);
    world.setInternalTickCallback(&Impl::PostTick, this, false);
    // Per-collider layers inside compound bodies. The hooks are process-wide but keep no state.
    gCompoundChildShapePairCallback = &Impl::ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &Impl::ChildShapesMayCollide;
    matrixRevision = Physics::LayerMatrixRevision();
}

PhysicsWorld::Impl::~Impl() {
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

template <class R>
void PhysicsWorld::Impl::Unlist(std::vector<R*>& list, R* r) {
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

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

uint32_t PhysicsWorld::Impl::OwnerController(const GameObject* go) const {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (auto* cc = g->GetComponent<CharacterController>(); cc && cc->record_ && cc->world_ == owner)
            return cc->record_->id;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Building

void PhysicsWorld::Impl::Flush() {
    // Colliders can dirty bodies and bodies joints, never the other way, so this ends.
    while (!dirtyColliders.empty() || !dirtyBodies.empty() || !dirtyJoints.empty()) {
        auto cols = std::move(dirtyColliders);
        dirtyColliders.clear();
        for (auto* r : cols) r->dirty = false;
        for (auto* r : cols) ResolveCollider(r);
        auto bods = std::move(dirtyBodies);
        dirtyBodies.clear();
        for (auto* b : bods) b->dirty = false;
        for (auto* b : bods) BuildBody(b);
        auto js = std::move(dirtyJoints);
        dirtyJoints.clear();
        for (auto* j : js) j->dirty = false;
        for (auto* j : js) BuildJoint(j);
    }
    if (ordersDirty) RebuildOrders();
}

Pose PhysicsWorld::Impl::ColliderWorldFrame(const PhysicsColliderRecord* r) const {
    const Pose pose = WorldPose(r->transform);
    // A controller's capsule stays upright whatever the object's rotation.
    if (r->controller) return {pose.p + pose.q * r->local.position, Quaternion::identity()};
    return pose * Pose{r->local.position, r->local.rotation};
}

Pose PhysicsWorld::Impl::PartFrame(const PhysicsColliderRecord* r, const PhysicsBodyRecord* b) const {
    return PoseInAncestor(r->transform, b->transform) * Pose{r->local.position, r->local.rotation};
}

void PhysicsWorld::Impl::ResolveCollider(PhysicsColliderRecord* r) {
    Detach(r);
    Collider* c = r->collider;
    GameObject* go = c->gameObject();
    Transform* t = go->transform();
    r->layer = go->layer();
    r->ancestry = Ancestry(t);
    r->ownerController = r->controller ? r->id : OwnerController(go);
    PhysicsBodyRecord* body = nullptr;
    if (!r->controller)
        if (Rigidbody* rb = go->GetComponentInParent<Rigidbody>(); rb && rb->record_ && rb->world_ == owner)
            body = rb->record_;
    r->scale = t->lossyScale();
    r->local = c->LocalShape(r->scale);
    // A part of a body is placed relative to the body, whose own pose the body checks.
    const bool part = body && !c->isTrigger();
    const bool poseOk = part ? PartFrame(r, body).IsFinite() && r->scale.IsFinite()
                             : t->position().IsFinite() && t->rotation().IsFinite();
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
    r->shape->setUserPointer(r);
    if (r->controller) {
        r->role = Role::Controller;
        AddObject(r, kControllerObject);
    } else if (c->isTrigger()) {
        r->role = Role::Trigger;
        r->body = body;
        if (body) body->triggers.push_back(r);
        AddObject(r, kTriggerObject);
    } else if (body) {
        r->role = Role::Part;
        r->body = body;
        r->frame = PartFrame(r, body);
        body->parts.push_back(r);
        TakeOut(body);
    } else {
        r->role = Role::Static;
        AddObject(r, kStaticObject);
    }
}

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
    world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o->forceActivationState(activation);
    r->objectInWorld = true;
    if (activation == ISLAND_SLEEPING) WakeStatic(r);
}

// Pairs of two resting objects are not tested (see NearCallback), so a static collider that
// appears or moves is awake for the next step: it finds what it now touches, sleeping bodies
// included.
void PhysicsWorld::Impl::WakeStatic(PhysicsColliderRecord* r) {
    if (!r->object || r->wokenStatic) return;
    r->object->forceActivationState(ACTIVE_TAG);
    r->wokenStatic = true;
    wokenStatics.push_back(r);
}

void PhysicsWorld::Impl::SettleStatics() {
    for (auto* r : wokenStatics) {
        r->wokenStatic = false;
        if (r->object) r->object->forceActivationState(ISLAND_SLEEPING);
    }
    wokenStatics.clear();
}

void PhysicsWorld::Impl::Detach(PhysicsColliderRecord* r) {
    switch (r->role) {
        case Role::Static:
        case Role::Trigger:
        case Role::Controller:
            if (r->wokenStatic) {
                Unlist(wokenStatics, r);
                r->wokenStatic = false;
            }
            if (r->objectInWorld) world.removeCollisionObject(r->object.get());
            r->objectInWorld = false;
            r->object.reset();
            if (r->role == Role::Trigger && r->body) Unlist(r->body->triggers, r);
            break;
        case Role::Part:
            Unlist(r->body->parts, r);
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
    b->inWorld = false;
    b->body->setCollisionShape(&emptyShape);
    b->compound.reset();
    for (auto* p : b->parts) p->childIndex = -1;
    ordersDirty = true;
    MarkDirty(b);
}

void PhysicsWorld::Impl::SetTriggersInWorld(PhysicsBodyRecord* b, bool in) {
    for (auto* t : b->triggers) {
        if (!t->object || t->objectInWorld == in) continue;
        if (in) {
            t->object->setWorldTransform(Bt(ColliderWorldFrame(t)));
            world.addCollisionObject(t->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            t->object->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            world.removeCollisionObject(t->object.get());
        }
        t->objectInWorld = in;
    }
}

void PhysicsWorld::Impl::ExcludeBody(PhysicsBodyRecord* b, BodyOut why, const std::string& message) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->inWorld = false;
    b->out = why;
    SetTriggersInWorld(b, false);
    for (auto* j : b->joints) MarkDirty(j);
    ordersDirty = true;
    if (!b->warned) Log::Warning("Physics: the body of '" + b->rb->gameObject()->name + "' " + message);
    b->warned = true;
}

void PhysicsWorld::Impl::BuildBody(PhysicsBodyRecord* b) {
    Rigidbody* rb = b->rb;
    GameObject* go = rb->gameObject();
    Transform* t = go->transform();
    btRigidBody* body = b->body.get();
    if (b->inWorld) world.removeRigidBody(body);
    b->inWorld = false;
    ordersDirty = true;
    b->ancestry = Ancestry(t);
    b->ownerController = OwnerController(go);

    const bool kinematic = rb->isKinematic();
    const Pose pose = WorldPose(t);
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
            p->childIndex = static_cast<int>(i);
            b->compound->addChildShape(Bt(p->frame), p->shape.get());
            masses.push_back((mass > 0 ? mass : 1.f) * p->local.Volume() / totalVolume);
            smallest = std::min(smallest, p->local.SmallestExtent());
        }
        btTransform principal;
        btVector3 principalInertia;
        b->compound->calculatePrincipalAxisTransform(masses.data(), principal, principalInertia);
        if (!Finite(principal)) principal.setIdentity();
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < b->compound->getNumChildShapes(); ++i)
            b->compound->updateChildTransform(i, toPrincipal * b->compound->getChildTransform(i),
                                              i + 1 == b->compound->getNumChildShapes());
        b->com = Ours(principal);
        if (mass > 0) inertia = principalInertia;
        shape = b->compound.get();
    } else {
        b->com = {};
        if (mass > 0) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball 1 m across
    }

    body->setCollisionShape(shape);
    body->setUserPointer(b);
    body->setUserIndex(kBodyObject);
    const bool wasKinematic = b->kinematic;
    const bool firstBuild = !b->built;
    if (kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() &
                                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    body->updateInertiaTensor();
    body->setDamping(DampingFromDrag(rb->drag()), DampingFromDrag(rb->angularDrag()));
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->useGravity() && !kinematic ? Bt(gravity) : btVector3(0, 0, 0));
    const uint32_t frozen = rb->constraints();
    using namespace RigidbodyConstraints;
    body->setLinearFactor(btVector3((frozen & FreezePositionX) ? 0 : 1, (frozen & FreezePositionY) ? 0 : 1,
                                    (frozen & FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((frozen & FreezeRotationX) ? 0 : 1, (frozen & FreezeRotationY) ? 0 : 1,
                                     (frozen & FreezeRotationZ) ? 0 : 1));
    const bool ccd = !kinematic && rb->collisionDetectionMode() != CollisionDetectionMode::Discrete;
    body->setCcdMotionThreshold(ccd ? 0.5f * smallest : 0.f);
    body->setCcdSweptSphereRadius(ccd ? 0.5f * smallest : 0.f);
    // A kinematic body keeps its old pose as the start of its motion; a build is no motion.
    body->setCenterOfMassTransform(Bt(pose * b->com));
    body->setInterpolationWorldTransform(body->getWorldTransform());

    if (kinematic || (wasKinematic && !firstBuild)) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else if (firstBuild) {
        body->setLinearVelocity(Bt(rb->velocity_));
        body->setAngularVelocity(Bt(rb->angularVelocity_));
    }
    b->kinematic = kinematic;
    b->built = true;
    b->teleportPosition = b->teleportRotation = false;

    RefreshSide(b);
    world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0);
    b->inWorld = true;
    SetTriggersInWorld(b, true);
    for (auto* j : b->joints) MarkDirty(j);
}

void PhysicsWorld::Impl::DestroyConstraint(PhysicsJointRecord* j) {
    if (j->constraint) world.removeConstraint(j->constraint.get());
    j->constraint.reset();
    if (j->a) Unlist(j->a->joints, j);
    if (j->b) Unlist(j->b->joints, j);
    j->a = j->b = nullptr;
    ordersDirty = true;
}

namespace {
// Orthonormal joint frame: x along the twist axis, z along the swing axis made perpendicular.
Quaternion JointBasis(const Vector3& axis, const Vector3& swingAxis) {
    Vector3 x = axis.normalized();
    if (x == Vector3::zero()) x = Vector3::right();
    Vector3 z = (swingAxis - x * Vector3::Dot(swingAxis, x)).normalized();
    if (z == Vector3::zero()) {
        z = Vector3::Cross(x, Vector3::up()).normalized();
        if (z == Vector3::zero()) z = Vector3::Cross(x, Vector3::forward()).normalized();
    }
    const Vector3 y = Vector3::Cross(z, x);
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return Ours(q).normalized();
}

float Radians(float degrees, float lo, float hi) { return std::clamp(degrees, lo, hi) * 3.14159265f / 180.f; }
}  // namespace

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
    if (connected && !b) return;  // the connected body is not simulated (yet)
    if (!a->inWorld || (b && !b->inWorld)) return;

    const Transform* ta = own->transform();
    const Pose jointInA{Vector3::Scale(ta->lossyScale(), cj->anchor()), JointBasis(cj->axis(), cj->swingAxis())};
    const Pose jointWorld = WorldPose(ta) * jointInA;
    if (!j->haveRest) {
        j->restInB = b ? WorldPose(connected->transform()).Inverse() * jointWorld : jointWorld;
        j->haveRest = true;
    }
    // Bullet's twist limit is symmetric; turning A's frame by the middle of the range centres it.
    const float low = std::clamp(cj->lowTwistLimit().limit, -180.f, 180.f);
    const float high = std::clamp(cj->highTwistLimit().limit, low, 180.f);
    const float middle = 0.5f * (low + high);
    const Pose twistOffset{Vector3::zero(), Quaternion::AngleAxis(-middle, Vector3::right())};
    const Pose frameA = a->com.Inverse() * jointInA * twistOffset;
    const Pose frameB = b ? b->com.Inverse() * j->restInB : j->restInB;
    if (b)
        j->constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, Bt(frameA), Bt(frameB));
    else
        j->constraint = std::make_unique<btConeTwistConstraint>(*a->body, btTypedConstraint::getFixedBody(), Bt(frameA),
                                                                Bt(frameB));
    j->constraint->setLimit(Radians(cj->swing1Limit().limit, 0.f, 180.f), Radians(cj->swing2Limit().limit, 0.f, 180.f),
                            Radians(0.5f * (high - low), 0.f, 180.f));
    j->constraint->setEnabled(!(a->kinematic && (!b || b->kinematic)));
    world.addConstraint(j->constraint.get(), b && !cj->enableCollision());
    ordersDirty = true;
}

void PhysicsWorld::Impl::DeleteBody(PhysicsBodyRecord* b) {
    auto js = b->joints;
    for (auto* j : js) {
        DestroyConstraint(j);
        MarkDirty(j);
    }
    auto parts = b->parts;
    auto triggers = b->triggers;
    for (auto* p : parts) {
        Detach(p);
        MarkDirty(p);
    }
    for (auto* p : triggers) {
        Detach(p);
        MarkDirty(p);
    }
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->inWorld = false;
    if (b->dirty) Unlist(dirtyBodies, b);
    Unlist(writeOrder, b);
    b->rb->world_ = nullptr;
    b->rb->record_ = nullptr;
    const size_t slot = b->slot;
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    ordersDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& b : bodies) {
        if (!b->hasMovePosition && !b->hasMoveRotation) continue;
        Transform* t = b->rb->transform();
        if (b->hasMovePosition) t->SetPosition(b->movePosition);
        if (b->hasMoveRotation) t->SetRotation(b->moveRotation);
        b->hasMovePosition = b->hasMoveRotation = false;
    }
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

void PhysicsWorld::Impl::Sync() {
    if (matrixRevision != Physics::LayerMatrixRevision()) {
        matrixRevision = Physics::LayerMatrixRevision();
        CleanAllPairs();
    }
    // Bodies first: a collider on a moved kinematic body reads the same transform.
    for (auto& up : bodies) {
        PhysicsBodyRecord* b = up.get();
        Transform* t = b->transform;
        if (!t->hasChanged) continue;
        if (!b->inWorld) {
            if (b->out == BodyOut::Pose) MarkDirty(b);
            continue;
        }
        if (AncestryChanged(t, b->ancestry)) {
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
            body->setWorldTransform(target);
            // A teleport is no motion: nothing is pushed by it.
            if (b->teleportPosition || b->teleportRotation) {
                btTransform from = body->getInterpolationWorldTransform();
                if (b->teleportPosition) from.setOrigin(target.getOrigin());
                if (b->teleportRotation) from.setBasis(target.getBasis());
                body->setInterpolationWorldTransform(from);
            }
            world.updateSingleAabb(body);
        } else {
            const btTransform& now = body->getWorldTransform();
            const bool moved = (now.getOrigin() - target.getOrigin()).length2() > 1e-12f ||
                               !(now.getRotation() == target.getRotation());
            if (moved) {
                body->setCenterOfMassTransform(target);
                body->activate(true);
                world.updateSingleAabb(body);
            }
        }
        b->teleportPosition = b->teleportRotation = false;
    }
    for (auto& up : colliders) {
        PhysicsColliderRecord* r = up.get();
        GameObject* go = r->gameObject;
        Transform* t = r->transform;
        if (r->role == Role::Out) {
            if (t->hasChanged && r->warned) MarkDirty(r);
            continue;
        }
        if (go->layer() != r->layer) {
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
        if (AncestryChanged(t, r->ancestry) || t->lossyScale() != r->scale) {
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
                if (r->objectInWorld) world.updateSingleAabb(r->object.get());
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
    for (auto& b : bodies) Consume(b->transform);
    for (auto& r : colliders) Consume(r->transform);
    Flush();
}

void PhysicsWorld::Impl::RebuildOrders() {
    ordersDirty = false;
    writeOrder.clear();
    for (auto& b : bodies)
        if (b->inWorld && !b->kinematic) writeOrder.push_back(b.get());
    std::sort(writeOrder.begin(), writeOrder.end(), [](auto* x, auto* y) {
        return x->ancestry.size() != y->ancestry.size() ? x->ancestry.size() < y->ancestry.size() : x->id < y->id;
    });
    projectOrder.clear();
    for (auto& j : joints)
        if (j->constraint) projectOrder.push_back(j.get());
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
    ++self->subStep;
}

void PhysicsWorld::Impl::SnapshotVelocities() {
    for (auto& b : bodies) {
        if (!b->inWorld) continue;
        b->preLinear = b->body->getLinearVelocity();
        b->preAngular = b->body->getAngularVelocity();
    }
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
        if (!o0->isActive() && !o1->isActive()) continue;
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

// ---------------------------------------------------------------------------------------------
// Pair rules

bool PhysicsWorld::Impl::IsStatic(const btCollisionObject* o) { return !(o->getUserIndex2() & kMoving); }

bool PhysicsWorld::Impl::Resting(const PhysicsColliderRecord* r) {
    switch (r->role) {
        case Role::Part:
            return r->body->inWorld && !r->body->body->isActive();
        case Role::Static:
        case Role::Trigger:
        case Role::Controller:
            return r->objectInWorld && !r->object->isActive();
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
    o->setUserIndex2(f);
    o->setUserIndex3(static_cast<int>(s.ownerController));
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
// the other side is that same body).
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
    if ((a | b) & kDynamic) return Rule::Solid;
    return Rule::Reject;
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
    if (!o0->isActive() && !o1->isActive()) return;
    Rule rule = DecidePacked(o0, o1);
    if (rule != Rule::Reject && (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0))) rule = Rule::Reject;
    if (rule == Rule::Reject) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&w0, &w1, info, &result);
    } else {
        const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(o0, o1, info, &result);
        if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
    }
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

bool PhysicsWorld::Impl::ControllerMayTouch(const PhysicsColliderRecord* self,
                                            const PhysicsColliderRecord* other) const {
    if (!other || other == self) return false;
    if (other->role == Role::Out || other->role == Role::Trigger) return false;
    if (other->ownerController == self->id) return false;
    if (other->body && (!other->body->inWorld || !other->body->rb->detectCollisions())) return false;
    return Physics::LayersCollide(self->layer, other->layer);
}

bool PhysicsWorld::Impl::ControllerMayTouchObject(const PhysicsColliderRecord* self, const btCollisionObject* o) const {
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const PhysicsBodyRecord*>(o->getUserPointer());
        if (b->parts.empty() || !b->rb->detectCollisions() || b->ownerController == self->id) return false;
        return b->compound ? true : ControllerMayTouch(self, b->parts[0]);
    }
    return ControllerMayTouch(self, static_cast<const PhysicsColliderRecord*>(o->getUserPointer()));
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
    if (!(dt > 0) || m.stepping) return;
    m.stepping = true;
    m.ApplyMoves();
    m.Flush();
    m.Sync();
    ++m.stamp;
    m.ClearStep();
    m.subStep = 0;
    if (m.subSteps == 1)
        m.world.stepSimulation(dt, 0);
    else
        m.world.stepSimulation(dt, m.subSteps, dt / static_cast<float>(m.subSteps));
    m.AfterStep();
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
    bool closestOnly = false;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
    if (all.empty()) return false;
    if (hit) *hit = all.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    Impl& m = *impl_;
    m.Flush();
    std::vector<RaycastHit> out;
    const float length = direction.magnitude();
    if (!origin.IsFinite() || !direction.IsFinite() || !(length > 1e-6f) || !(maxDistance >= 0)) return out;
    const Vector3 dir = direction / length;
    const float reach = std::min(maxDistance, Physics::MaxRayDistance);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);

    auto colliderOk = [&](PhysicsColliderRecord* c) {
        if (!c || c->role == Role::Out) return false;
        if (c->layer < 0 || c->layer > 31 || !((layerMask >> c->layer) & 1u)) return false;
        if (c->role == Role::Trigger && !hitTriggers) return false;
        if (c->body && !c->body->rb->detectCollisions()) return false;
        // A ray that starts inside a collider does not hit it.
        return !m.SimulatedShape(c).Contains(origin);
    };
    RayCollector cb;
    cb.impl = &m;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.objectFilter = [&](const btCollisionObject* o) {
        const Impl::Side s = Impl::SideOf(o);
        if (!s.hasShape || !s.detect) return false;
        if (s.trigger && !hitTriggers) return false;
        return true;
    };
    cb.colliderFilter = colliderOk;
    m.world.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& x, const auto& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id < y.collider->id;
    });
    for (const auto& h : cb.hits) {
        RaycastHit r;
        r.distance = h.fraction * reach;
        r.point = origin + dir * r.distance;
        r.normal = Ours(h.normal).normalized();
        r.collider = h.collider->collider;
        r.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
        r.transform = r.rigidbody ? r.rigidbody->transform() : r.collider->transform();
        out.push_back(r);
    }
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
// Component side: colliders

void PhysicsWorld::AddCollider(Collider* c) {
    Impl& m = *impl_;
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
    m.colliders.push_back(std::move(r));
    // A controller makes the colliders and bodies below it its own.
    if (c->record_->controller) m.MarkHierarchyDirty(c->gameObject());
}

void PhysicsWorld::RemoveCollider(Collider* c, bool destroying) {
    Impl& m = *impl_;
    PhysicsColliderRecord* r = c->record_;
    if (!r || c->world_ != this) return;
    if (destroying) {
        // Nothing may refer to a collider being destroyed: its pairs end without exits.
        while (!r->pairs.empty()) m.RemovePair(r->pairs.back());
    } else {
        m.EndPairs(r);
    }
    m.Detach(r);
    if (r->dirty) Impl::Unlist(m.dirtyColliders, r);
    const bool wasController = r->controller != nullptr;
    c->world_ = nullptr;
    c->record_ = nullptr;
    const size_t slot = r->slot;
    if (slot + 1 != m.colliders.size()) {
        m.colliders[slot] = std::move(m.colliders.back());
        m.colliders[slot]->slot = slot;
    }
    m.colliders.pop_back();
    if (wasController && !destroying && c->gameObject() && !c->gameObject()->IsReleased())
        m.MarkHierarchyDirty(c->gameObject());
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (c->record_ && c->world_ == this) impl_->MarkDirty(c->record_);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) {
    impl_->Flush();
    const PhysicsColliderRecord* r = c->record_;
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
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &m.emptyShape);
    info.m_rollingFriction = kRollingFriction;
    b->body = std::make_unique<btRigidBody>(info);
    rb->world_ = this;
    rb->record_ = b.get();
    m.MarkDirty(b.get());
    m.bodies.push_back(std::move(b));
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
    b->teleportPosition |= position;
    b->teleportRotation |= rotation;
}

void PhysicsWorld::QueueBodyMove(Rigidbody* rb, const Vector3* position, const Quaternion* rotation) {
    PhysicsBodyRecord* b = rb->record_;
    if (!b || rb->world_ != this) return;
    if (position) {
        if (!position->IsFinite()) {
            Log::Warning("Physics: MovePosition of '" + rb->gameObject()->name + "' is not a number; ignored");
            return;
        }
        b->movePosition = *position;
        b->hasMovePosition = true;
    }
    if (rotation) {
        if (!rotation->IsFinite()) {
            Log::Warning("Physics: MoveRotation of '" + rb->gameObject()->name + "' is not a number; ignored");
            return;
        }
        b->moveRotation = rotation->normalized();
        b->hasMoveRotation = true;
    }
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb, bool angular) {
    impl_->Flush();
    const PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld) return angular ? rb->angularVelocity_ : rb->velocity_;
    return Ours(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, const Vector3& value, bool angular) {
    if (!value.IsFinite()) {
        Log::Warning("Physics: a velocity for '" + rb->gameObject()->name + "' is not a number; ignored");
        return;
    }
    impl_->Flush();
    (angular ? rb->angularVelocity_ : rb->velocity_) = value;
    PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld || b->kinematic) return;
    if (angular)
        b->body->setAngularVelocity(Bt(value));
    else
        b->body->setLinearVelocity(Bt(value));
    if (value != Vector3::zero()) b->body->activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody* rb, const Vector3& value, ForceMode mode, const Vector3* atPoint,
                                bool torque) {
    PhysicsBodyRecord* b = rb->record_;
    if (!b) return;
    if (!value.IsFinite() || (atPoint && !atPoint->IsFinite())) {
        if (!b->warnedInput)
            Log::Warning("Physics: a force on '" + rb->gameObject()->name + "' is not a number; ignored");
        b->warnedInput = true;
        return;
    }
    impl_->Flush();
    if (!b->inWorld || b->kinematic) return;
    btRigidBody* body = b->body.get();
    body->activate(true);
    const btVector3 v = Bt(value);
    if (torque) {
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
    const btScalar mass = body->getInvMass() > 0 ? 1.f / body->getInvMass() : 0.f;
    const btVector3 rel = atPoint ? Bt(*atPoint) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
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
    return b && b->inWorld && !b->kinematic && !b->body->isActive();
}

Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody* rb) {
    impl_->Flush();
    const PhysicsBodyRecord* b = rb->record_;
    if (!b || !b->inWorld) return rb->position();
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
    m.MarkDirty(r.get());
    m.joints.push_back(std::move(r));
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
    Impl& m = *impl_;
    PhysicsJointRecord* r = j->record_;
    if (!r || j->world_ != this) return;
    m.DestroyConstraint(r);
    if (r->dirty) Impl::Unlist(m.dirtyJoints, r);
    Impl::Unlist(m.projectOrder, r);
    j->world_ = nullptr;
    j->record_ = nullptr;
    const size_t slot = r->slot;
    if (slot + 1 != m.joints.size()) {
        m.joints[slot] = std::move(m.joints.back());
        m.joints[slot]->slot = slot;
    }
    m.joints.pop_back();
}

void PhysicsWorld::JointChanged(CharacterJoint* j, bool framesChanged) {
    PhysicsJointRecord* r = j->record_;
    if (!r || j->world_ != this) return;
    if (framesChanged) r->haveRest = false;
    impl_->MarkDirty(r);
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
    RayCollector cb;
    cb.impl = m;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.objectFilter = [&](const btCollisionObject* o) { return m->ControllerMayTouchObject(r, o); };
    cb.colliderFilter = [&](PhysicsColliderRecord* other) { return m->ControllerMayTouch(r, other); };
    impl_->world.rayTest(Bt(origin), Bt(origin + direction * distance), cb);
    if (cb.hits.empty()) return false;
    auto best = std::min_element(cb.hits.begin(), cb.hits.end(),
                                 [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    hit->distance = best->fraction * distance;
    hit->point = origin + direction * hit->distance;
    hit->normal = Ours(best->normal).normalized();
    hit->collider = best->collider->collider;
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
