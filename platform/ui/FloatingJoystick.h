#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

// The on-screen stick. It sits on a touch area (this object's rectangle, usually the lower half
// of the screen) with a background ring and a handle as children.
//
// - Values: Horizontal and Vertical in -1..1 with a combined length of at most 1 (handle
//   range 1); lengths below deadZone read 0; releasing returns both to 0 and re-centres the
//   handle.
// - The background is always visible. The first press after the stick is created drives it
//   where the background already stands in the layout; from the second press on, a new press
//   first moves the background to the touch point, and it stays there after release. A further
//   press while one is held changes nothing.
// - With no finger on it, WASD / arrow keys and a gamepad's left stick drive the same values.
class FloatingJoystick : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
    RINGFALL_COMPONENT(FloatingJoystick)
public:
    FloatingJoystick() = default;
    FloatingJoystick(const FloatingJoystick&) = default;

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1.f;
    float deadZone = 0.f;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool isHeld() const { return pointer_ >= 0; }
    int pressCount() const { return presses_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Update() override;

protected:
    void OnDisable() override;

private:
    void Drive(const Vector2& screenPos);
    void Show(const Vector2& value);
    Vector2 input_;
    int pointer_ = -1;
    int presses_ = 0;
};
