// The arena as content: an island of its own shape, unlike each of the six maps, with ground
// under every start point and where boxes fall, none past the shore, the start points clear of
// solid props, and a kill volume under the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArenaMap.h"
#include "content/Layers.h"
#include "content/MapFactory.h"
#include "game/shared/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

bool Ground(const Vector3& p) {
    return Physics::Raycast({p.x, 0.1f, p.z}, Vector3::down(), 7.f, 1u << Layers::kGround,
                            QueryTriggerInteraction::Ignore);
}

Vector3 Polar(float deg, float r) {
    const float a = deg * Mathf::Deg2Rad;
    return {std::cos(a) * r, 0, std::sin(a) * r};
}

TEST(ArenaMap, AnIslandOfItsOwnWithRoomForNineFighters) {
    Engine engine;
    ConfigureLayers();
    GameObject* arena = Instantiate(ArenaMap::Template());
    engine.RunFrame(0.02f);
    const MapKit::Outline shore = ArenaMap::Shore();

    for (int i = 0; i < 120; ++i) {
        const float deg = i * 3.f;
        const float edge = shore.RadiusAt(deg * Mathf::Deg2Rad);
        EXPECT_TRUE(Ground(Polar(deg, edge - 0.05f))) << "just inside the shore at " << deg;
        EXPECT_FALSE(Ground(Polar(deg, edge + 0.1f))) << "just past the shore at " << deg;
    }
    for (int x = -12; x <= 11; ++x)
        for (int z = -12; z <= 11; ++z) EXPECT_TRUE(Ground({float(x), 0, float(z)})) << x << "," << z;
    // The nine start points (radius 8 round the origin) on open sand.
    for (int i = 0; i < MapFactory::kStartPoints; ++i) {
        const Vector3 p = Polar(90.f + i * 360.f / MapFactory::kStartPoints, MapFactory::kStartRadius);
        EXPECT_TRUE(Ground(p)) << i;
        for (Collider* c : Physics::OverlapSphere(p + Vector3{0, 1, 0}, 2.f))
            EXPECT_TRUE(c->isTrigger() || c->gameObject()->layer() == Layers::kGround)
                << c->gameObject()->name << " stands at start point " << i;
    }
    GameObject* zone = GameObject::FindWithTag(SceneTag::DeadZone);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->transform()->IsChildOf(arena->transform()));

    for (int map = 0; map < MapFactory::kMapCount; ++map) {
        const MapKit::Outline other = MapFactory::Shore(map);
        float most = 0;
        for (int k = 0; k < 360; ++k) {
            const float a = k * Mathf::Deg2Rad;
            most = std::max(most, std::fabs(shore.RadiusAt(a) - other.RadiusAt(a)));
        }
        EXPECT_GT(most, 2.f) << "the arena has the shape of map " << map;
    }
}

}  // namespace
