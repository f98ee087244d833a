#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "content/AdsFactory.h"
#include "game/ads/AdsApplovinManager.h"
#include "game/ads/ApplovinBridge.h"
#include "game/ads/OrnebayBridge.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/services/AdCard.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/window/Screen.h"

// Every analytics event, in order.
struct RecordedEvent {
    std::string name;
    nlohmann::ordered_json parameters;
    float gameTime;
};
class RecordingAnalytics : public AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<RecordedEvent>* out) : out_(out) {}
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        out_->push_back({name, parameters, Time::time()});
    }

private:
    std::vector<RecordedEvent>* out_;
};

// The run's persistent ads object over the local ad network (bare cards, no consent service),
// with a clock of the outside world that the test sets, on a throwaway key-value store.
struct AdsWorld {
    TempDir dir;
    Engine engine;
    LocalAdNetwork* net = nullptr;
    ApplovinBridge* bridge = nullptr;
    AdsApplovinManager* ads = nullptr;
    OrnebayBridge* services = nullptr;
    std::vector<RecordedEvent> events;
    double wall = 1.8e9;

    explicit AdsWorld(LocalAdNetwork::Settings settings = Quick()) {
        Screen::SetSize(540, 960);
        KeyValueStore::Load(dir.path() / "prefs.json");
        WallClock::SetSource([this] { return wall; });
        auto network = std::make_unique<LocalAdNetwork>(settings);
        net = network.get();
        Services::SetAds(std::move(network));
        Services::SetAnalytics(std::make_unique<RecordingAnalytics>(&events));
        Services::AttachToEngine();
        Log::SetQuiet(true);
        GameObject* go = AdsFactory::BuildServices();
        bridge = go->GetComponent<ApplovinBridge>();
        ads = go->GetComponent<AdsApplovinManager>();
        services = go->GetComponent<OrnebayBridge>();
    }
    ~AdsWorld() {
        Services::Reset();
        KeyValueStore::Reset();
        WallClock::SetSource({});
        Log::SetQuiet(false);
        Time::SetTimeScale(1.f);
    }
    // Settings that fill every unit a moment after it is asked for.
    static LocalAdNetwork::Settings Quick() {
        LocalAdNetwork::Settings s;
        s.initDelay = 0.1f;
        for (LocalAdNetwork::Unit* u : {&s.interstitial, &s.rewarded, &s.banner, &s.appOpen}) u->loadDelay = 0.2f;
        return s;
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    // Runs frames until `seconds` of the unscaled clock have passed.
    void Seconds(float seconds, float dt = 1.f / 60.f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
    AdCard* Card() const { return net->currentCard(); }
    // Ends the shown card's countdown (when `watch`) and closes it.
    void CloseCard(bool watch) {
        if (watch && Card()) Seconds(Card()->remaining() + 0.05f);
        if (AdCard* card = Card()) card->Close();
        Frames(1);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
};
