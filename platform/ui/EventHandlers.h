#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

// One UI element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    int depth = 0;  // larger is drawn later (on top)
    bool isValid() const { return gameObject != nullptr; }
};

// What a pointer handler learns about the pointer. Positions are screen pixels, origin
// bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // movement since the previous event of this pointer
    Vector2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;         // what received the press
    Ref<GameObject> pointerDrag;          // what receives the drag
    RaycastResult pointerCurrentRaycast;  // the topmost element under the pointer
    RaycastResult pointerPressRaycast;
    std::vector<RaycastResult> hits;  // everything under the pointer, topmost first
};

// Behaviours implement these to receive pointer events; the event goes to the topmost element
// under the pointer that handles it, or its nearest ancestor that does.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
