#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/ShadowFit.h"

namespace {

// The game's follow camera (13 up, 10 behind, 50 degrees, 540 x 960) over ground at height 0
// and the game's sun, with shadows out to 40 units.
struct GameView {
    Vector3 eye{0, 13, -10};
    Quaternion rot = Quaternion::LookRotation(Vector3{0, 0.5f, 0} - Vector3{0, 13, -10});
    Matrix4x4 viewProj = Matrix4x4::Perspective(50, 540.f / 960.f, 0.3f, 150) * Matrix4x4::View(eye, rot);
    Quaternion sun = Quaternion::Euler(52, 58, 0);

    ShadowFit Fit(float y0 = -1, float y1 = 3) const {
        ShadowFit fit(sun);
        fit.FitToView(viewProj.inverse(), 0.3f, 150, 40, y0, y1);
        return fit;
    }
    bool OnScreen(const Vector3& p) const {
        float o[4];
        viewProj.Transform4(p, o);
        return o[3] > 0 && std::fabs(o[0]) <= o[3] && std::fabs(o[1]) <= o[3];
    }
};

Bounds Box(Vector3 centre, Vector3 size = {1, 2, 1}) { return Bounds(centre, size); }

TEST(ShadowFit, TheRegionIsTheViewBetweenTheHeightsWithinTheDistance) {
    GameView v;
    ShadowFit fit = v.Fit();
    ASSERT_FALSE(fit.empty());
    for (const Vector3& p : fit.region()) {
        EXPECT_GE(p.y, -1 - 1e-3f);
        EXPECT_LE(p.y, 3 + 1e-3f);
        EXPECT_LE(Vector3::Distance(p, v.eye), 40 / std::cos(0.5f * 50 * 3.14159265f / 180) * 1.2f);
    }
    // Far smaller than the sphere round the whole view the map used to cover (about 58 across).
    EXPECT_LT(fit.Side(1024), 45);
    // Looking at the sky above the slab, nothing can show a shadow.
    EXPECT_TRUE(v.Fit(50, 60).empty());
}

TEST(ShadowFit, CastersAreKeptWhereTheirShadowCanFallInView) {
    GameView v;
    ShadowFit fit = v.Fit();
    // In view.
    EXPECT_TRUE(v.OnScreen({0, 1, 0}));
    EXPECT_TRUE(fit.AddCaster(Box({0, 1, 0})));
    // Off screen toward the sun but tall enough to throw its shadow into view: kept.
    Vector3 towardSun = -(v.sun * Vector3::forward());
    Vector3 tall = Vector3{0, 0, 4} + Vector3{towardSun.x, 0, towardSun.z}.normalized() * 14;
    EXPECT_TRUE(fit.AddCaster(Box(tall + Vector3{0, 12, 0}, {1, 24, 1})));
    // Far off to the side, and far behind the camera: their shadows land nowhere in view.
    EXPECT_FALSE(fit.AddCaster(Box({60, 1, 0})));
    EXPECT_FALSE(fit.AddCaster(Box({0, 1, -60})));
    // Wholly beyond the region along the sun's rays (deep underground under the view).
    EXPECT_FALSE(fit.AddCaster(Box({0, -200, 0})));
}

TEST(ShadowFit, TheMapHoldsTheRegionAndStaysStillAsTheCameraMovesByLessThanATexel) {
    GameView v;
    ShadowFit fit = v.Fit();
    fit.AddCaster(Box({0, 1, 0}));
    Matrix4x4 vp = fit.ViewProj(1024);
    for (const Vector3& p : fit.region()) {
        Vector3 c = vp.MultiplyPoint(p);
        EXPECT_LE(std::fabs(c.x), 1.f);
        EXPECT_LE(std::fabs(c.y), 1.f);
        EXPECT_GE(c.z, -1.f);
        EXPECT_LE(c.z, 1.f);
    }
    // A caster above the region toward the sun stays inside the depth range.
    Vector3 c = vp.MultiplyPoint({0, 2, 0});
    EXPECT_GE(c.z, -1.f);

    // Moving the camera a little moves the map by whole texels, so a point on the ground lands
    // on the same spot within a texel.
    GameView moved = v;
    moved.eye = v.eye + Vector3{0.013f, 0, 0.007f};
    moved.viewProj = Matrix4x4::Perspective(50, 540.f / 960.f, 0.3f, 150) * Matrix4x4::View(moved.eye, v.rot);
    ShadowFit fit2 = moved.Fit();
    fit2.AddCaster(Box({0, 1, 0}));
    ASSERT_EQ(fit.Side(1024), fit2.Side(1024));
    Matrix4x4 vp2 = fit2.ViewProj(1024);
    const float texel = 2.f / 1024;
    Vector3 a = vp.MultiplyPoint({3, 0, 5}), b = vp2.MultiplyPoint({3, 0, 5});
    float dx = std::fabs(a.x - b.x) / texel, dy = std::fabs(a.y - b.y) / texel;
    EXPECT_NEAR(dx, std::round(dx), 1e-2f);
    EXPECT_NEAR(dy, std::round(dy), 1e-2f);
}

}  // namespace
