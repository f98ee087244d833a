// The cost of the engine's physics layer over the library it wraps: 60 ragdolls (11 bodies and
// 10 joints each) dropped onto a floor among 200 trigger volumes, 500 steps, once through the
// engine (components, transform sync, write-back, contact callbacks) and once as bare Bullet
// stepping the same bodies with the same settings. Also the cost of 60 walking characters.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Scene helpers fill whichever Engine is alive with a floor, ragdolls and trigger boxes, and the
// timing functions then step that scene. TimeLayer steps it with RunFrame. TimeBare builds the
// same scene but uses its components only as a description, which BareWorld copies into its own
// Bullet objects and then steps alone. Both return the thread CPU seconds of the stepping loop,
// and the benchmarks report those as manual time, so building and teardown stay out of the
// figures. An Engine must exist before any helper runs, and BuildScene must finish before a
// BareWorld is constructed, because its constructor reads the loaded objects once.
constexpr int kRagdolls = 60;
constexpr int kTriggers = 200;
constexpr int kSteps = 500;

// Counts what the engine delivers, so that the callbacks are really made.
class Counter : public Behaviour {
    RINGFALL_COMPONENT(Counter)
public:
    // Shared by all triggers and never reset, so it runs on from one timed run to the next.
    static inline long calls = 0;
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
};

