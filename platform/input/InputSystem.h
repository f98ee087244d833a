#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"

// The engine's input state behind the Input facade, one per engine. The queue is applied at
// the first input hook of a frame (UpdateOnce is idempotent within a frame, so other systems
// that need fresh input simply call it first).
class InputSystem : public EngineSystem {
public:
    static InputSystem& Get();

    void Input() override { UpdateOnce(); }
    void UpdateOnce();

    struct Event {
        enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Composition, Stick, ReleaseAll };
        Type type;
        int id = 0;
        Vector2 pos;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    void Queue(Event e) { queue_.push_back(std::move(e)); }

    void AddFeeder(InputFeeder* f);
    void RemoveFeeder(InputFeeder* f);
    // The window turns the platform's text entry on and off through this.
    std::function<void(bool)> textInputHandler;

    struct Pointer {
        int id;
        Vector2 position, delta;
        TouchPhase phase;
        bool down;
    };

private:
    friend class ::Input;
    void Apply(const Event& e);

    std::vector<Event> queue_;
    std::vector<InputFeeder*> feeders_;
    uint64_t lastFrame_ = UINT64_MAX;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{}, down_{}, up_{};
    std::vector<Pointer> pointers_;  // down this frame or released this frame (phase Ended)
    std::vector<PointerTransition> transitions_;
    Vector2 lastPointerPos_;
    bool mouseDown_ = false, mouseDownThisFrame_ = false, mouseUpThisFrame_ = false;
    Vector2 stick_;
    std::string text_, composition_;
    bool textActive_ = false;
};
