/*
 * Checks capsule-against-capsule geometry with tables of cases, with no engine or physics world
 * running. Both capsules share one size, so they touch when their inner segments are 1 apart, and
 * the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include "platform/physics/UprightCapsule.h"

namespace {

// Capsules of radius 0.5 and inner half segment 0.5 (2 m end to end); the other stands at the
// origin.
UprightCapsule At(const Vector3& center) { return {center, 0.5f, 0.5f}; }

TEST(UprightCapsule, SweepMeetsTheOtherWhereTheyFirstTouch) {
    struct Case {
        const char* name;
        Vector3 from, direction;
        float distance;
        bool hits;
        float at;
        Vector3 normal;
    };
    // In the slanted case the sideways offset is 0.6, so the segments touch with a 0.8 height gap.
    // That puts the centres 1.8 apart, reached after rising 1.2 from -3.
    const Case cases[] = {
        {"side on", {0, 0, -3}, {0, 0, 1}, 5, true, 2.f, {0, 0, -1}},
        {"out of reach", {0, 0, -3}, {0, 0, 1}, 1.5f, false, 0, {}},
        {"passing beside", {1.2f, 0, -3}, {0, 0, 1}, 6, false, 0, {}},
        {"dropping onto its top", {0, 3, 0}, {0, -1, 0}, 5, true, 1.f, {0, 1, 0}},
        {"from below, at a slant", {0.6f, -3, 0}, {0, 1, 0}, 5, true, 1.2f, {0.6f, -0.8f, 0}},
        {"already touching", {0.9f, 0, 0}, {1, 0, 0}, 1, true, 0, {1, 0, 0}},
        {"level but higher up the side", {0, 0.8f, -3}, {0, 0, 1}, 5, true, 2.f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        float at = -1;
        Vector3 n, p;
        const bool hit = At(c.from).Sweep(c.direction, c.distance, At({}), &at, &n, &p);
        ASSERT_EQ(hit, c.hits) << c.name;
        // A miss has no contact to compare, so the outputs are checked only after a hit.
        if (!hit) continue;
        EXPECT_NEAR(at, c.at, 1e-4f) << c.name;
        EXPECT_NEAR(n.x, c.normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(n.y, c.normal.y, 1e-4f) << c.name;
        EXPECT_NEAR(n.z, c.normal.z, 1e-4f) << c.name;
        // The contact lies on the other's surface, facing the mover.
        const UprightCapsule point{p, 0, 0};
        // With zero radius and half segment the capsule is a point, so its separation from the
        // other's inner segment must equal the radius, 0.5.
        EXPECT_NEAR(point.Separation(At({})).magnitude(), 0.5f, 1e-4f) << c.name;
    }
}

TEST(UprightCapsule, PushOutOfPartsOverlappingCapsulesOnly) {
    struct Case {
        const char* name;
        Vector3 center;
        Vector3 push;
    };
    // Centres 1.8 apart in height leave the segments 0.8 apart, hence a 0.2 push up. On a shared
    // axis no sideways direction exists, and +x is expected.
    const Case cases[] = {
        {"apart", {1.5f, 0, 0}, {0, 0, 0}},
        {"touching within the tolerance", {1.f - 5e-5f, 0, 0}, {0, 0, 0}},
        {"side by side", {0.7f, 0.3f, 0}, {0.3f, 0, 0}},
        {"sunk into its head", {0, 1.8f, 0}, {0, 0.2f, 0}},
        {"on the same axis", {0, 0.2f, 0}, {1.f, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 push = At(c.center).PushOutOf(At({}), 1e-4f);
        EXPECT_NEAR(push.x, c.push.x, 1e-4f) << c.name;
        EXPECT_NEAR(push.y, c.push.y, 1e-4f) << c.name;
        EXPECT_NEAR(push.z, c.push.z, 1e-4f) << c.name;
    }
}

}  // namespace
