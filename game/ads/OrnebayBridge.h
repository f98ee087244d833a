#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

class AnalyticsManager;
class GDPRScript;
class PromotionManager;

// The services bridge: a persistent singleton through which the game reaches the outside
// services: consent (GDPRScript, which starts the ads), analytics and remote settings
// (AnalyticsManager), the ad timings kept in the key-value store, the store page (rate), the
// screenshot (share) and the cross-promotion button (PromotionManager). It also holds the
// mobile-ads network's app-open ad, which needs InitAds; nothing calls that, and this device has
// no such network, so its returns only log that no ad is ready (the ad network's own app-open ad
// of AdsApplovinManager is the one shown).
class OrnebayBridge : public Behaviour {
    RINGFALL_COMPONENT(OrnebayBridge)
public:
    static inline Ref<OrnebayBridge> instance;

    std::string url;  // the store page (deployment settings)
    bool isHaveGDPR = false;
    Ref<AnalyticsManager> analytics;
    Ref<PromotionManager> promo;
    Ref<GDPRScript> gdpr;
    std::string appopenID;
    bool isAppOpenAdsShowOnStartUp = false;
    bool isCanShowAOAWhenBackToGame = true;
    double _expireTime = 0;  // wall-clock seconds; 0: no ad
    bool appOpenAd = false;  // an app-open ad of the mobile-ads network is held
    double _timeStartPause = 0;

    // Key-value settings, read on every use.
    static float TimeShowAOA();  // "TimeShowAOA", 10
    static float TimeShowAds();  // "TimeShowAds", 45
    static void SetTimeShowAds(float seconds);
    static int OpenAdsOnPlay();           // "OpenAdsOnAwake", 0
    static int RewardedLevelPlayToday();  // "RewardedLevelPlayToday", 0
    // The screenshot of Share, in the cache folder.
    static constexpr const char* kShareFileName = "shared img.png";

    // An analytics event without parameters (works with or without a bridge).
    static void LogEvent(const std::string& eventName);
    static std::string GetConfig(const std::string& cfgName);

    // Sets isHaveGDPR and shows or hides the menu's privacy button to match.
    void SetHaveGDPR(bool required);

    void RateGame();
    void Rate() { RateGame(); }
    void ShareGame();
    void Share() { ShareGame(); }
    void SetCrosspromotionPosition(int positionID);
    void ShowPromotion();
    void HidePromotion();
    PromotionManager* Crosspromotion() const;

    void InitAds();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void ShowAdsOnStartUp();
    void ShowAdIfReady();
    bool IsAdAvailable() const;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Routine IEShare();
};
