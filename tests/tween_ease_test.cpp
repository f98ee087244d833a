#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

TEST(Ease, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InOutSine, 0.25f, 0.14645f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.want, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.f), 0.f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.f), 1.f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, -2.f), 0.f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 3.f), 1.f, 1e-6f) << e;
    }
}

TEST(Ease, DefaultFlashIsLinear) {
    for (float t = 0; t <= 1.f; t += 0.05f) EXPECT_NEAR(Easing::Evaluate(Ease::Flash, t), t, 1e-6f) << t;
}

TEST(Ease, FlashesSwingBetweenStartAndEnd) {
    // Four flashes: up, down, up, down, each a quarter of the run.
    const float four = 4.f;
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.125f, four, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, four, 0), 1.f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, four, 0), 0.f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.f, four, 0), 0.f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.f, 3.f, 0), 1.f, 1e-6f);
    // InFlash starts each swing slowly, OutFlash ends it slowly.
    EXPECT_LT(Easing::Evaluate(Ease::InFlash, 0.125f, four, 0), 0.5f);
    EXPECT_GT(Easing::Evaluate(Ease::OutFlash, 0.125f, four, 0), 0.5f);
    // Full decay: the swings have died out at the end value; negative decay toward the start.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.f, four, 1.f), 1.f, 1e-6f);
    // Halfway through, the trough of a fully decaying flash has risen half way to the end.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, four, 1.f), 0.5f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.f, 3.f, -1.f), 0.f, 1e-6f);
}

}  // namespace
