/*
 * Checks a clip without an Animator: reading values between keys, turning elapsed time into clip
 * time, and writing a pose onto a skeleton. The first two need no engine, as they work on the
 * clip's data alone. The last one finds bones by their path below the root and changes local
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

TEST(AnimationClip, InterpolatesBetweenKeysAndHoldsOutside) {
    AnimationClip clip("Swing");
    clip.AddPositionKey("Arm", 1.f, {0, 2, 0});
    clip.AddPositionKey("Arm", 0.f, {0, 0, 0});  // out of order on purpose
    clip.AddPositionKey("Arm", 2.f, {4, 2, 0});
    clip.AddEulerKey("Arm", 0.f, {0, 0, 0});
    clip.AddEulerKey("Arm", 2.f, {0, 90, 0});
    ASSERT_EQ(clip.curves().size(), 1u);
    // A reference into the clip. It is still used after the key at 1 s is replaced, which is fine
    // because no further curve is added.
    const auto& c = clip.curves()[0];
    struct Case {
        float t;
        Vector3 want;
    };
    // Times before the first key and after the last give that key's value; 1.5 is midway between
    // (0, 2, 0) and (4, 2, 0).
    const Case cases[] = {{-1.f, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1.f, {0, 2, 0}}, {1.5f, {2, 2, 0}}, {5.f, {4, 2, 0}}};
    for (const auto& k : cases) {
        Vector3 p = AnimationClip::SamplePosition(c, k.t);
        EXPECT_NEAR(Vector3::Distance(p, k.want), 0.f, 1e-5f) << k.t;
    }
    // Normalised lerp half way between 0° and 90° about y is 45°.
    Quaternion half = AnimationClip::SampleRotation(c, 1.f);
    EXPECT_NEAR(half.eulerAngles().y, 45.f, 1e-3f);
    EXPECT_FLOAT_EQ(clip.length(), 2.f);
    clip.AddPositionKey("Arm", 1.f, {0, 3, 0});  // same time: replaces
    EXPECT_EQ(c.positions.size(), 3u);
    EXPECT_EQ(AnimationClip::SamplePosition(c, 1.f), Vector3(0, 3, 0));
}

TEST(AnimationClip, LocalTimeWrapsLoopsAndClampsTheRest) {
    AnimationClip loop("Run", true), once("Die", false);
    loop.SetLength(0.8f);
    once.SetLength(0.8f);
    // 2.0 holds two full rounds of 0.8, leaving 0.4.
    EXPECT_NEAR(loop.LocalTime(2.0), 0.4f, 1e-6f);
    EXPECT_NEAR(once.LocalTime(2.0), 0.8f, 1e-6f);
    EXPECT_EQ(loop.LocalTime(-1.0), 0.f);
    AnimationClip empty("Pose");
    // A clip without keys has length 0, which must not be used to wrap or divide.
    EXPECT_EQ(empty.LocalTime(3.0), 0.f);
}

TEST(AnimationClip, SampleAnimationWritesThePoseOntoTheBonesBelowTheRoot) {
    Engine engine;
    GameObject* root = GameObject::Create("Enemy");
    Transform* hips = GameObject::Create("Hips", root->transform())->transform();
    Transform* head = GameObject::Create("Head", GameObject::Create("Spine", hips)->transform())->transform();
    hips->SetLocalPosition({9, 9, 9});
    root->transform()->SetPosition({100, 0, 0});

    AnimationClip pose("PoseIdle");
    pose.AddPositionKey("Hips", 0.f, {0, 1, 0});
    pose.AddPositionKey("Hips", 1.f, {0, 0.5f, 0});
    // The path names Spine too, although it has no keys of its own.
    pose.AddEulerKey("Hips/Spine/Head", 0.f, {0, 30, 0});
    pose.AddPositionKey("Hips/Tail", 0.f, {1, 1, 1});  // this skeleton has no tail
    int warnings = 0;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level level, const std::string&) { warnings += level == Log::Level::Warning; });
    pose.SampleAnimation(root, 0.f);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(hips->localPosition(), Vector3(0, 1, 0));
    EXPECT_NEAR(head->localEulerAngles().y, 30.f, 1e-3f);
    // Only bones are written: the root keeps its place.
    EXPECT_EQ(root->transform()->position(), Vector3(100, 0, 0));
    pose.SampleAnimation(root, 0.5f);
    // Midway between 1 and 0.5.
    EXPECT_NEAR(hips->localPosition().y, 0.75f, 1e-6f);
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
}

}  // namespace
