#pragma once

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

// A clickable control: a click (press and release on it without dragging) runs onClick's
// listeners while the button is interactable. Its target graphic (the image on the same object
// unless set) shows the state: a little darker while pressed, grey when disabled.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    RINGFALL_COMPONENT(Button)
public:
    Button();
    Button(const Button&) = default;

    UIEvent<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.8f, 0.8f, 0.82f, 1);
    Color disabledColor = Color(0.62f, 0.62f, 0.65f, 0.9f);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool isPressed() const { return pressed_ >= 0; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ApplyTint();
    bool Interactable() const;
    bool interactable_ = true;
    int pressed_ = -1;
};
