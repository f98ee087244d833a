#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/KeyCode.h"
#include "platform/ui/FloatingJoystick.h"
#include "support/UiFixture.h"

namespace {

// Stick of 300 reference units (150 px at 540 x 960, radius 75 px) whose background stands at
// reference (0, -250) of the lower 55 % touch area.
struct StickFixture : UiFixture {
    FloatingJoystick* stick;
    StickFixture() {
        stick = UIFactory::CreateJoystick(canvas->transform(), "Joystick", {0, -250}, 300);
        Frame();
    }
    Vector2 BackgroundCentre() const {
        Vector3 c = stick->background->WorldCenter();
        return {c.x, c.y};
    }
};

TEST(FloatingJoystick, FirstPressDrivesWhereTheBackgroundStands) {
    StickFixture f;
    Vector2 home = f.BackgroundCentre();
    // Press 30 px right of the background's centre: the stick reads 30/75 right at once.
    f.Down(home + Vector2{30, 0}, 3);
    EXPECT_EQ(f.BackgroundCentre(), home);
    EXPECT_NEAR(f.stick->Horizontal(), 0.4f, 1e-4f);
    EXPECT_NEAR(f.stick->Vertical(), 0.f, 1e-4f);
    // Following the finger below the drag threshold.
    f.Move(home + Vector2{30, 36}, 3);
    EXPECT_NEAR(f.stick->Vertical(), 0.48f, 1e-4f);
    f.Up(home + Vector2{30, 36}, 3);
    EXPECT_EQ(f.stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(f.stick->handle->anchoredPosition(), Vector2(0, 0));
}

TEST(FloatingJoystick, LaterPressesMoveTheBackgroundFirst) {
    StickFixture f;
    Vector2 home = f.BackgroundCentre();
    f.Down(home, 1);
    f.Up(home, 1);
    Vector2 p = home + Vector2{-120, 60};
    f.Down(p, 1);
    EXPECT_NEAR((f.BackgroundCentre() - p).magnitude(), 0.f, 0.01f);
    EXPECT_NEAR(f.stick->Direction().magnitude(), 0.f, 1e-4f);  // centred under the finger
    // A second finger while the first is held changes nothing.
    f.Down(p + Vector2{50, 50}, 2);
    EXPECT_NEAR((f.BackgroundCentre() - p).magnitude(), 0.f, 0.01f);
    f.Up(p + Vector2{50, 50}, 2);
    f.Move(p + Vector2{0, 75}, 1);
    EXPECT_NEAR(f.stick->Vertical(), 1.f, 1e-4f);
    f.Up(p + Vector2{0, 75}, 1);
    // The background stays where the last press put it, and stays visible.
    EXPECT_NEAR((f.BackgroundCentre() - p).magnitude(), 0.f, 0.01f);
    EXPECT_TRUE(f.stick->background->gameObject()->activeInHierarchy());
}

TEST(FloatingJoystick, ValuesAreClampedToTheUnitCircle) {
    struct Case {
        Vector2 offset;  // pixels from the centre
        Vector2 want;
    };
    const Case cases[] = {
        {{75, 0}, {1, 0}},
        {{300, 0}, {1, 0}},
        {{-200, -200}, {-0.70710678f, -0.70710678f}},
        {{45, 60}, {0.6f, 0.8f}},
    };
    for (const auto& c : cases) {
        StickFixture f;
        Vector2 home = f.BackgroundCentre();
        // Press on the stick, then pull: the finger may leave the touch area while held.
        f.Down(home, 1);
        f.Move(home + c.offset, 1);
        EXPECT_NEAR(f.stick->Horizontal(), c.want.x, 1e-4f);
        EXPECT_NEAR(f.stick->Vertical(), c.want.y, 1e-4f);
        EXPECT_LE(f.stick->Direction().magnitude(), 1.f + 1e-5f);
    }
}

TEST(FloatingJoystick, DeadZoneAndKeys) {
    StickFixture f;
    f.stick->deadZone = 0.2f;
    Vector2 home = f.BackgroundCentre();
    f.Down(home + Vector2{7.5f, 0}, 1);  // 0.1 of the radius
    EXPECT_EQ(f.stick->Direction(), Vector2(0, 0));
    f.Up(home, 1);
    Input::InjectKeyDown(KeyCode::W);
    Input::InjectKeyDown(KeyCode::D);
    f.Frame();
    f.Frame();
    EXPECT_NEAR(f.stick->Horizontal(), 0.70710678f, 1e-4f);
    EXPECT_NEAR(f.stick->Vertical(), 0.70710678f, 1e-4f);
    Input::InjectKeyUp(KeyCode::W);
    Input::InjectKeyUp(KeyCode::D);
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.stick->Direction(), Vector2(0, 0));
}

}  // namespace
