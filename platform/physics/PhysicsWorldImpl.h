#pragma once

// The Bullet side of PhysicsWorld, shared by its source files (PhysicsWorld*.cpp) and by no
// one else: nothing outside platform/physics includes this header.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/GroundCells.h"
#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Pose.h"
#include "platform/physics/SwingTwistConstraint.h"
#include "platform/physics/UprightCapsule.h"

// =============================================================================================
// Conversions and small helpers

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform Bt(const Pose& pose) { return btTransform(Bt(pose.q), Bt(pose.p)); }
inline Pose Ours(const btTransform& t) { return {Ours(t.getOrigin()), Ours(t.getRotation())}; }

inline bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z())) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(t.getBasis()[r][c])) return false;
    return true;
}

inline bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Clearing the flag is only safe after reading the pose (see Transform::hasChanged).
inline void Consume(Transform* t) {
    if (!t->hasChanged) return;
    (void)t->position();
    t->hasChanged = false;
}

// Drag as scene data gives it (the velocity times 1 / (1 + drag·dt) each step) as Bullet's
// damping, which keeps (1 - damping)^dt of the velocity.
inline float DampingFromDrag(float drag) {
    if (!(drag > 0) || !std::isfinite(drag)) return 0.f;
    const float dt = Time::kFixedDeltaTime;
    const float keep = 1.f / (1.f + drag * dt);
    return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
}

inline std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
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
        case ColliderShape::Kind::Cylinder: {
            const float h = 0.5f * s.height;
            std::unique_ptr<btCylinderShape> shape;
            if (s.axis == 0)
                shape = std::make_unique<btCylinderShapeX>(btVector3(h, s.radius, s.radius));
            else if (s.axis == 2)
                shape = std::make_unique<btCylinderShapeZ>(btVector3(s.radius, s.radius, h));
            else
                shape = std::make_unique<btCylinderShape>(btVector3(s.radius, h, s.radius));
            // As for a box: the margin is taken from inside, so a thin disc needs a thin one.
            shape->setMargin(std::min(0.04f, 0.25f * s.SmallestExtent()));
            return shape;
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
    kHeldBounds = 1 << 13,  // an animated limb whose broadphase bounds the world keeps (HoldBounds)
    kInSkeleton = 1 << 14,  // a body joined to others (PhysicsBodyRecord::skeleton)
};

// The broadphase group of an object whose pairs the world makes (see OverlapFilter), beside
// Bullet's default one: the filter, called for every pair of bounds that meet each step, then
// reads the two proxies it is given and no object. Every mask is Bullet's AllFilter, so the
// groups filter nothing else.
constexpr int kPairsGroup = 1 << 15;
inline int ProxyGroup(const btCollisionObject* o) {
    return btBroadphaseProxy::DefaultFilter | ((o->getUserIndex2() & (kTrigger | kDynamic)) ? kPairsGroup : 0);
}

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

inline uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

struct PhysicsBodyRecord;
struct PhysicsJointRecord;

// Counts the world's saves of kinematic motion (LimbWorld::saveKinematicState) and holds the
// length of the last one.
struct KinematicSaves {
    uint64_t count = 0;
    btScalar step = 0;
};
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

// Both records begin with what Sync reads of every one of them each step, so that a crowd's
// thousands cost it as few cache lines as can be.
struct PhysicsColliderRecord {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // a component never changes object, so these are kept
    Transform* transform = nullptr;
    PhysicsBodyRecord* body = nullptr;  // Part, or a Trigger that rides on a body
    Role role = Role::Out;
    bool objectInWorld = false;
    bool dirty = false;
    bool warned = false;
    int layer = 0;
    uint64_t ancestrySeen = 0;          // the trees' revision at which `ancestry` was last found right
    Ref<Transform> ancestryRoot;        // the root of the tree `ancestry` ends in, when last found right...
    uint64_t ancestryRootRevision = 0;  // ...and that tree's revision then
    Vector3 scale;
    std::unique_ptr<btCollisionObject> object;  // Static, Trigger, Controller
    CharacterController* controller = nullptr;  // when the collider is one
    ColliderShape local;                        // LocalShape for `scale`
    Pose frame;                                 // Part: the shape in the body transform's frame
    uint32_t id = 0;                            // joining order; fixes every iteration order
    size_t slot = 0;                            // index in Impl::colliders
    std::unique_ptr<btCollisionShape> shape;
    int childIndex = -1;           // Part of a compound body
    uint32_t ownerController = 0;  // id of the nearest controller at or above it
    std::vector<Transform*> ancestry;
    std::vector<PairState*> pairs;  // contact pairs in progress
    bool wokenStatic = false;
    PairSide side;        // of its own object
    bool inGrid = false;  // a controller listed in Impl::capsuleGrid, under gridKey
    uint64_t gridKey = 0;
};

