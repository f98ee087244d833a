#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/TweenHandle.h"

class Button;
class RectTransform;
class Text;

// The end screen's multiplier bar: a selector slides back and forth over zones ×2 ×3 ×4 ×3 ×2
// and the screen shows the level's coins times the zone under it. The watch button stops the
// selector and pays that amount once.
class UIBonus : public Behaviour {
    RINGFALL_COMPONENT(UIBonus)
public:
    Ref<RectTransform> Select;  // the selector; it moves along its local X axis
    Ref<Text> coinTxt;          // the multiplied coin amount
    Ref<Text> adXTxt;           // " X" and the multiplier
    Ref<Button> WatchBtn;       // the watch button; disabled once the bonus is paid (optional)

    // The multiplier of the zone at a selector position: 2 from 163 out, 3 from 55, 4 inside.
    static int Multiplier(float localX);

    // The watch button: asks for a rewarded ad, and an ad watched to the end stops the selector
    // and pays the level's coins times the zone it stopped in. One bonus per end screen: the
    // payment disables the button, and later presses and ads pay nothing.
    void WatchAdsBtn();

    void OnEnable() override;
    void OnDisable() override;

    bool paid() const { return paid_; }

private:
    void Refresh();
    TweenHandle slide_;
    bool paid_ = false;
};
