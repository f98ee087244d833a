#pragma once

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/render/RenderOverlay.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RaycastTargets.h"

class Canvas;
class GameObject;
class Graphic;

// The UI's frame work, one per engine: lays canvases out, turns pointer input into UI events
// and draws the canvases.
//
// Events: a press goes to the topmost element under the pointer that handles it (or its
// nearest ancestor that does). Releasing on the element that took the press is a click. Moving
// more than dragThreshold pixels with the pointer down begins a drag on the element that
// handles drags: begin-drag, drag on every move, end-drag on release; a drag cancels the click.
// Each pointer is tracked on its own.
class EventSystem : public EngineSystem, public RenderOverlay {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem& Get();

    float dragThreshold = 10.f;  // screen pixels

    void Input() override;
    void DrawWorld(SpriteBatch& batch, const Camera& camera) override;
    void DrawScreen(SpriteBatch& batch, int width, int height) override;

    // Everything under a screen point that is a hit target, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
        results = RaycastAll(eventData.position);
    }
    bool IsPointerOverGameObject(int pointerId = 0) const;

    // The focused control (a text field being edited), or null.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // Lays every canvas out now (done before input and drawing each frame).
    void UpdateLayout();

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Runs every frame after the UI events (immediate-mode GUI passes register here).
    int AddGuiPass(std::function<void()> pass);
    void RemoveGuiPass(int id);

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
    };
    void OnDown(int id, Vector2 pos);
    void OnMove(int id, Vector2 pos);
    void OnUp(int id, Vector2 pos);
    void Refresh(PointerEventData& d, Vector2 pos);
    // The graphics to draw, in drawing order, with the alpha of the canvas groups over each.
    void CollectGraphics(Canvas* c, std::vector<Graphic*>& out, std::vector<float>* alphas);

    std::vector<Canvas*> canvases_;
    std::unordered_map<const Canvas*, RaycastTargets> targets_;  // per canvas, for raycasts
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    std::vector<std::pair<int, std::function<void()>>> guiPasses_;
    int nextGuiPass_ = 0;
};
