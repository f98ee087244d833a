/*
 * Casts rays straight down at the built map to find where there is ground to stand on, and checks
 * how the main camera is placed relative to the player. The ground tests build map 0 and run one
 * frame before the first ray. The camera test needs no map, only a player transform to follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Layers.h"
#include "content/MapFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace {

// The player's ground check: a ray of length 7 straight down from the feet.
bool GroundUnder(float radius, float angleDeg, RaycastHit* hit = nullptr) {
    const float a = angleDeg * Mathf::Deg2Rad;
    RaycastHit h;
    // The ray starts 0.1 above y = 0 and so ends at -6.9. The hit is copied out on a miss too, so
    // callers must go by the return value.
    const bool found = Physics::Raycast({std::cos(a) * radius, 0.1f, std::sin(a) * radius}, Vector3::down(), h, 7.f);
    if (hit) *hit = h;
    return found;
}

TEST(MapGround, TheIslandCarriesThePlayerAndTheWaterDoesNot) {
    Engine engine;
    MapFactory::BuildMap(0);
    engine.RunFrame(0.02f);
    const float r = MapFactory::kIslandRadius;
    // Every direction, including those between the ground boxes' corners.
    for (int i = 0; i < 96; ++i) {
        // 96 steps of 3.75 degrees make the full circle, the last at 356.25.
        const float angle = i * 3.75f;
        for (float onLand : {0.f, 6.f, 12.f, r - 1.f, r - 0.05f}) {
            RaycastHit hit;
            // This must stop the test on a miss, because the collider is dereferenced next.
            ASSERT_TRUE(GroundUnder(onLand, angle, &hit)) << "r " << onLand << " at " << angle;
            // The props stand on the ground too; under the open sand the ray meets layer 11.
            if (hit.collider->gameObject()->layer() != Layers::kDefault) {
                EXPECT_EQ(hit.collider->gameObject()->layer(), Layers::kGround);
                EXPECT_NEAR(hit.point.y, 0.f, 1e-3f) << "r " << onLand << " at " << angle;
            }
        }
        for (float offshore : {r + 0.1f, r + 1.f, r + 4.f, 40.f})
            EXPECT_FALSE(GroundUnder(offshore, angle)) << "r " << offshore << " at " << angle;
    }
}

TEST(MapGround, BoxesDroppedAnywhereOnTheSpawnSquareLandOnTheIsland) {
    // Breakable boxes appear at whole x and z from -12 to 11.
    Engine engine;
    MapFactory::BuildMap(0);
    engine.RunFrame(0.02f);
    // The corner (-12, -12) lies about 17 from the centre, so the square's corners ask the most of
    // the island's radius.
    for (int x = -12; x <= 11; ++x)
        for (int z = -12; z <= 11; ++z)
            EXPECT_TRUE(Physics::Raycast({float(x), 1.f, float(z)}, Vector3::down(), 7.f)) << x << "," << z;
}

TEST(MapGround, TheCameraLooksDownAtThePlayerFromBehindAndAbove) {
    Engine engine;
    GameObject* player = GameObject::Create("Player");
    // Off the origin, so a camera placed at the bare offset would fail.
    player->transform()->SetPosition({3, 0, -2});
    Camera* cam = MapFactory::CreateMainCamera(player->transform());
    EXPECT_EQ(Camera::main(), cam);
    const Vector3 offset = cam->transform()->position() - player->transform()->position();
    EXPECT_NEAR(Vector3::Distance(offset, MapFactory::kCameraOffset), 0.f, 1e-4f);
    // Forward has length 1, so its y is minus the sine of the pitch: -0.8 gives about 53 degrees.
    const float pitch = std::asin(-cam->transform()->forward().y) * Mathf::Rad2Deg;
    EXPECT_GT(pitch, 45.f);
    EXPECT_LT(pitch, 60.f);
}

}  // namespace
