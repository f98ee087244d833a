#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/window/Screen.h"

namespace {

TEST(Camera, ScreenAndWorldRoundTrip) {
    Engine engine;
    Screen::SetSize(540, 960);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({1, 10, -10});
    go->transform()->LookAt(Vector3{1, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);

    // What the camera looks at lands in the middle of the screen, at its distance.
    Vector3 s = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(s.x, 270, 1e-2f);
    EXPECT_NEAR(s.y, 480, 1e-2f);
    EXPECT_NEAR(s.z, std::sqrt(200.f), 1e-3f);
    // Right in the world (+x) is right on the screen; up-screen is away from the camera here.
    EXPECT_GT(cam->WorldToScreenPoint({3, 0, 0}).x, 270);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 2}).y, 480);

    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 1, 3}, Vector3{-2, 0.5f, -1}}) {
        Vector3 sp = cam->WorldToScreenPoint(p);
        Ray r = cam->ScreenPointToRay(sp);
        Vector3 back = r.origin + r.direction * Vector3::Distance(r.origin, p);
        EXPECT_NEAR(Vector3::Distance(back, p), 0.f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(cam->ScreenToWorldPoint(sp), p), 0.f, 1e-3f);
    }
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    Engine engine;
    GameObject* other = GameObject::Create("Icon Camera");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = GameObject::Create("A");
    a->tag = "MainCamera";
    auto* ca = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("B");
    b->tag = "MainCamera";
    auto* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), ca);
    ca->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cb);
    ca->SetEnabled(true);
    EXPECT_EQ(Camera::main(), cb);  // re-enabled later: now second
}

}  // namespace