struct PhysicsBodyRecord {
    Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> body;
    BodyOut out = BodyOut::No;
    bool inWorld = false;
    bool kinematic = false;
    bool teleportPosition = false;
    bool teleportRotation = false;
    // An animated limb's bounds in the broadphase: its shape's grown by a slack, set again only
    // when the shape leaves them (see HoldBounds).
    bool holdsBounds = false;
    // Its motion over the last step, from which its velocity is worked out when asked for (see
    // LimbWorld). A save that finds it where the one before left it makes no note: `savedAt` then
    // lags behind the world's count, which stands for a motion of none (see CatchUpMotion).
    bool motionPending = false;
    bool unsaved = false;         // moved since that save, listed in Impl::unsavedLimbs
    uint64_t ancestrySeen = 0;    // the trees' revision at which `ancestry` was last found right
    Ref<Transform> ancestryRoot;  // as for a collider
    uint64_t ancestryRootRevision = 0;
    Pose com;  // the Bullet body's frame in the transform's frame
    btVector3 heldMin{0, 0, 0}, heldMax{0, 0, 0};
    uint64_t savedAt = 0;  // the save its motion notes are from
    btScalar motionStep = 0;
    btTransform motionFrom, motionTo;
    const KinematicSaves* saves = nullptr;  // its world's

    Rigidbody* rb = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<PhysicsColliderRecord*> parts;     // solid colliders; compound child i is parts[i]
    std::vector<PhysicsColliderRecord*> triggers;  // trigger colliders that ride on the body
    std::vector<PhysicsJointRecord*> joints;       // joints with this body at either end
    // The bodies joined to it through joints that keep their ends from colliding, itself
    // included, share this: the smallest id among them (0 when it is joined to no other body).
    // Two bodies of one skeleton near each other in it (NearInSkeleton) never collide.
    uint32_t skeleton = 0;
    PhysicsBodyRecord* skeletonParent = nullptr;  // the body its own joint hangs it from, in it
    uint32_t skeletonStamp = 0;                   // the walk that last reached it (RefreshSkeleton)
    bool built = false;
    bool dirty = false;
    bool warned = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool moveListed = false;  // listed in Impl::queuedMoves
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
    std::unique_ptr<SwingTwistConstraint> constraint;
    bool haveRest = false;
    Pose restInB;  // joint frame in the connected transform's frame (or the world)
    bool dirty = false;
    bool warned = false;
};

// =============================================================================================
// The world

// Bullet's world with two changes, both for a crowd's animated limbs (thousands, their touches
// few).
// - At the start of a step Bullet gives every kinematic body the velocity that takes it from its
//   last pose to its new one; for an animated limb that is only noted (see Impl::SaveKinematics),
//   and worked out (SettleMotion, with Bullet's own formula and figures) when a contact with a
//   body, a joint or the game needs it.
// - Bullet walks its list of moving bodies several times a step (gravity, forces, motion,
//   sleeping); an animated limb takes part in none of those walks (it is out of Bullet's own
//   simulation and has no forces), so during a step the list holds the other bodies only, in
//   Bullet's own order: `moving_` keeps the whole list as Bullet would.
struct LimbWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::addRigidBody;
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    int stepSimulation(btScalar timeStep, int maxSubSteps = 1,
                       btScalar fixedTimeStep = btScalar(1.) / btScalar(60.)) override;
    void saveKinematicState(btScalar timeStep) override;

