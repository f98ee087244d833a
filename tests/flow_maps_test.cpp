// The six maps as content: each an island of its own shape and props round the origin, with
// ground wherever the level puts something, none past the shore, room on the spawn ring, and a
// kill volume under the water; and the scene data level spawning needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "content/Layers.h"
#include "content/MapFactory.h"
#include "content/MapThemes.h"
#include "game/enemies/Enemy.h"
#include "game/progress/MapInfo.h"
#include "game/progress/SpawnController.h"
#include "game/shared/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "support/GameWorld.h"

namespace {

// The bit for the ground layer alone, so a ray cast with this mask can't take a prop on another
// layer for land.
constexpr uint32_t kGroundOnly = 1u << Layers::kGround;

// Casts from just above y = 0 down to y = -6.9, so it finds land at the height the level is played
// on and misses anything that starts higher. Triggers are ignored, which keeps the kill volume
// from counting as ground. On a miss `hit` receives a default RaycastHit, so read it only when the
// result is true.
bool Ground(float x, float z, uint32_t mask = kGroundOnly, RaycastHit* hit = nullptr) {
    RaycastHit h;
    const bool found = Physics::Raycast({x, 0.1f, z}, Vector3::down(), h, 7.f, mask, QueryTriggerInteraction::Ignore);
    if (hit) *hit = h;
    return found;
}

// Angles are in degrees, with 0 along +x and 90 along +z; the point lies at y = 0.
Vector3 Polar(float deg, float r) {
    const float a = deg * Mathf::Deg2Rad;
    return {std::cos(a) * r, 0, std::sin(a) * r};
}

// The parameter is the map's index; each TEST_P below runs once for every index, with an engine of
// its own.
class MapCase : public ::testing::TestWithParam<int> {};

// Walks 144 bearings 2.5 degrees apart, a full turn, then the grid where boxes land and the fixed
// points. The map is built inside a live engine and one frame is run before the first ray is cast.
TEST_P(MapCase, GroundWhereTheLevelNeedsItAndNonePastTheShore) {
    Engine engine;
    const int map = GetParam();
    MapFactory::BuildMap(map);
    engine.RunFrame(0.02f);
    const MapKit::Outline shore = MapFactory::Shore(map);

    for (int i = 0; i < 144; ++i) {
        const float deg = i * 2.5f;
        // The centre, a point near it, and the band from 10 to 12 where waves of enemies stand.
        for (float r : {0.f, 4.f, 10.f, 11.f, 12.f}) {
            const Vector3 p = Polar(deg, r);
            RaycastHit hit;
            // A miss ends the test here, because the height checked next means nothing without a
            // hit.
            ASSERT_TRUE(Ground(p.x, p.z, kGroundOnly, &hit)) << "r " << r << " at " << deg;
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3f) << "r " << r << " at " << deg;
        }
        // RadiusAt takes radians while Polar takes degrees, hence the conversion on this line
        // only.
        const float edge = shore.RadiusAt(deg * Mathf::Deg2Rad);
        // Brackets the shoreline closely on both sides: with an edge of 15 the samples lie at
        // 14.95, 15.1 and 18. An outline that disagrees with the ground colliders by more than
        // these margins fails on one side or the other.
        const Vector3 in = Polar(deg, edge - 0.05f), out = Polar(deg, edge + 0.1f), far = Polar(deg, edge + 3.f);
        EXPECT_TRUE(Ground(in.x, in.z)) << "just inside the shore at " << deg;
        EXPECT_FALSE(Ground(out.x, out.z)) << "just past the shore at " << deg;
        EXPECT_FALSE(Ground(far.x, far.z)) << "over the water at " << deg;
    }
    // Boxes fall at whole x and z from -12 to 11; the map's fixed points stand on land.
    for (int x = -12; x <= 11; ++x)
        for (int z = -12; z <= 11; ++z) EXPECT_TRUE(Ground(float(x), float(z))) << x << "," << z;
    // Each key point is tried 5 to either side along x as well, so land under the point alone is
    // not enough.
    for (const Vector3& k : MapFactory::kKeyPoints)
        for (float dx : {-5.f, 0.f, 5.f}) EXPECT_TRUE(Ground(k.x + dx, k.z)) << "diamond point " << k.x << "," << k.z;
    EXPECT_TRUE(Ground(MapFactory::kBossPoint.x, MapFactory::kBossPoint.z));
}

