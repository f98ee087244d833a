#pragma once

#include "platform/core/Behaviour.h"

// Fades a whole UI subtree (alpha multiplies down the hierarchy) and can make it ignore the
// pointer (blocksRaycasts false) or stop its controls (interactable false).
class CanvasGroup : public Behaviour {
    RINGFALL_COMPONENT(CanvasGroup)
public:
    CanvasGroup() { frameCallbacks_ = false; }
    CanvasGroup(const CanvasGroup&) = default;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
};
