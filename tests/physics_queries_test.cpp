/*
 * Checks the answers of the physics queries: raycasts, sphere overlaps, closest points and
 * collider bounds. Each test builds a small scene in the fixture's engine, steps or syncs it where
 * bodies or moved transforms matter, and compares the answers with distances worked out by hand or
 * with a second query that must agree. Raycast is held against RaycastAll, whose first entry it
 * has to return, and rays over still layers are held against the same rays with a moving body's
 * layer added to the mask. Global query settings are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestScene.h"

using namespace physics_test;

namespace {

// The googletest framework makes a new fixture, and with it a new engine, for each test. The layer
// collisions and the trigger switch are static settings of Physics that would outlast the engine,
// so they are reset here for the next test.
class PhysicsQueries : public ::testing::Test {
protected:
    void TearDown() override {
        Physics::ResetLayerCollisions();
        Physics::SetQueriesHitTriggers(true);
    }
    Engine engine;
};

// Keeps the order of the query's answer, so comparing the names with a list checks the order as
// well as the contents.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
}

// One ray along z at height 1 passes three boxes in a row: Hidden at 1.5 - 0.1 = 1.4, Zone at 3 -
// 0.5 = 2.5 and Wall at 5 - 0.5 = 4.5. Length, mask and trigger mode decide which of them is the
// nearest that counts. No step is run first, so new colliders have to be visible to queries at
// once.
TEST_F(PhysicsQueries, RaycastRespectsLengthLayersAndTriggers) {
    Floor();
    GameObject* wall = Box("Wall", {0, 1, 5}, {4, 2, 1});
    wall->SetLayer(8);
    GameObject* zone = Box("Zone", {0, 1, 3}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* hidden = Box("Hidden", {0, 1, 1.5f}, {1, 1, 0.2f});
    hidden->SetLayer(2);  // ignored by the default mask
    struct Case {
        const char* name;
        float length;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // nullptr = no hit
        float distance;
    };
    const uint32_t all = Physics::AllLayers;
    const Case cases[] = {
        {"triggers count by default", 10, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Zone",
         2.5f},
        {"triggers ignored", 10, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Wall", 4.5f},
        {"too short", 4.4f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, nullptr, 0},
        {"just long enough", 4.6f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Wall", 4.5f},
        {"wall's layer masked out", 10, Physics::DefaultRaycastLayers & ~(1u << 8), QueryTriggerInteraction::Ignore,
         nullptr, 0},
        {"only the wall's layer", 10, 1u << 8, QueryTriggerInteraction::Collide, "Wall", 4.5f},
        {"every layer", 10, all, QueryTriggerInteraction::Collide, "Hidden", 1.4f},
    };
    // The ray starts at z = 0, so the z of the hit point equals the distance, and the normal
    // points back at the ray. None of these boxes has a rigidbody, so the hit's transform is the
    // collider's own.
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, c.length, c.mask, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr) << c.name;
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.expect) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.name;
        EXPECT_EQ(hit.transform, hit.collider->transform()) << c.name;
    }
    // With no trigger mode given, the call follows the global switch: Zone at 2.5 is skipped and
    // Wall answers. TearDown turns the switch back on.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
    // An unnormalised direction, and a ray pointing nowhere.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 7}, hit, 10.f));
    // The distance is in world units whatever the direction's length: 4.5 here, not 4.5 / 7.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::zero(), hit, 10.f));
}

// The first ray starts at the centre of Around, which reaches from -1 to 1, so it reports Beyond
// and not the box it leaves. Started from z = -5, outside both, the ray meets Around after 4 and
// Beyond after 3.5 + 5 = 8.5, and RaycastAll lists the nearer one first.
TEST_F(PhysicsQueries, RayStartingInsideAColliderPassesThroughIt) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    Box("Beyond", {0, 0, 4}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_EQ(hit.collider->name(), "Beyond");
    const auto all = Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, 20.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Around");
    EXPECT_NEAR(all[0].distance, 4.f, 1e-3f);
    EXPECT_EQ(all[1].collider->name(), "Beyond");
    EXPECT_NEAR(all[1].distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsQueries, RaycastGivesWhatRaycastAllListsFirst) {
    // Two boxes whose near faces lie in one plane: the first to join wins the tie, whichever
    // side the ray comes from; a third, nearer one that the ray starts inside is passed by.
    Box("First", {0, 0, 5}, {2, 2, 1});
    Box("Second", {0, 0, 5}, {2, 2, 1});
    Box("Start", {0, 0, 0}, {1, 1, 1});
    Box("Near", {0, 0, 2}, {0.5f, 0.5f, 0.5f});
    Step(engine, 1);
    // The ray from the origin starts inside Start and meets Near at 2 - 0.25 = 1.75. Shifted to x
    // = 0.6 it clears Start (half width 0.5) and Near (0.25) and reaches the twin boxes. Backwards
    // from the origin there is nothing but Start, which does not count. The last ray comes down on
    // the twins' tops, a tie as well.
    const struct {
        Vector3 from, direction;
        const char* expect;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Near"},   {{0.6f, 0, 0}, {0, 0, 1}, "First"},  {{0, 0, 10}, {0, 0, -1}, "First"},
        {{0, 0, 0}, {0, 0, -1}, nullptr}, {{0.6f, 3, 5}, {0, -1, 0}, "First"},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.from, c.direction, hit, 20.f);
        const auto all = Physics::RaycastAll(c.from, c.direction, 20.f);
        ASSERT_EQ(got, c.expect != nullptr) << c.expect;
        ASSERT_EQ(all.empty(), !got);
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.expect);
        EXPECT_EQ(hit.collider, all.front().collider);
        // Compared exactly, not within a tolerance: both calls must come to the same number for
        // the same hit.
        EXPECT_EQ(hit.distance, all.front().distance);
        EXPECT_EQ(hit.point, all.front().point);
        EXPECT_EQ(hit.normal, all.front().normal);
    }
}

TEST_F(PhysicsQueries, ACylinderIsHitOnItsFacesAndItsSideAndNowhereElse) {
    GameObject* disc = GameObject::Create("Disc");
    disc->transform()->SetPosition({0, -1, 0});
    auto* cylinder = disc->AddComponent<CylinderCollider>();
    cylinder->SetRadius(5);
    cylinder->SetHeight(2);
    Step(engine, 1);
    // The disc's faces lie at y = 0 and y = -2 and its side 5 from the axis. The point (3.5, 3.5)
    // is sqrt(24.5) = 4.95 from the axis and hits; (3.6, 3.6) is 5.09 away and must miss, though
    // both coordinates are below 5. A collider treated as its bounding box would fail that case.
    const struct {
        Vector3 from, direction;
        bool hits;
        float distance;
    } cases[] = {
        {{0, 3, 0}, {0, -1, 0}, true, 3},        {{4.9f, 3, 0}, {0, -1, 0}, true, 3},
        {{3.5f, 3, 3.5f}, {0, -1, 0}, true, 3},   // inside the disc, off both axes
        {{3.6f, 3, 3.6f}, {0, -1, 0}, false, 0},  // inside the square round it, outside the disc
        {{10, -1, 0}, {-1, 0, 0}, true, 5},      {{0, -5, 0}, {0, 1, 0}, true, 3},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(c.from, c.direction, hit, 20.f), c.hits) << c.from.x << "," << c.from.z;
        if (c.hits) EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.from.x << "," << c.from.z;
    }
}

// The body sits at z = 5 and its children at local z of -1 and 1, so Front begins at 3.5 and Back
// at 5.5 along the ray. The two are on different layers, which lets a mask choose between parts of
// one body.
TEST_F(PhysicsQueries, RayFindsTheChildColliderOfACompoundBody) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 0, 5});
    Body(body, 1, true);
    GameObject* front = Box("Front", {0, 0, -1}, {1, 1, 1}, body->transform());
    front->SetLayer(8);
    Box("Back", {0, 0, 1}, {1, 1, 1}, body->transform())->SetLayer(9);
    Step(engine, 1);
    RaycastHit hit;
    // The mask takes layer 9 alone, so the ray goes through Front. The filter has to work on the
    // child's layer, not once for the whole body.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.f, 1u << 9));
    EXPECT_EQ(hit.collider->name(), "Back");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    // For a collider that belongs to a rigidbody the hit names the body's transform, while
    // hit.collider still tells which child was struck.
    EXPECT_EQ(hit.transform, body->transform());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.f));
    EXPECT_EQ(hit.collider, front->GetComponent<BoxCollider>());
}

TEST_F(PhysicsQueries, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Body(crate);
    // The crate drops from a centre height of 3 to 0.5, so its top ends up at y = 1, where the ray
    // from above must find it. A query that used the starting pose would answer 3.5.
    Step(engine, 80);  // resting on the floor
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider->name(), "Crate");
    EXPECT_NEAR(hit.point.y, 1.f, 0.01f);
    // A static collider moved by game code: seen after SyncTransforms (or the next step).
    GameObject* post = Box("Post", {3, 0.5f, 0}, {0.5f, 1, 0.5f});
    Step(engine, 1);
    post->transform()->SetPosition({6, 0.5f, 0});
    Physics::SyncTransforms();
    // The post's top is at y = 1, 4 below the ray's start. A length of 4.4 reaches it but ends at
    // y = 0.6, above the floor, so a miss really means that the old place is empty.
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit, 4.4f));
    // A kinematic body moved by game code: after SyncTransforms, and after a step.
    GameObject* lift = Box("Lift", {-3, 0.5f, 0}, {0.5f, 1, 0.5f});
    Body(lift, 1, true);
    Step(engine, 1);
    lift->transform()->SetPosition({-6, 0.5f, 0});
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({-3, 5, 0}, {0, -1, 0}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast({-6, 5, 0}, {0, -1, 0}, hit, 4.4f));
    // No SyncTransforms this time: the step alone has to carry the new position into the physics.
    lift->transform()->SetPosition({-9, 0.5f, 0});
    Step(engine, 1);
    EXPECT_FALSE(Physics::Raycast({-6, 5, 0}, {0, -1, 0}, hit, 4.4f));
    ASSERT_TRUE(Physics::Raycast({-9, 5, 0}, {0, -1, 0}, hit, 4.4f));
    EXPECT_EQ(hit.collider->name(), "Lift");
}

// Distances are to the nearest surface, not to the centres: Zone is 1.8 - 0.5 = 1.3 away and Ball
// 2.4 - 0.5 = 1.9. A radius of 1.5 therefore takes Zone and leaves Ball out, while 2 takes both
// and still not Far at 2.5.
TEST_F(PhysicsQueries, OverlapSphereReturnsEveryColliderTouchingIt) {
    Box("Inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Box("Corner", {1.5f, 1.5f, 0}, {1, 1, 1});  // nearest corner 1.41 away
    Box("Far", {3, 0, 0}, {1, 1, 1});           // 2.5 away
    GameObject* zone = Box("Zone", {0, 0, 1.8f}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, -2.4f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);  // 1.9 away
    ball->SetLayer(8);
    // The lists are compared in order, so the colliders must come back in the order in which they
    // were created. Zone is a trigger and counts by default.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 1.5f)),
              (std::vector<std::string>{"Inside", "Corner", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.f)),
              (std::vector<std::string>{"Inside", "Corner", "Zone", "Ball"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.f, 1u << 8)), (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 1.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Inside", "Corner"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 1.f).empty());
}

// Outside points must map to the surface of the true shape, after rotation, scale and axis
// direction, and inside points to themselves. No step is run, so the answers have to follow the
// transforms as they are set here.
TEST_F(PhysicsQueries, ClosestPointIsGeometricForEveryShape) {
    GameObject* boxObject = Box("Box", {1, 0, 0}, {2, 2, 2});
    boxObject->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* box = boxObject->GetComponent<BoxCollider>();
    box->SetIsTrigger(true);  // triggers answer too
    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->transform()->SetPosition({0, 5, 0});
    ballObject->transform()->SetLocalScale({2, 2, 2});
    auto* ball = ballObject->AddComponent<SphereCollider>();
    ball->SetRadius(0.5f);  // 1 after scaling
    GameObject* pillObject = GameObject::Create("Pill");
    pillObject->transform()->SetPosition({0, 0, 10});
    auto* pill = pillObject->AddComponent<CapsuleCollider>();
    pill->SetDirection(2);  // along z: segment z = 9.5 .. 10.5
    pill->SetRadius(0.5f);
    pill->SetHeight(2.f);
    GameObject* drumObject = GameObject::Create("Drum");
    drumObject->transform()->SetPosition({10, 0, 0});
    auto* drum = drumObject->AddComponent<CylinderCollider>();
    drum->SetDirection(0);  // along x: faces at x = 9 and 11
    drum->SetRadius(1.f);
    drum->SetHeight(2.f);
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 point;
        Vector3 expect;
    };
    // The sine and cosine of 45 degrees. The turned box has a face normal of (d, 0, d), so the
    // first point lies 3 out from the centre along it and its answer 1 out. The edge case has the
    // same x and z, and its height of 5 is cut to the top at 1.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"box face", box, {1 + 3 * d, 0, 3 * d}, {1 + d, 0, d}},
        {"box edge", box, {1 + 3 * d, 5, 3 * d}, {1 + d, 1, d}},
        {"sphere", ball, {0, 5, 3}, {0, 5, 1}},
        {"capsule side", pill, {2, 0, 10.2f}, {0.5f, 0, 10.2f}},
        {"capsule cap", pill, {0, 0, 14}, {0, 0, 11}},
        {"cylinder side", drum, {10.5f, 3, 0}, {10.5f, 1, 0}},
        {"cylinder face", drum, {14, 0.5f, 0.2f}, {11, 0.5f, 0.2f}},
        {"cylinder rim", drum, {13, 0, 4}, {11, 0, 1}},
    };
    for (const Case& c : cases) {
        const Vector3 p = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR((p - c.expect).magnitude(), 0.f, 1e-4f) << c.name;
    }
    // A point inside comes back exactly as given.
    for (const Vector3& inside : {Vector3{1.3f, 0.2f, -0.1f}, Vector3{1, 0, 0}})
        EXPECT_EQ(box->ClosestPoint(inside), inside);
    // This point is sqrt(0.09 + 0.16 + 0.04) = 0.54 from the centre: inside the scaled radius of
    // 1, but outside the unscaled 0.5, so a forgotten scale shows up here.
    EXPECT_EQ(ball->ClosestPoint({0.3f, 5.4f, -0.2f}), (Vector3{0.3f, 5.4f, -0.2f}));
    // At z = 10.7 the point is past the end of the segment at 10.5 but 0.37 from that end, so it
    // lies within the round cap of radius 0.5.
    EXPECT_EQ(pill->ClosestPoint({0.1f, 0.3f, 10.7f}), (Vector3{0.1f, 0.3f, 10.7f}));
    EXPECT_EQ(drum->ClosestPoint({10.9f, 0.6f, -0.7f}), (Vector3{10.9f, 0.6f, -0.7f}));
    // Bounds of the turned box: its diagonal along x and z.
    const Bounds b = box->bounds();
    // Each half side of 1 adds its share along x: 1 * d + 1 * d = 1.414. Height is untouched by a
    // turn about y.
    EXPECT_NEAR(b.extents.x, 2 * d, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2 * d, 1e-4f);
    EXPECT_TRUE(b.Contains({1, 0.9f, 1.4f}));
    // A capsule's height includes its caps: 2 along z, and twice the radius across.
    EXPECT_EQ(pill->bounds().size(), (Vector3{1, 1, 2}));
    EXPECT_EQ(drum->bounds().size(), (Vector3{2, 2, 2}));
}

// Rays on layers that nothing moving is on are answered from the still colliders alone, most of
// them without the general cast; the answers are those of the general path.
TEST_F(PhysicsQueries, RaysOnStillLayersAgreeWithTheGeneralPath) {
    GameObject* slab = Box("Slab", {0, -0.5f, 0}, {8, 1, 6});
    slab->transform()->SetEulerAngles({0, 30, 0});
    GameObject* tilted = Box("Tilted", {6, 1, 6}, {2, 2, 2});
    tilted->transform()->SetEulerAngles({20, 10, 35});
    GameObject* drum = GameObject::Create("Drum");
    drum->transform()->SetPosition({-6, 1, 6});
    auto* cylinder = drum->AddComponent<CylinderCollider>();
    cylinder->SetRadius(1.5f);
    cylinder->SetHeight(2);
    // Its place keeps it out of reach of the 20 long rays below. It matters through its layer
    // alone: adding layer 9 to a mask brings in a moving body without changing what can be hit.
    GameObject* mover = Box("Mover", {40, 1, 40}, {1, 1, 1});  // far away, on a layer of its own
    mover->SetLayer(9);
    Body(mover, 1, true);
    Step(engine, 1);
    // No expected hits are written down, since the two answers have only to agree. The ray from
    // inside the drum has the tilted box's centre 12 further along its line, so it does not simply
    // run into the open.
    const struct {
        const char* name;
        Vector3 from, direction;
    } cases[] = {
        {"down onto the slab", {1, 3, 1}, {0, -1, 0}},
        {"slanting onto the slab", {-3, 2, 2}, {0.4f, -1, -0.3f}},
        {"at the slab's rounded rim", {3.99f, 0.3f, 0}, {1, -1, 0.2f}},
        {"into the slab's side", {0, -0.5f, -9}, {0, 0, 1}},
        {"past the slab", {0, 3, 9}, {0, -1, 0}},
        {"onto the tilted box", {6, 5, 6}, {0, -1, 0}},
        {"onto the drum's top", {-6, 4, 6.5f}, {0, -1, 0}},
        {"into the drum's side", {-10, 1.2f, 6}, {1, 0, 0}},
        {"at the drum's rounded rim", {-7.49f, 4, 6}, {0, -1, 0}},
        {"from inside the slab", {0, -0.5f, 0}, {0, 1, 0}},
        {"from inside the drum", {-6, 1, 6}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        RaycastHit still, general;
        // The same ray twice, first over the still layer and then with the mover's layer added.
        // Hit or miss and the collider must match exactly; distance, point and normal may differ
        // by rounding.
        const bool a = Physics::Raycast(c.from, c.direction, still, 20.f, 1u << 0);
        const bool b = Physics::Raycast(c.from, c.direction, general, 20.f, (1u << 0) | (1u << 9));
        ASSERT_EQ(a, b) << c.name;
        if (!a) continue;
        EXPECT_EQ(still.collider, general.collider) << c.name;
        EXPECT_NEAR(still.distance, general.distance, 1e-3f) << c.name;
        EXPECT_LT((still.point - general.point).magnitude(), 1e-3f) << c.name;
        EXPECT_LT((still.normal - general.normal).magnitude(), 1e-3f) << c.name;
    }
}

// A ray through a crowd of moving bodies answers with the nearest hit whichever order the
// broadphase meets them in: rays from outside, from inside a body's bounds but not its shape,
// grazing and along rows, each checked against every hit the ray can make.
TEST_F(PhysicsQueries, RaysThroughACrowdOfBodiesFindTheNearestHit) {
    Floor();
    uint32_t seed = 7;
    // A small generator of its own, so that the crowd and the rays are the same on each run. The
    // unsigned product wraps around by definition. The shift leaves 24 bits, which a float holds
    // exactly, and dividing by 2^24 gives a fraction from 0 to just under 1. The calls inside a
    // braced list run from left to right, so the order of the draws is fixed too.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Limb" + std::to_string(i));
        go->transform()->SetPosition({next(-6, 6), next(0.2f, 2.5f), next(-6, 6)});
        go->transform()->SetEulerAngles({next(0, 180), next(0, 180), next(0, 180)});
        switch (i % 3) {
            case 0:
                go->AddComponent<SphereCollider>()->SetRadius(next(0.2f, 0.6f));
                break;
            case 1: {
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetRadius(next(0.1f, 0.3f));
                capsule->SetHeight(next(0.8f, 1.6f));
                break;
            }
            default:
                go->AddComponent<BoxCollider>()->SetSize({next(0.2f, 1), next(0.2f, 1), next(0.2f, 1)});
        }
        // Kinematic, so the step neither drops the bodies nor pushes overlapping ones apart, and
        // they stay as scattered.
        Body(go, 1, true);
    }
    Step(engine, 1);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector3 from{next(-8, 8), next(0.1f, 4), next(-8, 8)};
        Vector3 direction{next(-1, 1), next(-0.5f, 0.5f), next(-1, 1)};
        // Replaced after the draws, not instead of them, so these rays do not shift the random
        // sequence for the ones that follow.
        if (i % 10 == 0) direction = {1, 0, 0};  // along a row, where bounds overlap most
        RaycastHit hit;
        const bool got = Physics::Raycast(from, direction, hit, 30.f);
        const auto all = Physics::RaycastAll(from, direction, 30.f);
        ASSERT_EQ(got, !all.empty()) << i;
        if (!got) continue;
        ++hits;
        EXPECT_EQ(hit.collider, all.front().collider) << i;
        // RaycastAll collects the hits and puts the nearest first, so its front entry is the
        // reference for the single ray. The distances must be equal to the last bit.
        EXPECT_EQ(hit.distance, all.front().distance) << i;
    }
    EXPECT_GT(hits, 100);  // the rays do meet the crowd
}

// A field of still colliders over many squares of ground on both sides of the origin, and one
// body on a layer of its own: rays over the still layer alone (looked up by the squares they
// cross, or through the whole list when they cross very many) agree with the same rays through
// everything, hit or miss, before and after a solid and a trigger are moved by game code. A
// yes-or-no ray through everything says what the full ray says.
TEST_F(PhysicsQueries, StillRaysLookedUpByGroundAgreeWithTheGeneralPath) {
    std::vector<GameObject*> field;
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 7; ++k) {
            // Posts stand 7 apart from -21 to 21 on both axes. Half the height, 1 + 0.3k, equals
            // the centre's y, so each post stands on y = 0 and its top is at 2 + 0.6k. The post
            // for i and k ends up at field[7 * i + k].
            const float x = -21.f + 7.f * i, z = -21.f + 7.f * k;
            GameObject* go = Box("Post " + std::to_string(i) + "," + std::to_string(k), {x, 1.f + 0.3f * k, z},
                                 {1.f + 0.5f * (i % 3), 2.f + 0.6f * k, 1.5f});
            go->transform()->SetEulerAngles({0, 15.f * i, 0});
            field.push_back(go);
        }
    Box("Ground", {0, -0.5f, 0}, {80, 1, 80});
    GameObject* zone = Box("Zone", {-3.5f, 1, 10.5f}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* mover = Box("Mover", {30, 1, -30}, {1, 1, 1});  // clear of every ray below
    mover->SetLayer(9);
    Body(mover, 1, true);
    Step(engine, 1);
    const struct {
        const char* name;
        Vector3 from, direction;
        float length;
    } rays[] = {
        {"down onto a post", {-14, 6, 0}, {0, -1, 0}, 10},
        {"down beside the posts", {-17.5f, 6, -3.5f}, {0, -1, 0}, 10},
        {"down, negative corner", {-21.2f, 8, -21.3f}, {0, -1, 0}, 10},
        {"down onto the zone", {-3.5f, 6, 10.5f}, {0, -1, 0}, 10},
        {"short slant between squares", {1.9f, 5, 2.1f}, {0.3f, -1, -0.2f}, 6},
        {"across a row of posts", {-30, 1.5f, 7}, {1, 0, 0}, 60},
        {"diagonal over the field", {-30, 9, -30}, {1, -0.2f, 1}, 90},
        {"long diagonal from afar", {-3000, 1, -3000}, {1, 0, 1}, 5000},
        {"up from under the ground", {7, -3, 7}, {0, 1, 0}, 10},
        {"from inside a post", {0, 1, 0}, {0, 0, 1}, 20},
        {"past everything", {0, 30, 0}, {0, 1, 0}, 50},
    };
    // Runs the whole set of rays against the scene as it is now, once without triggers and once
    // with them, so it can be repeated after each move. The trace names the stage and the ray in
    // any failure.
    auto compare = [&](const char* when) {
        for (const auto& r : rays) {
            SCOPED_TRACE(std::string(when) + ": " + r.name);
            for (const auto triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
                RaycastHit still, general;
                const bool a = Physics::Raycast(r.from, r.direction, still, r.length, 1u << 0, triggers);
                const bool b =
                    Physics::Raycast(r.from, r.direction, general, r.length, (1u << 0) | (1u << 9), triggers);
                ASSERT_EQ(a, b);
                // The overload without a hit record may stop at the first thing it finds, but must
                // still say yes or no as the full ray does.
                EXPECT_EQ(Physics::Raycast(r.from, r.direction, r.length, 1u << 0, triggers), a);
                EXPECT_EQ(Physics::Raycast(r.from, r.direction, r.length, (1u << 0) | (1u << 9), triggers), b);
                if (a) {
                    EXPECT_EQ(still.collider, general.collider);
                    EXPECT_NEAR(still.distance, general.distance, 1e-3f);
                    EXPECT_LT((still.normal - general.normal).magnitude(), 1e-3f);
                }
                // The complete lists must agree too, in number and order, so a collider missed
                // behind the nearest hit is noticed.
                const auto stillAll = Physics::RaycastAll(r.from, r.direction, r.length, 1u << 0, triggers);
                const auto generalAll =
                    Physics::RaycastAll(r.from, r.direction, r.length, (1u << 0) | (1u << 9), triggers);
                ASSERT_EQ(stillAll.size(), generalAll.size());
                for (size_t i = 0; i < stillAll.size(); ++i) EXPECT_EQ(stillAll[i].collider, generalAll[i].collider);
            }
        }
    };
    compare("at first");
    RaycastHit hit;
    // At x = -14, z = 0 stands the post with i = 1 and k = 3. Pinning its name keeps compare from
    // passing on two answers that are wrong in the same way.
    ASSERT_TRUE(Physics::Raycast({-14, 6, 0}, {0, -1, 0}, hit, 10, 1u << 0));
    EXPECT_EQ(hit.collider->name(), "Post 1,3");
    // The zone moved several squares away (which lists nothing anew), then a post.
    zone->transform()->SetPosition({17.5f, 1, -17.5f});
    Step(engine, 1);
    compare("after the zone's move");
    ASSERT_TRUE(Physics::Raycast({17.5f, 6, -17.5f}, {0, -1, 0}, hit, 10, 1u << 0));
    EXPECT_EQ(hit.collider->name(), "Zone");
    // The zone's old place must be empty now: the same downward ray goes on to the ground.
    ASSERT_TRUE(Physics::Raycast({-3.5f, 6, 10.5f}, {0, -1, 0}, hit, 10, 1u << 0));
    EXPECT_EQ(hit.collider->name(), "Ground");
    // Index 8 is 7 * 1 + 1, the post named "Post 1,1". It goes from (-14, -14) to a spot near the
    // origin, and its top comes to 2 + 1.3 = 3.3, well below the ray's start at 8.
    field[8]->transform()->SetPosition({-1.9f, 2, 2.1f});
    Step(engine, 1);
    compare("after the post's move");
    ASSERT_TRUE(Physics::Raycast({-2, 8, 2}, {0, -1, 0}, hit, 10, 1u << 0));
    EXPECT_EQ(hit.collider->name(), "Post 1,1");
    // The body alone answers a yes-or-no ray through everything when no still collider is hit.
    EXPECT_TRUE(Physics::Raycast({30, 1, -35}, {0, 0, 1}, 10, 1u << 9));
    // The ray starts at y = 5, above the post at the origin, whose top is at 2 + 0.6 * 3 = 3.8,
    // and points up, so neither the still colliders nor the mover can answer.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}, 10, (1u << 0) | (1u << 9)));
}

}  // namespace
