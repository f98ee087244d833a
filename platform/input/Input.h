#pragma once

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse, which is finger 0) as seen in the current frame. Positions are
// screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// A pointer transition in the order it happened within the frame; the UI event system consumes
// these so that a press and release inside one frame still count as a tap.
struct PointerTransition {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int pointerId;
    Vector2 position;
};

// Something that produces input at the start of every frame, before it is applied: the window's
// event pump, an input script, the autopilot. Everything it injects is applied in that frame.
class InputFeeder {
public:
    virtual ~InputFeeder() = default;
    virtual void Feed() = 0;
};

// The game's view of the keyboard, pointers, gamepad and text entry for the current frame.
// Real devices and injected input go through the same queue, applied once at the start of each
// frame; injecting during a frame takes effect at the next frame's input phase.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // "Horizontal" / "Vertical": arrow keys or WASD (-1, 0, 1) combined with the gamepad's left
    // stick, the longer of the two winning; anything else reads 0.
    static float GetAxisRaw(const std::string& axis);

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<PointerTransition>& pointerTransitions();
    // The first pointer that is down, or the last place any pointer was.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Text typed this frame (UTF-8) and the IME text being composed (not yet committed).
    static const std::string& inputString();
    static const std::string& compositionString();
    // Asks the platform for text entry (on-screen keyboard, IME) while a text field edits.
    static void SetTextInputActive(bool active);
    static bool textInputActive();

    // Injection: the one way in for devices, scripts and the autopilot.
    static void InjectPointerDown(int pointerId, Vector2 screenPos);
    static void InjectPointerMove(int pointerId, Vector2 screenPos);
    static void InjectPointerUp(int pointerId, Vector2 screenPos);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(const std::string& utf8);
    static void InjectComposition(const std::string& utf8);
    // Gamepad left stick, each axis -1..1 with y up.
    static void InjectGamepadStick(float x, float y);
    // Forgets held keys and pointers (focus loss: the release events will never come).
    static void InjectReleaseAll();

    static void AddFeeder(InputFeeder* feeder);
    static void RemoveFeeder(InputFeeder* feeder);
};
