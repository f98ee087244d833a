// How surfaces lit per pixel read the sun's shadow map: a soft edge that runs one way from sunlit
// to shaded, and no shadow past the map's side however far a caster reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "support/OffscreenRenderer.h"
#include "support/SolidMesh.h"

namespace {

constexpr int kW = OffscreenRenderer::kWidth, kH = OffscreenRenderer::kHeight;

using RenderFixture = OffscreenRenderer;

// The main camera at `at`, looking at `target` with a 60° view over a plain background.
Camera* LookingCamera(Vector3 at, Vector3 target) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(at);
    cam->transform()->LookAt(target);
    Camera* camera = cam->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->fieldOfView = 60;
    return camera;
}

// The ground plane's green, which the shadow darkens, at a pixel (rows top-down).
int Green(const PixelImage& img, int x, int y) { return img.At(x, y)[1]; }

// Between a sunlit and a shaded stretch of ground the shade must change one way only and over a
// few pixels: a soft edge. A read that mixed up the taps of a pixel's neighbours would ripple
// across the edge (values beyond either side, or back and forth), and one that lost its filter
// would step from one level to the other at once. The row crosses the shadow's long side where
// its soft edge spans several pixels; the column crosses its end, foreshortened to a few.
TEST_F(RenderFixture, ShadowEdgesOnTheGroundAreSoftAndRunOneWay) {
    RenderSettings::fog = false;
    // Close to the ground under a long shadow distance: the map's texels are coarse and the soft
    // edge spans many pixels.
    Camera* camera = LookingCamera({0, 5, -7}, {0, 0, 0.5f});
    // A sun toward +x and +z, so that no edge runs along the map's rows or columns: the wall
    // (along z, 2 high, ending at z = 3) shades the ground from its foot to x = 1.

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({55, 45, 0});
    sun->AddComponent<Light>();
    Solid("Ground", MeshBuilder::CreatePlane({60, 60}, 4), Color::Bytes(124, 204, 92), {0, 0, 0})->castShadows = false;
    MeshRenderer* wall = Solid("Wall", MeshBuilder::CreateBox({0.2f, 2, 6}), Color::Bytes(40, 40, 230), {0, 1, 0});
    wall->receiveShadows = false;
    engine.RunFrame(1.f / 60.f);
    const PixelImage img = ScreenCapture::CaptureScreenshotAsImage();

    struct Cut {
        const char* name;
        Vector3 from, to;  // world points on the ground: sunlit, then in the slab's shadow
    };
    // Across the shadow's long side and across its end.
    const Cut cuts[] = {{"across a row", {2.f, 0, 0}, {0.4f, 0, 0}},
                        {"across a column", {0.5f, 0, 5}, {0.5f, 0, 2.5f}}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const Vector3 a = camera->WorldToScreenPoint(cut.from), b = camera->WorldToScreenPoint(cut.to);
        const int steps = int(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        ASSERT_GT(steps, 10);
        std::vector<int> shade;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const int x = int(a.x + (b.x - a.x) * t), y = kH - 1 - int(a.y + (b.y - a.y) * t);
            ASSERT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH);
            shade.push_back(Green(img, x, y));
        }
        const int lit = shade.front(), dark = shade.back();
        ASSERT_GT(lit - dark, 20) << "no shadow where the slab's should be";
        int between = 0;
        for (size_t i = 0; i < shade.size(); ++i) {
            EXPECT_LE(shade[i], lit + 1) << "at " << i;
            EXPECT_GE(shade[i], dark - 1) << "at " << i;
            if (i > 0) EXPECT_LE(shade[i], shade[i - 1] + 1) << "brighter again at " << i;
            between += shade[i] < lit - 2 && shade[i] > dark + 2;
        }
        EXPECT_GE(between, 2) << "a hard edge";
    }
}

// A caster that reaches out of the map (a bar far longer than the shadowed part of the view)
// leaves its depth on the map's side; the ground past the side reads that side, and must still
// look as it does with shadows off. The bar takes no shadow itself, so only the ground can differ.
TEST_F(RenderFixture, NoShadowFallsPastTheSideOfTheShadowMap) {
    RenderSettings::fog = false;
    Camera* camera = LookingCamera({0, 10, -14}, {0, 0, 4});
    camera->farClipPlane = 200;
    // The sun shines toward +x: the bar (along z) throws its shadow 2 / tan 70 to its right.
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetEulerAngles({70, 90, 0});
    Light* sun = sunGo->AddComponent<Light>();
    // Shadows only on the near ground; the far ground (z of 20 and more) lies off the map.
    sun->shadowDistance = 18;
    Solid("Ground", MeshBuilder::CreatePlane({400, 400}, 4), Color::Bytes(124, 204, 92), {0, 0, 0})->castShadows =
        false;
    MeshRenderer* bar = Solid("Bar", MeshBuilder::CreateBox({1, 0.4f, 300}), Color::Bytes(40, 40, 230), {0, 2, 0});
    bar->receiveShadows = false;
    auto frame = [&](Light::Shadows shadows) {
        sun->shadows = shadows;
        engine.RunFrame(1.f / 60.f);
        return ScreenCapture::CaptureScreenshotAsImage();
    };
    const PixelImage off = frame(Light::Shadows::None);
    const PixelImage on = frame(Light::Shadows::Soft);
    ASSERT_GT(renderer->lastStats().shadowInstances, 0);

    auto pixel = [&](float z) {
        const Vector3 p = camera->WorldToScreenPoint({0.9f, 0, z});
        return std::pair{int(p.x), kH - 1 - int(p.y)};
    };
    const auto [nearX, nearY] = pixel(-3);
    EXPECT_LT(Green(on, nearX, nearY), Green(off, nearX, nearY) - 20) << "the bar's shadow is missing on the map";
    for (float z : {20.f, 35.f}) {
        SCOPED_TRACE(z);
        const auto [x, y] = pixel(z);
        ASSERT_TRUE(x >= 1 && x < kW - 1 && y >= 1 && y < kH - 1);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                EXPECT_EQ(Green(on, x + dx, y + dy), Green(off, x + dx, y + dy)) << dx << "," << dy;
    }
}

}  // namespace
