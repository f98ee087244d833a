/*
 * Turns queued input events into the per-frame state that the static Input calls read. Injection
 * only queues; once a frame UpdateOnce clears the one-frame state, lets the feeders add events,
 * then applies the queue in order. Held keys, held pointers, the stick and the composition carry
 * over between frames, while key edges, typed text and transitions last for one. The Input
 * functions at the end keep no state of their own and reach the system through the engine.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

InputSystem& InputSystem::Get() { return Engine::Get().GetOrCreateSystem<InputSystem>(); }

// Adding a feeder twice has no effect, so it feeds once a frame. The raw pointer is called each
// frame until removed, so the feeder must stay alive that long.
void InputSystem::AddFeeder(InputFeeder* f) {
    if (std::find(feeders_.begin(), feeders_.end(), f) == feeders_.end()) feeders_.push_back(f);
}

void InputSystem::RemoveFeeder(InputFeeder* f) {
    feeders_.erase(std::remove(feeders_.begin(), feeders_.end(), f), feeders_.end());
}

void InputSystem::UpdateOnce() {
    // A second call in the same frame must do nothing, or it would wipe the presses and releases
    // the first one set.
    if (lastFrame_ == Time::frameCount()) return;
    lastFrame_ = Time::frameCount();

    down_.fill(false);
    up_.fill(false);
    text_.clear();
    transitions_.clear();
    mouseDownThisFrame_ = mouseUpThisFrame_ = false;
    // Released pointers are reported for one frame, then forgotten; held ones become stationary.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.down; }),
                    pointers_.end());
    for (auto& p : pointers_) {
        p.phase = TouchPhase::Stationary;
        p.delta = {};
    }

    // Because of the copy, a feeder removed by an earlier one in this loop is still fed this
    // frame, and one added here starts with the next.
    auto feeders = feeders_;  // a feeder may remove itself when its script ends
    for (auto* f : feeders) f->Feed();
    // Taken only after the feeders have run, so what they inject is applied in this frame. The
    // clear gives the moved-from queue a known empty state.
    auto queue = std::move(queue_);
    queue_.clear();
    for (auto& e : queue) Apply(e);
}

void InputSystem::Apply(const Event& e) {
    auto find = [&](int id) {
        return std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    };
    switch (e.type) {
        case Event::Type::PointerDown: {
            auto it = find(e.id);
            if (it != pointers_.end() && it->down) break;  // already down: a duplicate press
            // An entry that is present but up was released earlier in this frame. The new press
            // replaces it, keeping one entry per id, while the transitions still list both the
            // release and the press.
            if (it != pointers_.end()) pointers_.erase(it);
            pointers_.push_back({e.id, e.pos, {}, TouchPhase::Began, true});
            transitions_.push_back({PointerTransition::Kind::Down, e.id, e.pos});
            lastPointerPos_ = e.pos;
            if (e.id == 0) {
                mouseDown_ = true;
                mouseDownThisFrame_ = true;
            }
            break;
        }
        case Event::Type::PointerMove: {
            lastPointerPos_ = e.pos;
            auto it = find(e.id);
            if (it == pointers_.end() || !it->down) break;  // hover: only the position matters
            // Summed over the frame: moves from x 10 to 13 and then to 18 leave a delta of 8.
            it->delta += e.pos - it->position;
            it->position = e.pos;
            // A pointer pressed in this frame keeps Began even if it has moved; the delta still
            // tells of the movement.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            transitions_.push_back({PointerTransition::Kind::Move, e.id, e.pos});
            break;
        }
        case Event::Type::PointerUp: {
            auto it = find(e.id);
            if (it == pointers_.end() || !it->down) break;
            it->delta += e.pos - it->position;
            it->position = e.pos;
            // The entry stays until the next update so the end can be seen. After a press and
            // release in one frame the phase reads Ended, and only the transitions still show the
            // press.
            it->phase = TouchPhase::Ended;
            it->down = false;
            transitions_.push_back({PointerTransition::Kind::Up, e.id, e.pos});
            lastPointerPos_ = e.pos;
            if (e.id == 0) {
                mouseDown_ = false;
                mouseUpThisFrame_ = true;
            }
            break;
        }
        case Event::Type::KeyDown: {
            auto k = static_cast<size_t>(e.key);
            // Codes beyond the table are dropped. A press and release in one frame leave keys_
            // false with down_ and up_ both true, so the tap is not lost.
            if (k >= keys_.size() || keys_[k]) break;  // key repeat is not a new press
            keys_[k] = true;
            down_[k] = true;
            break;
        }
        case Event::Type::KeyUp: {
            auto k = static_cast<size_t>(e.key);
            if (k >= keys_.size() || !keys_[k]) break;
            keys_[k] = false;
            up_[k] = true;
            break;
        }
        case Event::Type::Text:
            text_ += e.text;
            // Committed text takes the place of what was being composed.
            composition_.clear();
            break;
        case Event::Type::Composition:
            composition_ = e.text;
            break;
        case Event::Type::Stick:
            stick_ = e.pos;
            break;
        case Event::Type::ReleaseAll:
            // Everything held gets an ordinary release, so code waiting for key-up or Ended sees
            // one. Events queued after this one still apply on top of it.
            for (size_t k = 0; k < keys_.size(); ++k)
                if (keys_[k]) {
                    keys_[k] = false;
                    up_[k] = true;
                }
            for (auto& p : pointers_)
                if (p.down) {
                    p.down = false;
                    p.phase = TouchPhase::Ended;
                    transitions_.push_back({PointerTransition::Kind::Up, p.id, p.position});
                }
            // Must be read before mouseDown_ is cleared, or the release would go unreported.
            if (mouseDown_) mouseUpThisFrame_ = true;
            mouseDown_ = false;
            stick_ = {};
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Facade

namespace {
InputSystem& S() { return InputSystem::Get(); }
// Caps the code at the last key, so an out-of-range one reads that key's slot and not memory
// beyond it.
size_t K(KeyCode k) { return std::min(static_cast<size_t>(k), static_cast<size_t>(KeyCode::Count) - 1); }
void Q(InputSystem::Event e) { S().Queue(std::move(e)); }
using ET = InputSystem::Event::Type;
}  // namespace

bool Input::GetKey(KeyCode key) { return S().keys_[K(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().down_[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up_[K(key)]; }
bool Input::anyKeyDown() {
    auto& d = S().down_;
    // A press of pointer 0 counts as a key here; presses by other pointers do not.
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; }) || S().mouseDownThisFrame_;
}

float Input::GetAxisRaw(const std::string& axis) {
    float keys = 0, pad = 0;
    if (axis == "Horizontal") {
        keys = (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow) ? 1.f : 0.f) -
               (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow) ? 1.f : 0.f);
        pad = S().stick_.x;
    } else if (axis == "Vertical") {
        keys = (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow) ? 1.f : 0.f) -
               (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow) ? 1.f : 0.f);
        pad = S().stick_.y;
    }
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

int Input::touchCount() { return static_cast<int>(S().pointers_.size()); }
// A bad index gives a default Touch, whose phase is Began, so check touchCount first. Indexes
// shift as pointers leave; follow a finger by fingerId.
Touch Input::GetTouch(int index) {
    auto& p = S().pointers_;
    if (index < 0 || index >= static_cast<int>(p.size())) return {};
    return {p[index].id, p[index].position, p[index].delta, p[index].phase};
}
const std::vector<PointerTransition>& Input::pointerTransitions() { return S().transitions_; }
Vector2 Input::mousePosition() {
    // Pointers are kept in order of pressing, so this is the one held longest.
    for (auto& p : S().pointers_)
        if (p.down) return p.position;
    return S().lastPointerPos_;
}
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseDown_; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDownThisFrame_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUpThisFrame_; }

const std::string& Input::inputString() { return S().text_; }
const std::string& Input::compositionString() { return S().composition_; }
void Input::SetTextInputActive(bool active) {
    auto& s = S();
    // The handler hears only of changes, and runs after textActive_ is set, so it reads the new
    // state. Ending entry drops any uncommitted composition.
    if (s.textActive_ == active) return;
    s.textActive_ = active;
    if (!active) s.composition_.clear();
    if (s.textInputHandler) s.textInputHandler(active);
}
bool Input::textInputActive() { return S().textActive_; }

void Input::InjectPointerDown(int pointerId, Vector2 p) { Q({ET::PointerDown, pointerId, p, KeyCode::None, {}}); }
void Input::InjectPointerMove(int pointerId, Vector2 p) { Q({ET::PointerMove, pointerId, p, KeyCode::None, {}}); }
void Input::InjectPointerUp(int pointerId, Vector2 p) { Q({ET::PointerUp, pointerId, p, KeyCode::None, {}}); }
void Input::InjectKeyDown(KeyCode key) { Q({ET::KeyDown, 0, {}, key, {}}); }
void Input::InjectKeyUp(KeyCode key) { Q({ET::KeyUp, 0, {}, key, {}}); }
void Input::InjectText(const std::string& utf8) { Q({ET::Text, 0, {}, KeyCode::None, utf8}); }
void Input::InjectComposition(const std::string& utf8) { Q({ET::Composition, 0, {}, KeyCode::None, utf8}); }
// The stick's axes travel in the event's position field.
void Input::InjectGamepadStick(float x, float y) { Q({ET::Stick, 0, {x, y}, KeyCode::None, {}}); }
void Input::InjectReleaseAll() { Q({ET::ReleaseAll, 0, {}, KeyCode::None, {}}); }
void Input::AddFeeder(InputFeeder* feeder) { S().AddFeeder(feeder); }
void Input::RemoveFeeder(InputFeeder* feeder) { S().RemoveFeeder(feeder); }
