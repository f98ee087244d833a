/*
 * Runs buttons as plain calls: each Button call compares this frame's releases with the remembered
 * press positions, queues its picture on the layer and returns whether it was clicked. Passes are
 * kept by the event system, while presses and queued items live in ImmediateGuiLayer.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImmediateGuiLayer.h"
#include "platform/window/Screen.h"

int ImmediateGui::AddPass(std::function<void()> pass) {
    // Called for its side effect: the layer must exist and be registered as an overlay to draw
    // what the pass queues.
    ImmediateGuiLayer::Get();
    return EventSystem::Get().AddGuiPass(std::move(pass));
}

void ImmediateGui::RemovePass(int id) { EventSystem::Get().RemoveGuiPass(id); }

bool ImmediateGui::Button(const Rect& r, std::shared_ptr<Texture> background) {
    auto& layer = ImmediateGuiLayer::Get();
    // The first button of a frame drops the last frame's items and records new presses before
    // releases are checked, so a tap that starts and ends within one frame still counts.
    if (layer.frame != Time::frameCount()) {
        layer.frame = Time::frameCount();
        layer.items.clear();
        for (const auto& t : Input::pointerTransitions())
            if (t.kind == PointerTransition::Kind::Down) layer.pressAt[t.pointerId] = t.position;
    }
    // Flips y to count from the bottom: on a screen 1080 high, y 20 with height 50 becomes 1080 -
    // 20 - 50 = 1010.
    Rect bl(r.x, float(Screen::height()) - r.y - r.height, r.width, r.height);
    bool clicked = false, held = false;
    for (const auto& t : Input::pointerTransitions()) {
        if (t.kind != PointerTransition::Kind::Up) continue;
        auto it = layer.pressAt.find(t.pointerId);
        if (it != layer.pressAt.end() && bl.Contains(it->second) && bl.Contains(t.position)) clicked = true;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        auto it = layer.pressAt.find(t.fingerId);
        if (t.phase != TouchPhase::Ended && it != layer.pressAt.end() && bl.Contains(it->second)) held = true;
    }
    layer.items.push_back({bl, std::move(background), held});
    return clicked;
}