private:
    struct Moving {
        btRigidBody* body;
        bool limb;  // an animated limb's, known when it joined
    };
    std::vector<Moving> moving_;
    bool movingChanged_ = false;
};

// The motion notes of an animated limb that the saves since its last note found unmoved.
inline void CatchUpMotion(PhysicsBodyRecord* b) {
    if (!b->holdsBounds || b->savedAt >= b->saves->count) return;
    const btTransform& at = b->body->getWorldTransform();
    b->motionFrom = at;
    b->motionTo = at;
    b->motionStep = b->saves->step;
    b->motionPending = true;
    b->savedAt = b->saves->count;
}

// Notes an animated limb's motion from its pose at the last save to the one it now has, as
// Bullet's own save would, under save number `at`.
inline void SaveMotion(PhysicsBodyRecord* b, btScalar step, uint64_t at) {
    btRigidBody* body = b->body.get();
    b->motionFrom = body->getInterpolationWorldTransform();
    b->motionTo = body->getWorldTransform();
    b->motionStep = step;
    b->motionPending = true;
    b->savedAt = at;
    b->unsaved = false;
    body->setInterpolationWorldTransform(b->motionTo);
}

// An animated limb's velocity for the last step, if not worked out yet.
inline void SettleMotion(PhysicsBodyRecord* b) {
    CatchUpMotion(b);
    if (!b->motionPending) return;
    b->motionPending = false;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(b->motionFrom, b->motionTo, b->motionStep, linear, angular);
    btRigidBody* body = b->body.get();
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    body->setInterpolationLinearVelocity(linear);
    body->setInterpolationAngularVelocity(angular);
}

struct PhysicsWorld::Impl {
    using Side = PairSide;
    enum class Rule : uint8_t { Reject, Solid, Trigger };

    struct OverlapFilter : btOverlapFilterCallback {
        // A pair needs a trigger or a dynamic body on one side (see DecidePacked); without one
        // (two static things, a kinematic bone by its neighbour) it is never made. Both flags
        // change only when an object is rebuilt, which takes it out of the world and back, so
        // its pairs are decided again then. Everything else is decided per step by the rules.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kPairsGroup) != 0;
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
    // Keeps an animated limb's broadphase bounds round its shape where it now is; `fresh` sets
    // them anew whatever they were.
    void HoldBounds(PhysicsBodyRecord* b, bool fresh = false);
    void ExcludeBody(PhysicsBodyRecord* b, BodyOut why, const std::string& message);
    void SetTriggersInWorld(PhysicsBodyRecord* b, bool in);
    void DestroyConstraint(PhysicsJointRecord* j);
    void BuildJoint(PhysicsJointRecord* j);
    // Finds the skeleton `b` belongs to again, after a joint at it was made or undone.
    void RefreshSkeleton(PhysicsBodyRecord* b);
    Pose ColliderWorldFrame(const PhysicsColliderRecord* r) const;
    Pose PartFrame(const PhysicsColliderRecord* r, const PhysicsBodyRecord* b) const;
    void DeleteBody(PhysicsBodyRecord* b);

