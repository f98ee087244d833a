#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/TweenHandle.h"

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

    // The multiplier of the zone at a selector position: 2 from 163 out, 3 from 55, 4 inside.
    static int Multiplier(float localX);

    // The watch button. No rewarded ad network exists yet, so the reward is paid at once; it is
    // paid once per end screen (later presses do nothing).
    void WatchAdsBtn();

    void OnEnable() override;
    void OnDisable() override;

    bool paid() const { return paid_; }

private:
    void Refresh();
    TweenHandle slide_;
    bool paid_ = false;
};
