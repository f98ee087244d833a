#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/services/AdNetwork.h"

class Button;
class Text;

// A full-screen ad of the local ad network: a card over everything with a countdown and a close
// button (CloseAdBtn). The countdown runs on the unscaled clock, since the game stands still
// under the card. An interstitial or app-open card can be closed once its countdown has ended;
// a rewarded card at any time, but it has earned its reward only if the countdown ended first.
// Its look is the game's (content builds it); its rules are here.
class AdCard : public Behaviour {
    RINGFALL_COMPONENT(AdCard)
public:
    AdFormat format = AdFormat::Interstitial;
    float countdownSeconds = 5.f;
    Ref<Text> countdownTxt;
    Ref<Button> closeBtn;  // CloseAdBtn
    // Shown in place of the countdown once a rewarded card has earned its reward.
    std::string earnedText;
    // Runs once, when the card is closed, with whether the countdown had ended.
    std::function<void(bool completed)> onClosed;

    bool completed() const { return completed_; }
    bool closed() const { return closed_; }
    float remaining() const;
    // The close button's click; ignored while closing is not allowed yet.
    void Close();

    void Start() override;
    void Update() override;

private:
    void Refresh();
    double shownAt_ = -1;
    bool completed_ = false;
    bool closed_ = false;
};