    // Stepping
    void ApplyMoves();
    void ListMove(PhysicsBodyRecord* b);
    // `stepFollows`: the world steps right after, and its step brings the bounds of every object
    // this moved up to date (each one is awake), so this leaves them to it. `saveStep`, when not
    // 0: that step saves kinematic motion over `saveStep` first, so an animated limb moved here
    // has its motion noted at once, while its record is at hand.
    void Sync(bool stepFollows = false, btScalar saveStep = 0);
    // The world's save of kinematic motion (see LimbWorld).
    void SaveKinematics(btScalar timeStep);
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
    // Taking part in the step: awake, or an animated limb (which Bullet is told is out of its
    // simulation only so that its own bounds pass leaves it alone).
    static bool Awake(const btCollisionObject* o) { return o->isActive() || (o->getUserIndex2() & kHeldBounds) != 0; }
    // In the world and asleep (or static and unmoved).
    static bool Resting(const PhysicsColliderRecord* r);
    static const Side& SideOf(const btCollisionObject* o);
    static void RefreshSide(PhysicsColliderRecord* r);
    static void RefreshSide(PhysicsBodyRecord* b);
    static void PackSide(btCollisionObject* o, const Side& s);
    static Rule DecidePacked(const btCollisionObject* o0, const btCollisionObject* o1);
    // Two bodies of one skeleton joined directly, or both to a third, or through a third (each
    // hangs from its joint's connected body).
    static bool NearInSkeleton(const PhysicsBodyRecord* x, const PhysicsBodyRecord* y);
    static PhysicsColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static bool ChildShapesMayCollide(const btCollisionShape* s0, const btCollisionShape* s1);
    // Whether two objects' shapes, where they are now, are near enough for a contact.
    static bool ShapeBoundsMeet(const btCollisionObject* o0, const btCollisionObject* o1);
    // Whether a pair already tested, with no contact point, is certainly still out of contact
    // (see the source).
    static bool SurelyApart(btCollisionAlgorithm* algorithm, const btCollisionObject* o0, const btCollisionObject* o1);
    static void PreTick(btDynamicsWorld* w, btScalar);
    static void PostTick(btDynamicsWorld* w, btScalar);
    void HurrySleep();
    ColliderShape SimulatedShape(const PhysicsColliderRecord* r) const;
    static bool AnimatedLimb(const PhysicsBodyRecord* b);
    bool ControllerMayTouch(const PhysicsColliderRecord* self, const PhysicsColliderRecord* other) const;
    bool ControllerMayTouchObject(const PhysicsColliderRecord* self, const btCollisionObject* o) const;

    // Character controllers' queries go through no broadphase: a crowd's many limbs and
    // triggers would fill it. They look at the solid objects a controller can meet (static
    // colliders and bodies other than animated limbs) and at the other controllers' capsules,
    // both listed in joining order and listed anew after the world's objects change.
    void RefreshControllerScene();
    UprightCapsule CapsuleOf(const PhysicsColliderRecord* controller) const;
    // Rays on layers that nothing moving is on look at the still colliders alone (a crowd's
    // limbs and triggers fill the broadphase).
    void RefreshQueryStatics();
    // A world ray for `cb`, through the broadphase or, for a mask of still layers only, over the
    // still colliders.
    void RayTest(const btVector3& from, const btVector3& to, uint32_t layerMask,
                 btCollisionWorld::RayResultCallback& cb);
    // The world ray through the broadphase, as Bullet's, nearest candidates first.
    void RayTestNearFirst(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb);
    struct RayCandidate {
        btScalar enter;  // where the ray enters its bounds, as a fraction
        uint32_t order;  // as the broadphase found it
        btCollisionObject* object;
    };
    std::vector<RayCandidate> rayCandidates;
    // The still colliders' part of a world ray for `cb`, whose filter takes only colliders on
    // `layerMask`: the colliders without a body that the ray may meet, in joining order.
    void RayTestStill(const btVector3& from, const btVector3& to, uint32_t layerMask,
                      btCollisionWorld::RayResultCallback& cb);
    // Calls `f` in joining order with every listed solid that `keep` takes (asked once each, in no
    // particular order) of those whose bounds may meet the box [lo, hi] (and some beyond it).
    template <class Keep, class F>
    void ForEachSolidNear(const btVector3& lo, const btVector3& hi, Keep&& keep, F&& f);
    // Keeps a controller's cell in the grid of capsules right after its object moved.
    void PlaceInGrid(PhysicsColliderRecord* controller);
    // Calls `f` with every listed controller whose capsule may reach into the bounds [mn, mx]
    // (and with some beyond them).
    template <class F>
    void ForEachCapsuleNear(const btVector3& mn, const btVector3& mx, F&& f) const;

    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LimbWorld world{&dispatcher, &broadphase, &solver, &config};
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
    std::vector<PhysicsBodyRecord*> writeOrder;      // dynamic bodies, parents first
    std::vector<PhysicsBodyRecord*> keptKinematics;  // kinematic bodies other than animated limbs
    std::vector<PhysicsBodyRecord*> unsavedLimbs;    // animated limbs moved since the last save
    std::vector<PhysicsBodyRecord*> queuedMoves;     // bodies with a MovePosition or MoveRotation to apply
    KinematicSaves kinematicSaves;
    std::vector<PhysicsJointRecord*> projectOrder;  // joints, parents first
    bool ordersDirty = true;
    uint32_t skeletonWalk = 0;
    std::vector<PhysicsBodyRecord*> skeletonMembers;  // RefreshSkeleton's work list
    uint64_t matrixRevision = 0;
    uint64_t layersSeen = 0;                    // GameObject::LayerRevision when Sync last looked at the layers
    std::vector<Transform*> changedTransforms;  // Sync's, to be consumed at its end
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

