#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/TweenHandle.h"

class CanvasGroup;
class GameObject;
class Transform;

// A panel over the menu or the level that slides up into place when its object is shown and
// back down before it is hidden. It runs on the real clock, so it moves while the game's time
// stands still (the pause panel). Showing the object (SetActive(true), as the HUD does for the
// daily offers on a new day) slides it in; Close slides it out and hides the object at the end.
// A show during the slide out, or a close during the slide in, turns it round from where it is.
class PanelSlide : public Behaviour {
    RINGFALL_COMPONENT(PanelSlide)
public:
    Ref<Transform> card;     // what slides; its place when shown is where the scene put it
    Ref<CanvasGroup> group;  // faded in and out with it, and deaf to the pointer while closing (optional)
    float duration = 0.3f;   // real seconds of each slide
    float travel = 1600.f;   // reference units below its place where the card starts

    // Slides out and hides the object; nothing when it is hidden already.
    void Close();
    bool closing() const { return closing_; }
    // Shows or hides `panel`: with its slide when it has one, at once otherwise.
    static void Show(GameObject* panel, bool shown);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Slide(float toY, float toAlpha, bool hideAtEnd);
    TweenHandle move_, fade_;
    bool closing_ = false;
    bool homeKnown_ = false;
    float homeY_ = 0;
};
