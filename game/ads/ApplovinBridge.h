#pragma once

#include <functional>

// The one way the game asks for an ad. No ad network is wired in yet, so every rewarded ad
// answers "not available": the request returns false and neither action runs, so no reward is
// ever paid without a completed ad.
class ApplovinBridge {
public:
    // Shows a rewarded ad; `onCompleted` runs when it was watched to the end, `onFailed` when it
    // was shown but not completed. Returns whether an ad was shown.
    static bool ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onFailed);
};