    // Raised whenever a solid object (not a trigger) joins or leaves the Bullet world, or a static
    // collider moves.
    uint64_t sceneRevision = 1;
    uint64_t controllerSceneAt = 0;
    std::vector<btCollisionObject*> controllerSolids;
    std::vector<PhysicsColliderRecord*> controllerCapsules;
    // The listed controllers by the square of the ground they stand over, so that a crowd's
    // queries look at neighbours only.
    static constexpr float kGridCell = 2.f;  // m
    static int GridIndex(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f) / kGridCell)); }
    // Never 0 (the table's free mark): the indices are clamped far from the ends of their range.
    static uint64_t GridKey(int ix, int iz) {
        return (uint64_t(uint32_t(ix) ^ 0x80000000u) << 32) | (uint32_t(iz) ^ 0x80000000u);
    }
    // Every sweep looks up the squares round it, a crowd's thousands a step: a flat table.
    PairTable<std::vector<PhysicsColliderRecord*>> capsuleGrid;
    float widestCapsule = 0;  // the largest radius of the listed controllers, m
    // controllerSolids by the ground they cover: the static solids under their squares, the
    // bodies (which move) loose.
    GroundCells solidCells;

    // Raised whenever a collider without a body, trigger or not, joins or leaves the world.
    uint64_t queryRevision = 1;
    uint64_t queryStaticsAt[2] = {0, 0};               // sceneRevision and queryRevision when last listed
    std::vector<PhysicsColliderRecord*> queryStatics;  // colliders without a body, in joining order
    uint32_t movingLayers = 0;                         // bit per layer that a body's collider or a controller is on
    // queryStatics by the ground they cover: the static solids under their squares, the triggers
    // (which may move without a new listing) loose.
    GroundCells stillCells;
};

template <class Keep, class F>
void PhysicsWorld::Impl::ForEachSolidNear(const btVector3& lo, const btVector3& hi, Keep&& keep, F&& f) {
    const auto& near =
        solidCells.Near(lo.x(), lo.z(), hi.x(), hi.z(), [&](uint32_t i) { return keep(controllerSolids[i]); });
    for (uint32_t i : near) f(controllerSolids[i]);
}

template <class F>
void PhysicsWorld::Impl::ForEachCapsuleNear(const btVector3& mn, const btVector3& mx, F&& f) const {
    const float grow = widestCapsule;
    const int x0 = GridIndex(mn.x() - grow), x1 = GridIndex(mx.x() + grow);
    const int z0 = GridIndex(mn.z() - grow), z1 = GridIndex(mx.z() + grow);
    for (int ix = x0; ix <= x1; ++ix)
        for (int iz = z0; iz <= z1; ++iz) {
            const std::vector<PhysicsColliderRecord*>* cell = capsuleGrid.Find(GridKey(ix, iz));
            if (!cell) continue;
            for (PhysicsColliderRecord* r : *cell) f(r);
        }
}

template <class R>
void PhysicsWorld::Impl::Unlist(std::vector<R*>& list, R* r) {
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

// The ray callback of the world's queries and of the controllers' rays: it keeps only the
// nearest hit that `Accept` takes, among the objects that `Objects` lets through the broad
// phase; of hits at the same distance, the one that `Better` prefers. Once it has one,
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
