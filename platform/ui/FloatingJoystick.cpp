/*
 * Turns the position of one held pointer, or the movement axes when none is held, into a vector of
 * length at most 1 and moves the handle to match. A press claims the stick by its pointer id;
 * drags and the frame update then pass that pointer's position to Drive, which stores the value
 * and shows it. Release or disabling gives the pointer up and zeroes the value.
 */
#include "platform/ui/FloatingJoystick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
    if (pointer_ >= 0 || !background) return;
    pointer_ = e.pointerId;
    if (presses_ > 0) {
        // Only x and y follow the touch; the background keeps its depth.
        Vector3 p = background->transform()->position();
        background->transform()->SetPosition({e.position.x, e.position.y, p.z});
    }
    ++presses_;
    Drive(e.position);
}

void FloatingJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointer_) Drive(e.position);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = -1;
    input_ = {};
    Show(input_);
}

void FloatingJoystick::OnDisable() {
    pointer_ = -1;
    input_ = {};
    Show(input_);
}

void FloatingJoystick::Drive(const Vector2& screenPos) {
    if (!background) return;
    Vector3 c = background->WorldCenter();
    // Radius in screen pixels: half the background's width as drawn.
    Vector3 corners[4];
    background->GetWorldCorners(corners);
    float radius = (corners[2] - corners[1]).magnitude() * 0.5f * handleRange;
    if (radius <= 0) return;
    // With a radius of 100, a touch 30 right and 40 up of the centre gives (0.3, 0.4), length 0.5;
    // one 200 to the right gives 2 and is cut to 1.
    Vector2 v{(screenPos.x - c.x) / radius, (screenPos.y - c.y) / radius};
    float m = v.magnitude();
    if (m > 1.f) v = v / m;
    if (m < deadZone) v = {};
    input_ = v;
    Show(input_);
}

void FloatingJoystick::Show(const Vector2& value) {
    if (!handle || !background) return;
    Rect r = background->rect();
    handle->SetAnchoredPosition({value.x * r.width * 0.5f * handleRange, value.y * r.height * 0.5f * handleRange});
}

void FloatingJoystick::Update() {
    if (pointer_ >= 0) {
        // Follow the finger every frame, also before it has moved far enough to count as a drag.
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            if (t.fingerId == pointer_ && t.phase != TouchPhase::Ended) Drive(t.position);
        }
        // Leaving here keeps the axes from overwriting the held pointer's value.
        return;
    }
    Vector2 k{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    float m = k.magnitude();
    if (m > 1.f) k = k / m;
    if (m < deadZone) k = {};
    if (k != input_) {
        input_ = k;
        Show(input_);
    }
}
