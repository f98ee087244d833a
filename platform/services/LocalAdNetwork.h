#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/AdNetwork.h"

class AdCard;

// The desktop ad network: no traffic, placeholder ads drawn by the game (AdCard). Each unit
// loads after its delay and fills at its rate, failing otherwise with its failure code; the
// settings come from ads.json in the data folder. Delays run on the engine's unscaled clock (the
// simulated one in headless runs, so a run repeats), fills are drawn from a generator of the
// network's own (the game's draws stay as they were).
//
// A full-screen ad is shown as a card over everything: the game stands still under it (time
// scale 0, put back when it closes) and the app is told it went to the background and came back,
// as a phone does around a full-screen ad. Its impression is paid when it appears; a rewarded ad
// sends its reward, if earned, before it reports being hidden.
class LocalAdNetwork : public AdNetwork {
public:
    struct Unit {
        float loadDelay = 1.5f;  // seconds from a load request to its answer, 0..600
        float fillRate = 1.f;    // share of loads that fill, 0..1
        AdErrorCode failureCode = AdErrorCode::NoFill;
        float countdown = 5.f;    // seconds the card counts down, 0..120
        double revenue = 0.0015;  // dollars per impression, 0..100
    };
    struct Settings {
        float initDelay = 0.5f;  // seconds from Initialize to sdkInitialized, 0..60
        Unit interstitial, rewarded{1.5f, 1.f, AdErrorCode::NoFill, 15.f, 0.01},
            banner{2.f, 1.f, AdErrorCode::NoFill, 0, 0.0002}, appOpen{1.f, 1.f, AdErrorCode::NoFill, 3.f, 0.001};
        uint32_t seed = 1;
        std::string networkName = "LocalNetwork";
    };
    // Reads ads.json: absent gives the defaults; unreadable or not an object gives the defaults
    // with one warning; each value of the wrong type or out of range is left at its default or
    // clamped, with one warning naming them all.
    static Settings LoadSettings(const std::filesystem::path& file);

    using CardFactory = std::function<AdCard*(AdFormat format, float countdownSeconds)>;

    explicit LocalAdNetwork(Settings settings);
    ~LocalAdNetwork() override;

    // The look of the cards (content builds them); without one a bare card is made.
    void SetCardFactory(CardFactory factory) { cardFactory_ = std::move(factory); }
    const Settings& settings() const { return settings_; }
    // Changes a unit's settings from its next load on (tests, a settings screen).
    void SetUnit(AdFormat format, const Unit& unit);
    bool showing() const { return showingUnit_.size() > 0; }
    AdCard* currentCard() const { return card_.get(); }

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetEvents(AdNetworkEvents events) override { events_ = std::move(events); }
    void Initialize() override;
    void Load(const std::string& adUnitId, AdFormat format) override;
    bool IsReady(const std::string& adUnitId) const override;
    void Show(const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId) override;
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void Tick() override;

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Slot {
        AdFormat format = AdFormat::Interstitial;
        State state = State::Idle;
        double answerAt = 0;
        bool willFill = false;
    };
    const Unit& UnitOf(AdFormat format) const;
    AdInfo InfoOf(const std::string& adUnitId, AdFormat format) const;
    void OnCardClosed(bool completed);

    Settings settings_;
    std::mt19937 fills_;
    std::string sdkKey_;
    AdNetworkEvents events_;
    bool initialized_ = false;
    double initAt_ = -1;
    std::map<std::string, Slot> slots_;
    std::string showingUnit_;
    Ref<AdCard> card_;
    float timeScaleBefore_ = 1.f;
    CardFactory cardFactory_;
};