TEST_P(MapCase, SolidPropsKeepClearOfTheStartTheRingAndThePoints) {
    Engine engine;
    const int map = GetParam();
    MapFactory::BuildMap(map);
    engine.RunFrame(0.02f);
    // Collects the names of solid colliders off the ground layer within a sphere centred 1 above
    // `at`. Names are returned instead of a flag so that a failed comparison prints which prop is
    // in the way.
    auto blocking = [](const Vector3& at, float radius) {
        std::vector<std::string> names;
        for (Collider* c : Physics::OverlapSphere(at + Vector3{0, 1, 0}, radius))
            if (!c->isTrigger() && c->gameObject()->layer() != Layers::kGround) names.push_back(c->gameObject()->name);
        return names;
    };
    EXPECT_EQ(blocking({}, MapThemes::kClearCentre), std::vector<std::string>{});
    // The ring is covered by three rows of spheres that together reach exactly from its inner to
    // its outer radius. For a ring from 9 to 13, mid is 11 and half is 2: centres at 9.8, 11 and
    // 12.2 with radius 0.8 span 9 to 13 and overlap. Changing the 0.6 or the 0.4 alone would leave
    // gaps or probe outside the ring.
    const float mid = (MapThemes::kClearRingIn + MapThemes::kClearRingOut) / 2;
    const float half = (MapThemes::kClearRingOut - MapThemes::kClearRingIn) / 2;
    // Steps of 5 degrees; at radius 11 neighbouring centres are about 0.96 apart, so spheres of
    // radius 0.8 overlap along the ring too.
    for (int i = 0; i < 72; ++i)
        for (float r : {mid - half * 0.6f, mid, mid + half * 0.6f})
            EXPECT_EQ(blocking(Polar(i * 5.f, r), half * 0.4f), std::vector<std::string>{})
                << "r " << r << " at " << i * 5;
}

TEST_P(MapCase, AKillVolumeLiesUnderTheWater) {
    Engine engine;
    MapFactory::BuildMap(GetParam());
    engine.RunFrame(0.02f);
    GameObject* zone = GameObject::FindWithTag(SceneTag::DeadZone);
    ASSERT_NE(zone, nullptr);
    Collider* c = zone->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger());
    const Bounds b = c->bounds();
    // The top must lie more than 2 under the water level, so that something standing on land or
    // just touching the water is not inside the volume.
    EXPECT_LT(b.max().y, MapFactory::kWaterLevel - 2.f) << "below the ground";
    // One side in x and one in z are sampled, each past 60 from the origin, to show that the
    // volume reaches far beyond the islands.
    EXPECT_LT(b.min().x, -60.f);
    EXPECT_GT(b.max().z, 60.f);
}

// Range leaves out its end, so the indices run from 0 to kMapCount - 1 and a new map is covered as
// soon as the count grows.
INSTANTIATE_TEST_SUITE_P(Maps, MapCase, ::testing::Range(0, MapFactory::kMapCount));

