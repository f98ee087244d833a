/*
 * Feeds pointer input to a canvas and records which events reach a component. Down, Move and Up
 * each queue one input and then run a frame to process it, so a gesture is a Down, some Moves and
 * an Up with the same id. The test then compares an EventProbe's log with the expected sequence.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/window/Screen.h"

// A 540 x 960 screen (canvas scale 0.5) and helpers that drive the real input path.
struct UiFixture {
    Engine engine;
    Canvas* canvas;
    UiFixture() {
        // Set before the canvas is created, so that the canvas starts out with this screen size.
        Screen::SetSize(540, 960);
        canvas = UIFactory::CreateCanvas("Canvas");
    }
    void Frame() { engine.RunFrame(1.f / 60.f); }
    // `p` is in screen pixels, while Box takes reference units from the centre: at scale 0.5 a box
    // at {100, 0} on the canvas is pressed at {320, 480}.
    void Down(Vector2 p, int id = 0) {
        Input::InjectPointerDown(id, p);
        Frame();
    }
    void Move(Vector2 p, int id = 0) {
        Input::InjectPointerMove(id, p);
        Frame();
    }
    void Up(Vector2 p, int id = 0) {
        Input::InjectPointerUp(id, p);
        Frame();
    }
    // An image at a reference position (centre anchor), size in reference units.
    Image* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        return UIFactory::CreateImage(parent ? parent : canvas->transform(), name, nullptr, Color::White(),
                                      {0.5f, 0.5f}, pos, size);
    }
};

// Records every pointer event it receives, in order.
class EventProbe : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    RINGFALL_COMPONENT(EventProbe)
public:
    EventProbe() = default;
    EventProbe(const EventProbe&) = default;
    std::vector<std::string> log;
    std::vector<size_t> hitCounts;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        // Stays in step with the "drag" entries: hitCounts[i] is the number of hits carried by
        // drag i.
        hitCounts.push_back(e.hits.size());
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};
