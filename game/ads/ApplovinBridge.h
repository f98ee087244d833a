#pragma once

#include <functional>

// The one way the game asks for an ad. No ad network is wired in yet: until one installs its
// rewarded-ad service, every rewarded ad answers "not available" (the request returns false and
// neither action runs), so no reward is ever paid without a completed ad.
class ApplovinBridge {
public:
    using RewardedService = std::function<bool(std::function<void()> onCompleted, std::function<void()> onFailed)>;

    // Shows a rewarded ad; `onCompleted` runs when it was watched to the end, `onFailed` when it
    // was shown but not completed. Returns whether an ad was shown.
    static bool ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onFailed);

    // The ad layer (or a test) installs the service that shows rewarded ads; an empty one puts
    // back "not available".
    static void SetRewardedService(RewardedService service);

private:
    static inline RewardedService rewarded_;
};