// Gathers every map's outline and prop names first, then compares the maps in pairs.
TEST(MapSet, SixIslandsOfDifferentShapesAndProps) {
    Engine engine;
    std::vector<MapKit::Outline> shores;
    std::vector<std::set<std::string>> props;
    for (int i = 0; i < MapFactory::kMapCount; ++i) {
        shores.push_back(MapFactory::Shore(i));
        GameObject* map = MapFactory::BuildMap(i);
        std::set<std::string> names;
        for (int c = 0; c < map->transform()->childCount(); ++c) {
            // Trailing digits are cut so that numbered copies of a prop count as one kind: "Rock1"
            // and "Rock12" both become "Rock". The names are copies, so they outlive the map
            // destroyed below.
            std::string n = map->transform()->GetChild(c)->gameObject()->name;
            while (!n.empty() && std::isdigit(static_cast<unsigned char>(n.back()))) n.pop_back();
            names.insert(n);
        }
        props.push_back(names);
        // The frame after Destroy lets the old map go before the next one is built.
        Destroy(map);
        engine.RunFrame(0.02f);
    }
    for (int i = 0; i < MapFactory::kMapCount; ++i)
        for (int j = i + 1; j < MapFactory::kMapCount; ++j) {
            // The largest gap between the two shorelines at the same bearing, over 360 bearings.
            // One bay or headland that differs by more than 2 is enough to tell two maps apart.
            float most = 0;
            for (int k = 0; k < 360; ++k) {
                const float a = k * Mathf::Deg2Rad;
                most = std::max(most, std::fabs(shores[i].RadiusAt(a) - shores[j].RadiusAt(a)));
            }
            EXPECT_GT(most, 2.f) << "maps " << i << " and " << j << " have the same shape";
        }
    // Every map has props no other map has, and any two differ in several.
    for (int i = 0; i < MapFactory::kMapCount; ++i) {
        std::set<std::string> own = props[i];
        for (int j = 0; j < MapFactory::kMapCount; ++j) {
            if (j == i) continue;
            std::vector<std::string> differ;
            // This algorithm needs sorted input, which std::set gives. {Palm, Rock} against {Rock,
            // Tree, Well} yields Palm, Tree and Well, three names, which would be one too few.
            std::set_symmetric_difference(props[i].begin(), props[i].end(), props[j].begin(), props[j].end(),
                                          std::back_inserter(differ));
            EXPECT_GE(differ.size(), 4u) << "maps " << i << " and " << j;
            // Strikes out each name another map uses, so after the inner loop only this map's own
            // kinds are left.
            for (const std::string& n : props[j]) own.erase(n);
        }
        EXPECT_GE(own.size(), 1u) << "map " << i;
    }
}

TEST(MapSet, TheGameSceneHoldsWhatLevelSpawningAsksFor) {
    GameWorld world;
    world.LoadGame();
    SpawnController* spawn = SpawnController::Instance();
    ASSERT_NE(spawn, nullptr);
    EXPECT_GE(spawn->Maps.size(), static_cast<size_t>(MapFactory::kMapCount));
    for (int i = 0; i < static_cast<int>(spawn->Maps.size()); ++i) EXPECT_NE(spawn->MapAt(i), nullptr) << i;
    EXPECT_GE(spawn->MapPvps.size(), 1u);
    for (int i = 0; i < static_cast<int>(spawn->MapPvps.size()); ++i) EXPECT_NE(spawn->MapPvpAt(i), nullptr) << i;
    EXPECT_GE(spawn->EnemyOb.size(), static_cast<size_t>(SpawnController::kRingKinds));
    for (const Ref<Enemy>& e : spawn->EnemyOb) EXPECT_NE(e, nullptr);
    // Kinds 0 and 1 are the early melee kinds the cap falls back on.
    for (size_t k = 0; k < 2 && k < spawn->EnemyOb.size(); ++k) EXPECT_FALSE(spawn->EnemyOb[k]->IsRanger) << k;
    // Seven bosses, one for each fifth level up to 35, each at the boss point (which every map
    // has land under).
    EXPECT_GE(spawn->BossOb.size(), 7u);
    for (const Ref<Enemy>& b : spawn->BossOb) {
        ASSERT_NE(b, nullptr);
        const Vector3 at = b->transform()->position();
        // The distance is squared and leaves out height, so 0.25 allows half a unit across the
        // ground.
        EXPECT_LT(Vector2(at.x - MapFactory::kBossPoint.x, at.z - MapFactory::kBossPoint.z).sqrMagnitude(), 0.25f)
            << b->gameObject()->name;
    }
    EXPECT_GE(spawn->SomthingInBoxs.size(), 3u);
    EXPECT_NE(spawn->Box, nullptr);
    EXPECT_NE(spawn->KeyOb, nullptr);
    EXPECT_NE(spawn->fxWeaponDrop, nullptr);
    ASSERT_NE(spawn->mapInfo, nullptr);
    EXPECT_NE(spawn->mapInfo->centerPos, nullptr);
    EXPECT_GE(spawn->mapInfo->keyPos.size(), 3u);
    EXPECT_GE(spawn->mapInfo->characterPos.size(), 9u);
}

}  // namespace
