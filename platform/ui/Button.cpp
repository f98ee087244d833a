/*
 * Turns pointer events into a tint and a click. pressed_ holds the id of the pressing pointer, or
 * -1, and the methods that change it call ApplyTint afterwards so that the graphic follows.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

Button::Button() { frameCallbacks_ = false; }

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = -1;
    ApplyTint();
}

bool Button::Interactable() const {
    if (!interactable_) return false;
    // One enabled CanvasGroup with interactable off, on the button's object or an ancestor, is
    // enough to block it.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->isActiveAndEnabled() && !cg->interactable)
            return false;
    return true;
}

void Button::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) pressed_ = -1;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.get())
        g->stateTint = !interactable_ ? disabledColor : (pressed_ >= 0 ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!Interactable()) return;
    pressed_ = e.pointerId;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& e) {
    // Only the pointer that pressed can release: while pointer 0 holds, pointer 1 going up changes
    // nothing.
    if (pressed_ == e.pointerId) pressed_ = -1;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& /*e*/) {
    if (!Interactable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}