std::string Name(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// The box is 1 high and centred at -0.5, so its top face lies at y = 0, the level the other
// placements count from.
void Floor() { Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

void Body(GameObject* go) { go->AddComponent<Rigidbody>(); }

// A humanoid of 11 bones, each a child of the bone it hangs from (the pelvis is the root),
// joined to it by a character joint. Sizes: a box's size, a sphere's radius in x, a capsule's
// radius, height and direction.
struct Bone {
    const char* name;
    // Index into kBones, or -1 for the root. A parent must stand earlier in the table than its
    // children, since Ragdoll looks it up among the bones already made.
    int parent;
    // Offset from the parent bone's origin; unused for the root, which is placed from the
    // arguments of Ragdoll.
    Vector3 local;
    float mass;
    enum Kind { kBox, kSphere, kCapsule } kind;
    // The center shifts the collider off the bone's origin so that the limb extends from its
    // joint. UpperArmL is 0.3 long and centred at x = -0.15, so it spans 0 to -0.3, just where
    // LowerArmL begins.
    Vector3 size, center;
};
constexpr Bone kBones[] = {
    {"Pelvis", -1, {0, 0, 0}, 3.f, Bone::kBox, {0.36f, 0.22f, 0.2f}, {}},
    {"Chest", 0, {0, 0.15f, 0}, 3.f, Bone::kBox, {0.38f, 0.34f, 0.2f}, {0, 0.2f, 0}},
    {"Head", 1, {0, 0.4f, 0}, 1.f, Bone::kSphere, {0.13f, 0, 0}, {0, 0.13f, 0}},
    {"UpperArmL", 1, {-0.22f, 0.34f, 0}, 1.f, Bone::kCapsule, {0.06f, 0.3f, 0}, {-0.15f, 0, 0}},
    {"LowerArmL", 3, {-0.3f, 0, 0}, 1.f, Bone::kCapsule, {0.05f, 0.28f, 0}, {-0.14f, 0, 0}},
    {"UpperLegL", 0, {-0.1f, -0.1f, 0}, 1.5f, Bone::kCapsule, {0.08f, 0.42f, 1}, {0, -0.21f, 0}},
    {"LowerLegL", 5, {0, -0.42f, 0}, 1.5f, Bone::kCapsule, {0.07f, 0.42f, 1}, {0, -0.21f, 0}},
    {"UpperArmR", 1, {0.22f, 0.34f, 0}, 1.f, Bone::kCapsule, {0.06f, 0.3f, 0}, {0.15f, 0, 0}},
    {"LowerArmR", 7, {0.3f, 0, 0}, 1.f, Bone::kCapsule, {0.05f, 0.28f, 0}, {0.14f, 0, 0}},
    {"UpperLegR", 0, {0.1f, -0.1f, 0}, 1.5f, Bone::kCapsule, {0.08f, 0.42f, 1}, {0, -0.21f, 0}},
    {"LowerLegR", 9, {0, -0.42f, 0}, 1.5f, Bone::kCapsule, {0.07f, 0.42f, 1}, {0, -0.21f, 0}},
};

// The pelvis stands `height` above `origin`; returns it.
GameObject* Ragdoll(const std::string& name, const Vector3& origin, float height) {
    // Runs parallel to kBones, so a bone's parent index is also its index here.
    std::vector<GameObject*> made;
    for (const Bone& b : kBones) {
        Transform* parent = b.parent < 0 ? nullptr : made[static_cast<size_t>(b.parent)]->transform();
        GameObject* go = GameObject::Create(name + "/" + b.name, parent);
        if (parent)
            go->transform()->SetLocalPosition(b.local);
        else
            go->transform()->SetPosition(origin + Vector3{0, height, 0});
        if (b.kind == Bone::kBox) {
            auto* c = go->AddComponent<BoxCollider>();
            c->SetSize(b.size);
            c->SetCenter(b.center);
        } else if (b.kind == Bone::kSphere) {
            auto* c = go->AddComponent<SphereCollider>();
            c->SetRadius(b.size.x);
            c->SetCenter(b.center);
        } else {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(b.size.x);
            c->SetHeight(b.size.y);
            // The direction travels as a float in size.z: 0 lays the arms along x, 1 stands the
            // legs along y.
            c->SetDirection(static_cast<int>(b.size.z));
            c->SetCenter(b.center);
        }
        go->AddComponent<Rigidbody>()->SetMass(b.mass);
        if (parent) {
            auto* j = go->AddComponent<CharacterJoint>();
            // The parent's Rigidbody is there to be found because the parent went through this
            // loop body in an earlier turn.
            j->SetConnectedBody(parent->gameObject()->GetComponent<Rigidbody>());
            j->SetLowTwistLimit({-30.f});
            j->SetHighTwistLimit({30.f});
            j->SetSwing1Limit({50.f});
            j->SetSwing2Limit({30.f});
            j->SetEnableProjection(true);
        }
        made.push_back(go);
    }
    return made.front();
}

void BuildScene() {
    Floor();
    for (int i = 0; i < kRagdolls; ++i) {
        // Ten to a row, 2.5 apart, with seven different drop heights so that they don't all land
        // at once. Number 23 gets x = 3 * 2.5 - 11 = -3.5, z = 2 * 2.5 - 6 = -1 and height 1.5 +
        // 0.2 = 1.7.
        const float x = static_cast<float>(i % 10) * 2.5f - 11.f, z = static_cast<float>(i / 10) * 2.5f - 6.f;
        GameObject* root = Ragdoll(Name("R", i), {x, 0, z}, 1.5f + 0.1f * static_cast<float>(i % 7));
        // Turning the pelvis after the bones are attached swings the whole ragdoll as one piece,
        // so the joints start unstrained at varied angles.
        root->transform()->SetRotation(
            Quaternion::Euler(static_cast<float>(i * 37 % 90), static_cast<float>(i * 53), 0));
    }
    for (int i = 0; i < kTriggers; ++i) {
        // Twenty to a row and ten rows, covering about the same area as the ragdolls. With a
        // height of 0.6 and a centre at 0.3, each box stands on the floor.
        const float x = static_cast<float>(i % 20) * 1.3f - 12.5f, z = static_cast<float>(i / 20) * 1.5f - 7.f;
        GameObject* t = Box(Name("T", i), {x, 0.3f, z}, {0.6f, 0.6f, 0.6f});
        t->GetComponent<BoxCollider>()->SetIsTrigger(true);
        t->AddComponent<Counter>();
    }
}

// ---------------------------------------------------------------------------------------------
// The same scene as bare Bullet, read from the engine's components.

float Damping(float drag) {
    if (drag <= 0) return 0;
    // The share of speed kept over one 0.02 s step under drag. Bullet instead scales velocity by
    // (1 - damping) to the power of the step time, so the share is raised to 1 / 0.02 = 50 to
    // cancel that power. Drag 1 keeps 1 / 1.02 = 0.980 a step, and 0.980 to the 50th is about
    // 0.37, giving a damping of about 0.63. The result only matches for steps of 0.02 s.
    const float keep = 1.f / (1.f + drag * 0.02f);
    return 1.f - std::pow(keep, 1.f / 0.02f);
}

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Member order matters: the world is built from the four members before it, and the owning vectors
// come last, so they are destroyed before the world.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;

    // The world holds plain pointers to what the vectors own, so everything is taken out of it
    // before they free it. Constraints go first, because removing one also touches the two bodies
    // it links.
    ~BareWorld() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // The returned pointer is borrowed; the shape lives in `shapes` as long as the BareWorld,
    // since bodies only refer to it.
    btCollisionShape* Shape(const ColliderShape& s) {
        std::unique_ptr<btCollisionShape> shape;
        if (s.kind == ColliderShape::Kind::Box) {
            auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
            // The margin is at most 0.04 and at most a quarter of the smallest half extent, so
            // thin boxes get a smaller one. The pelvis has a smallest half extent of 0.1 and gets
            // 0.025; a trigger with 0.3 would allow 0.075 and stays at 0.04.
            box->setMargin(
                std::min({0.04f, 0.25f * s.halfExtents.x, 0.25f * s.halfExtents.y, 0.25f * s.halfExtents.z}));
            shape = std::move(box);
        } else if (s.kind == ColliderShape::Kind::Sphere) {
            shape = std::make_unique<btSphereShape>(s.radius);
        } else {
            // Bullet's capsules take the distance between the centres of the two caps, not the
            // full height. A capsule 0.3 high with radius 0.06 has 0.18 between them.
            const float cylinder = 2.f * s.CapsuleHalfSegment();
            if (s.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            else if (s.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    explicit BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // As the engine does: static objects' boxes are refreshed when they move, not every step.
        world.setForceUpdateAllAabbs(false);
        // Filled by the first pass and read by the second: a joint needs both of its bodies, so
        // all bodies are made before any joint.
        std::unordered_map<const Rigidbody*, btRigidBody*> bodies;
        GameObject::ForEachLoadedObject(false, [&](GameObject* go) {
            Collider* c = go->GetComponent<Collider>();
            if (!c) return false;
            const ColliderShape s = c->WorldShape();
            btCollisionShape* shape = Shape(s);
            const btTransform pose(Bt(s.rotation), Bt(s.position));
            if (Rigidbody* rb = go->GetComponent<Rigidbody>()) {
                btVector3 inertia;
                shape->calculateLocalInertia(rb->mass(), inertia);
                // With no motion state, Bullet takes the start pose from the info and writes no
                // poses back, so the bare run carries no transform sync.
                btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, shape, inertia);
                info.m_startWorldTransform = pose;
                info.m_rollingFriction = 0.05f;
                info.m_linearDamping = Damping(rb->drag());
                info.m_angularDamping = Damping(rb->angularDrag());
                auto body = std::make_unique<btRigidBody>(info);
                world.addRigidBody(body.get());
                bodies[rb] = body.get();
                objects.push_back(std::move(body));
            } else {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(shape);
                o->setWorldTransform(pose);
                // Overlaps with a trigger are still detected, but the solver doesn't push bodies
                // out of it.
                if (c->isTrigger()) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // The mask leaves out the static group, so the floor and the triggers never form
                // pairs among themselves, only with the bodies.
                world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                // Together with setForceUpdateAllAabbs(false), this is what skips their boxes:
                // Bullet then refreshes only active objects.
                o->forceActivationState(ISLAND_SLEEPING);  // as Bullet does for static bodies
                objects.push_back(std::move(o));
            }
            return false;
        });
        // Joints with the engine's frames: at the anchor, x along the twist axis, twist centred.
        GameObject::ForEachLoadedObject(false, [&](GameObject* go) {
            auto* j = go->GetComponent<CharacterJoint>();
            if (!j) return false;
            // Both lookups rely on the first pass having registered the body, which takes a
            // Collider and a Rigidbody on each end of the joint.
            btRigidBody* a = bodies[go->GetComponent<Rigidbody>()];
            btRigidBody* b = bodies[j->connectedBody()];
            const Vector3 x = j->axis().normalized();
            // Removing the part of the swing axis that lies along x leaves z perpendicular to it,
            // and the cross product completes a right-handed frame. The two axes must not be
            // parallel, or z would have no direction.
            const Vector3 z = (j->swingAxis() - x * Vector3::Dot(j->swingAxis(), x)).normalized();
            const Vector3 y = Vector3::Cross(z, x);
            btQuaternion basis;
            // The constructor takes rows, so x, y and z are laid out as columns: the rotation then
            // carries the joint's own axes onto them.
            btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z).getRotation(basis);
            const btTransform jointWorld(Bt(go->transform()->rotation()) * basis,
                                         Bt(go->transform()->TransformPoint(j->anchor())));
            // Bullet's twist limit is symmetric about zero, so an uneven range is split into a
            // middle and a half range: -20 to 40 becomes 10 and 30. The ragdolls' -30 to 30 has
            // its middle at 0, which leaves frame A unturned.
            const float middle = 0.5f * (j->lowTwistLimit().limit + j->highTwistLimit().limit) * Mathf::Deg2Rad;
            // Bullet wants each frame relative to its body's centre of mass. That is the
            // collider's centre here, not the bone's origin, so the world frame is brought in
            // through the body's pose.
            btTransform frameA = a->getCenterOfMassTransform().inverse() * jointWorld;
            frameA.setRotation(frameA.getRotation() * btQuaternion(btVector3(1, 0, 0), -middle));
            const btTransform frameB = b->getCenterOfMassTransform().inverse() * jointWorld;
            auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
            // The first span is the swing about the frame's z, which is why the swing axis was put
            // there. The ragdolls get 50 and 30 degrees, and 30 of twist to each side.
            cone->setLimit(j->swing1Limit().limit * Mathf::Deg2Rad, j->swing2Limit().limit * Mathf::Deg2Rad,
                           0.5f * (j->highTwistLimit().limit - j->lowTwistLimit().limit) * Mathf::Deg2Rad);
            // True turns off collisions between the two linked bodies, whose shapes meet or
            // overlap at the joint.
            world.addConstraint(cone.get(), true);
            constraints.push_back(std::move(cone));
            return false;
        });
    }
};

// CPU time of this thread: other processes on the machine do not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double TimeLayer() {
    Engine engine;
    BuildScene();
    engine.RunFrame(0.f);  // Awake/OnEnable done; the first step builds the Bullet side
    const double start = ThreadSeconds();
    // 500 steps of 0.02 s simulate 10 seconds, the same span as in TimeBare.
    for (int i = 0; i < kSteps; ++i) engine.RunFrame(0.02f);
    return ThreadSeconds() - start;
}

double TimeBare() {
    // This engine never runs a frame; it only holds the components that BareWorld reads.
    Engine engine;
    BuildScene();
    BareWorld bare;
    const double start = ThreadSeconds();
    // With 0 substeps allowed, Bullet makes exactly one step of the given length, without
    // accumulating or interpolating time.
    for (int i = 0; i < kSteps; ++i) bare.world.stepSimulation(0.02f, 0);
    return ThreadSeconds() - start;
}

void BM_PhysicsLayer(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(TimeLayer());
    // The total over all iterations so far, not the count of one run.
    state.counters["callbacks"] = static_cast<double>(Counter::calls);
}

void BM_BareBullet(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(TimeBare());
}

// Both in the same iteration, so that the machine's state hits both alike; `ratio` is the
// median over the iterations of layer / bare.
void BM_LayerOverBare(benchmark::State& state) {
    double layer = 0, bare = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double l = TimeLayer();
        const double b = TimeBare();
        layer += l;
        bare += b;
        ratios.push_back(l / b);
        state.SetIterationTime(l + b);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["layer_ms"] = 1000.0 * layer / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000.0 * bare / static_cast<double>(state.iterations());
    // With the 7 registered iterations this is element 3, the middle one, so a single disturbed
    // run doesn't shift the ratio.
    state.counters["ratio"] = ratios[ratios.size() / 2];
}

// What the game's walkers cost: 60 character controllers, each moved twice a step (its own
// gravity, then its walk) among 200 triggers and some crates, for 500 steps.
void BM_CharacterControllers(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        Floor();
        std::vector<CharacterController*> walkers;
        for (int i = 0; i < kRagdolls; ++i) {
            GameObject* go = GameObject::Create(Name("W", i));
            go->transform()->SetPosition(
                {static_cast<float>(i % 10) * 2.5f - 11.f, 0, static_cast<float>(i / 10) * 2.5f - 6.f});
            auto* cc = go->AddComponent<CharacterController>();
            cc->SetCenter({0, 1, 0});
            walkers.push_back(cc);
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* t =
                Box(Name("T", i),
                    {static_cast<float>(i % 20) * 1.3f - 12.5f, 0.3f, static_cast<float>(i / 20) * 1.5f - 7.f},
                    {0.6f, 0.6f, 0.6f});
            t->GetComponent<BoxCollider>()->SetIsTrigger(true);
        }
        // Six to a row and five rows, 1 unit cubes resting on the floor. They have rigidbodies, so
        // walkers meet movable obstacles as well as triggers.
        for (int i = 0; i < 30; ++i)
            Body(Box(Name("C", i),
                     {static_cast<float>(i % 6) * 4.f - 10.f, 0.5f, static_cast<float>(i / 6) * 3.f - 6.f}, {1, 1, 1}));
        // A zero-length frame lets the components start up before the clock does.
        engine.RunFrame(0.f);
        std::vector<float> fall(walkers.size(), 0.f);
        const double start = ThreadSeconds();
        for (int step = 0; step < kSteps; ++step) {
            for (size_t i = 0; i < walkers.size(); ++i) {
                // The fall speed grows by 1 for each step off the ground and keeps its value on
                // landing, so a grounded walker is still pressed down. At -5 the move is -5 * 0.2
                // * 0.02 = -0.02.
                if (!walkers[i]->isGrounded()) fall[i] -= 1.f;
                walkers[i]->Move({0, fall[i] * 0.2f * 0.02f, 0});
                // The heading turns 0.01 radians a step at 0.04 units a step, so an unhindered
                // walker follows a circle of radius 4. Adding i sends the walkers off in different
                // directions.
                const float a = 0.01f * static_cast<float>(step) + static_cast<float>(i);
                walkers[i]->Move(Vector3{std::sin(a), 0, std::cos(a)} * 0.04f);
            }
            engine.RunFrame(0.02f);
        }
        state.SetIterationTime(ThreadSeconds() - start);
    }
}

// Manual time is needed for SetIterationTime to count. The iteration number is fixed because each
// iteration is already a full 500-step run.
BENCHMARK(BM_CharacterControllers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhysicsLayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayerOverBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
