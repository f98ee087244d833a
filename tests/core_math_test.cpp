#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {

TEST(SmoothDampAngle, OppositeHeadingTurnsTowardPlusX) {
    // Exactly 180 degrees apart is taken as +180, so a character facing +z turns through +x.
    float v = 0, yaw = 0;
    yaw = Mathf::SmoothDampAngle(yaw, 180.f, v, 0.1f, 0.02f);
    EXPECT_GT(yaw, 0.f);
    EXPECT_GT(v, 0.f);
    Vector3 f = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
    EXPECT_GT(f.x, 0.f);
}

TEST(SmoothDampAngle, ResultIsNotWrapped) {
    float v = 0;
    float yaw = 350.f;
    for (int i = 0; i < 200; ++i) yaw = Mathf::SmoothDampAngle(yaw, 20.f, v, 0.1f, 0.02f);
    EXPECT_NEAR(yaw, 380.f, 1e-3f);
}

TEST(SmoothDamp, NeverOvershootsAndMatchesTheClosedForm) {
    // One step by hand: T = 0.1, dt = 0.02 -> omega = 20, x = 0.4.
    float v = 0;
    float out = Mathf::SmoothDamp(0.f, 10.f, v, 0.1f, 0.02f);
    float x = 0.4f, e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float c = -10.f, t = (0 + 20.f * c) * 0.02f;
    EXPECT_FLOAT_EQ(out, 10.f + (c + t) * e);
    EXPECT_FLOAT_EQ(v, (0 - 20.f * t) * e);
    for (int i = 0; i < 500; ++i) {
        out = Mathf::SmoothDamp(out, 10.f, v, 0.1f, 0.02f);
        ASSERT_LE(out, 10.f);
    }
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3.f, 10.f, v, 0.1f, 0.f), 3.f);
}

TEST(DeltaAngle, WrapsIntoHalfOpenRange) {
    struct Case { float from, to, want; };
    const Case cases[] = {{0, 180, 180}, {0, -180, 180}, {0, 190, -170}, {350, 10, 20}, {10, 350, -20}, {0, 720, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.want) << c.from << "->" << c.to;
}

TEST(Quaternion, EulerOrderAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // +z pitched down by x=90 gives -y; yaw leaves -y alone.
    Vector3 f = q * Vector3::forward();
    EXPECT_NEAR(f.y, -1.f, 1e-5f);
    // +x is untouched by pitch, then yawed 90 to -z.
    Vector3 r = q * Vector3::right();
    EXPECT_NEAR(r.z, -1.f, 1e-5f);
    Vector3 e = Quaternion::Euler(30, 45, 60).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 45, 1e-3f);
    EXPECT_NEAR(e.z, 60, 1e-3f);
}

TEST(Quaternion, LookRotationAndLerp) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    Vector3 f = q * Vector3::forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5f);
    EXPECT_NEAR(q.eulerAngles().y, 90.f, 1e-3f);
    // Lerp goes the short way even when the inputs are on opposite hemispheres.
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    Vector3 mid = Quaternion::Lerp(a, negB, 0.5f).eulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0, mid.y), 0.f, 1e-3f);
}

TEST(Mathf, RepeatWrapsNegativeValues) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.f, 360.f), 350.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.f, 360.f), 10.f);
}

}  // namespace
