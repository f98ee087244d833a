#pragma once

#include <functional>
#include <string>

// The ad network behind the game's ads: interstitial, rewarded, banner and app-open units,
// loaded, tested and shown by unit id, with its results as events. The desktop build has a
// local network (LocalAdNetwork); a phone build puts its mediation SDK behind the same calls.
// Every event arrives on the main thread.
enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

const char* AdFormatName(AdFormat format);  // "INTER", "REWARDED", "BANNER", "APPOPEN"

// The network's failure codes, with the names the game logs.
enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NoNetwork = -1009,
    Timeout = -1001,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
const char* AdErrorCodeName(AdErrorCode code);

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;  // the network that served the ad
    double revenue = 0;       // of this impression, in US dollars
};

struct AdNetworkEvents {
    std::function<void()> sdkInitialized;
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, AdFormat, AdErrorCode)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, AdErrorCode)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> rewardReceived;
    std::function<void(const AdInfo&)> revenuePaid;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetEvents(AdNetworkEvents events) = 0;
    // Starts the network; sdkInitialized follows.
    virtual void Initialize() = 0;
    virtual void Load(const std::string& adUnitId, AdFormat format) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    // Shows a ready full-screen ad; displayFailed when it cannot be.
    virtual void Show(const std::string& adUnitId) = 0;
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Once a frame, on the main thread (the services system calls it).
    virtual void Tick() {}
};
