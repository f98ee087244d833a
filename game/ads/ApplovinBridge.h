#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class AdsApplovinManager;

// The one way the game asks for an ad. It lives on the persistent ads object, holds the ad
// manager, and adds the pacing of interstitials: at most one per TimeShowAds seconds of game
// clock (scaled time, so it does not run down while the game is paused). Rewarded ads pass
// straight through, since the player asked for them; one that is not available answers false
// and runs neither action, so no reward is ever paid without a completed ad.
class ApplovinBridge : public Behaviour {
    RINGFALL_COMPONENT(ApplovinBridge)
public:
    using Action = std::function<void()>;
    using RewardedService = std::function<bool(Action onCompleted, Action onFailed)>;

    static inline Ref<ApplovinBridge> instance;

    Ref<AdsApplovinManager> adsApplovin;
    float lastTimeShowAd = 0;  // game clock of the last interstitial shown

    // "Applovin_TimeShowAds" in the key-value store, 45 when absent; read on every use.
    static float TimeShowAds();
    static void SetTimeShowAds(float seconds);

    void InitAds();
    bool ShowInterAdsApplovin(Action onClose);
    // Shows a rewarded ad; `onCompleted` runs when it was watched to the end, `onFailed` when it
    // was shown but not completed. Returns whether an ad was shown.
    static bool ShowRewarAdsApplovin(Action onCompleted, Action onFailed);
    void ShowBannerAdsApplovin();
    void HidenBannerAdsApplovin();
    bool availableBanner() const;
    void CheckOpenAds();

    // Tests put a stand-in network for rewarded ads here; an empty one gives the ad manager back.
    static void SetRewardedService(RewardedService service);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline RewardedService rewarded_;
};
