// The ad manager and the pacing bridge over the local ad network: back-off, rewarded outcomes,
// interstitial pacing on the game clock, app-open ads at start-up and on returns, revenue events.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "support/AdsWorld.h"

namespace {

// A unit whose loads fail at once. With no load delay, the time between two failures is the
// back-off alone.
LocalAdNetwork::Unit Failing() {
    LocalAdNetwork::Unit u;
    u.loadDelay = 0;
    u.fillRate = 0;
    return u;
}

// Waits until the ads have started and every unit has answered its first load.
void Started(AdsWorld& w) {
    w.Seconds(0.6f);
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_TRUE(w.ads->sdkInitialized());
}

}  // namespace

TEST(AdsBackOff, AFailingUnitRetriesAfter2To64SecondsAndOneFillStartsAgain) {
    LocalAdNetwork::Settings s = AdsWorld::Quick();
    s.interstitial = Failing();
    AdsWorld w(s);
    // The game time at which the count of failures in a row reached n.
    std::map<int, float> reached;
    // Reaching 8 failures takes seven waits, 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s. The limit of
    // 400 s ends the loop if the retries ever stop.
    while (w.ads->retryAttemptInter < 8 && Time::time() < 400) {
        w.Frames(1, 0.05f);
        // emplace keeps the first time stored for a count and ignores the later frames with the
        // same count.
        reached.emplace(w.ads->retryAttemptInter, Time::time());
    }
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    // For n = 3 this compares the time from the third failure to the fourth with expected[2], 8 s.
    // Times are known only to the 0.05 s frame step, hence the slack of 0.06.
    for (int n = 1; n <= 7; ++n)
        EXPECT_NEAR(reached[n + 1] - reached[n], expected[n - 1], 0.06f) << "after failure " << n;

    // One fill puts the count back to 0, so the next failure waits 2 s again.
    LocalAdNetwork::Unit fills = Failing();
    fills.fillRate = 1;
    w.net->SetUnit(AdFormat::Interstitial, fills);
    while (w.ads->retryAttemptInter != 0 && Time::time() < 600) w.Frames(1, 0.05f);
    ASSERT_EQ(w.ads->retryAttemptInter, 0);
    ASSERT_TRUE(w.ads->ShowInterstitial(nullptr));
    LocalAdNetwork::Unit slow = Failing();
    slow.loadDelay = 0.5f;
    // Set while the ad is still up, so the load that follows its close meets the failing unit.
    w.net->SetUnit(AdFormat::Interstitial, slow);
    w.CloseCard(true);
    while (w.ads->retryAttemptInter == 0 && Time::time() < 700) w.Frames(1, 0.05f);
    const float first = Time::time();
    while (w.ads->retryAttemptInter == 1 && Time::time() < 700) w.Frames(1, 0.05f);
    // Between the first failure and the second lie the 2 s back-off and the 0.5 s the new load
    // takes to fail, 2.5 s in all.
    EXPECT_NEAR(Time::time() - first, 2.f + slow.loadDelay, 0.06f);
}

TEST(AdsRewarded, OnlyAnAdWatchedToTheEndPaysAndEachOutcomeRunsOnce) {
    const struct {
        const char* name;
        bool watch;
        int completed, failed;
    } cases[] = {
        {"watched to the end", true, 1, 0},
        {"closed early", false, 0, 1},
    };
    for (const auto& c : cases) {
        // A new world for each case, so no ad or paused clock carries over.
        AdsWorld w;
        Started(w);
        int completed = 0, failed = 0;
        ASSERT_TRUE(ApplovinBridge::ShowRewarAdsApplovin([&] { ++completed; }, [&] { ++failed; })) << c.name;
        ASSERT_NE(w.Card(), nullptr);
        EXPECT_EQ(Time::timeScale(), 0.f) << "the game stands still under the ad";
        w.CloseCard(c.watch);
        // Leaves time for a late or repeated callback: the counts below are exact, so an outcome
        // that ran twice would fail.
        w.Seconds(1);
        EXPECT_EQ(completed, c.completed) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
        EXPECT_EQ(Time::timeScale(), 1.f) << c.name;
    }
}

TEST(AdsRewarded, ARewardedAdThatIsNotReadyRunsNeitherAction) {
    LocalAdNetwork::Settings s = AdsWorld::Quick();
    s.rewarded = Failing();
    AdsWorld w(s);
    Started(w);
    // Both actions add to the same counter, so zero at the end shows that neither ran.
    int ran = 0;
    EXPECT_FALSE(ApplovinBridge::ShowRewarAdsApplovin([&] { ++ran; }, [&] { ++ran; }));
    // A refused request must not be kept and shown later either, so the test waits before it looks
    // for a card.
    w.Seconds(2);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(w.Card(), nullptr);
}

// A network whose events the test sends itself, in any order.
class ScriptedNetwork : public AdNetwork {
public:
    // The manager's handlers, which the tests call directly.
    AdNetworkEvents ev;
    std::set<std::string> ready;
    void SetSdkKey(const std::string&) override {}
    void SetEvents(AdNetworkEvents e) override { ev = std::move(e); }
    // Calls back from inside the call, so the handlers must have been set before it.
    void Initialize() override { ev.sdkInitialized(); }
    // The ad is ready at once, but no event says so; the manager can learn it through IsReady.
    void Load(const std::string& unit, AdFormat) override { ready.insert(unit); }
    bool IsReady(const std::string& unit) const override { return ready.count(unit) > 0; }
    // Uses up the ad and reports nothing. What happens to it afterwards is for the test to send.
    void Show(const std::string& unit) override { ready.erase(unit); }
    void CreateBanner(const std::string&) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
};

TEST(AdsRewarded, TheRewardCountsInEitherOrderWithinOneCloseAndAMissingOneFails) {
    const struct {
        const char* name;
        std::vector<const char*> events;  // sent together, as one close
        int completed, failed;
    } cases[] = {
        {"reward, then hidden", {"reward", "hidden"}, 1, 0},
        {"hidden, then reward", {"hidden", "reward"}, 1, 0},
        {"hidden alone", {"hidden"}, 0, 1},
    };
    for (const auto& c : cases) {
        Engine engine;
        auto owned = std::make_unique<ScriptedNetwork>();
        // Services takes the ownership on the next line, so this plain pointer is kept for sending
        // events.
        ScriptedNetwork* net = owned.get();
        Services::SetAds(std::move(owned));
        auto* ads = GameObject::Create("Ads")->AddComponent<AdsApplovinManager>();
        ads->InitMaxSdk();
        int completed = 0, failed = 0;
        ASSERT_TRUE(ads->ShowReward([&] { ++completed; }, [&] { ++failed; })) << c.name;
        const AdInfo info{ads->adUnitIdReward, AdFormat::Rewarded, "Scripted", 0.01};
        // Picks the handler by name and calls it with the same info. No frame runs between the
        // events, so both belong to one close.
        for (const char* e : c.events) (std::string(e) == "reward" ? net->ev.rewardReceived : net->ev.hidden)(info);
        // When hidden comes first, nothing yet tells whether a reward will follow, so the outcome
        // is read only after a few frames.
        for (int i = 0; i < 3; ++i) engine.RunFrame(1.f / 60.f);
        // A reward arriving after the close was settled pays nothing more.
        net->ev.rewardReceived(info);
        engine.RunFrame(1.f / 60.f);
        EXPECT_EQ(completed, c.completed) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
        // Takes the scripted network out again before the next case or test sets up its own.
        Services::Reset();
    }
}

TEST(AdsInterstitial, ItsCloseActionRunsOncePerClosedAd) {
    AdsWorld w;
    Started(w);
    int closed = 0;
    ASSERT_TRUE(w.ads->ShowInterstitial([&] { ++closed; }));
    w.Seconds(1);
    // The ad is still up after a second, so its close action must not have run.
    EXPECT_EQ(closed, 0);
    w.Card()->Close();  // before its countdown: not yet closable
    w.Frames(1);
    EXPECT_EQ(closed, 0);
    w.CloseCard(true);
    // Extra time after the close, in which a second run of the action would show up.
    w.Seconds(2);
    EXPECT_EQ(closed, 1);
}

TEST(AdsPacing, InterstitialsComeAtMostOncePerIntervalOfGameClockFrozenWhilePaused) {
    AdsWorld w;
    Started(w);
    // Goes through the bridge, where the pacing is. The manager's own ShowInterstitial shows an ad
    // without waiting for the interval, as the test above relies on.
    auto press = [&] { return w.bridge->ShowInterAdsApplovin(nullptr); };
    while (Time::time() < 44.f) w.Frames(1, 0.1f);
    // The interval already holds at the start of the game: an ad has had time to load, yet the
    // first one must wait for 45 s.
    EXPECT_FALSE(press()) << "44 s in";
    while (Time::time() < 45.05f) w.Frames(1, 0.05f);
    ASSERT_TRUE(press()) << "the first press after 45 s";
    // The later limits are measured from the time the bridge itself noted, so frame rounding does
    // not add up.
    const float shownAt = w.bridge->lastTimeShowAd;
    w.CloseCard(true);
    // Paused: the game clock, and with it the interval, stands still.
    Time::SetTimeScale(0.f);
    // Far longer than the 45 s interval, so pacing that followed real time would allow an ad here.
    w.Seconds(120, 0.1f);
    EXPECT_FALSE(press()) << "two minutes paused";
    Time::SetTimeScale(1.f);
    while (Time::time() < shownAt + 44.9f) w.Frames(1, 0.1f);
    EXPECT_FALSE(press());
    while (Time::time() < shownAt + 45.05f) w.Frames(1, 0.05f);
    EXPECT_TRUE(press());
    w.CloseCard(true);
    // Five presses, of which two showed an ad: the three refused ones must log no impression.
    EXPECT_EQ(w.Count("ad_impression"), 2);
}

TEST(AdsPacing, AnIntervalOfZeroShowsEveryReadyAdAndANotReadyOneLeavesTheIntervalAlone) {
    AdsWorld w;
    ApplovinBridge::SetTimeShowAds(0);
    Started(w);
    for (int i = 0; i < 3; ++i) {
        w.Seconds(0.5f);  // the next one loads
        EXPECT_TRUE(w.bridge->ShowInterAdsApplovin(nullptr)) << i;
        // Set before the last close, so the load that follows it fails and no ad is ready for the
        // press below.
        if (i == 2) w.net->SetUnit(AdFormat::Interstitial, Failing());  // no next one
        w.CloseCard(true);
    }
    ApplovinBridge::SetTimeShowAds(45);
    w.Seconds(1);
    while (Time::time() < w.bridge->lastTimeShowAd + 46) w.Frames(1, 0.1f);
    // More than the 45 s interval has passed, so the missing ad is the one reason left to refuse.
    const float before = w.bridge->lastTimeShowAd;
    EXPECT_FALSE(w.bridge->ShowInterAdsApplovin(nullptr));
    // If a refused press restarted the interval, the next ready ad would be held back for another
    // 45 s.
    EXPECT_EQ(w.bridge->lastTimeShowAd, before);
}

TEST(AdsAppOpen, AReturnAfterMoreThanTenSecondsAwayShowsOneAndNotBefore) {
    const struct {
        double away;
        // The limit itself does not count: exactly 10 s shows nothing, 10.5 s does.
        bool shown;
    } cases[] = {{5, false}, {10, false}, {10.5, true}, {11, true}};
    for (const auto& c : cases) {
        AdsWorld w;
        Started(w);
        // Makes sure an ad is there, so that a case without a card is down to the time away.
        ASSERT_TRUE(w.net->IsReady(w.ads->appOpenId));
        w.engine.NotifyApplicationPause(true);
        // Moves the wall clock alone. No frame runs between leaving and returning, so game time
        // could not measure the absence.
        w.wall += c.away;
        w.engine.NotifyApplicationPause(false);
        EXPECT_EQ(w.Card() != nullptr, c.shown) << c.away << " s away";
    }
}

TEST(AdsAppOpen, AReturnWithNoAdReadyAsksForOneAndTheReturnFromAnAdShowsNone) {
    LocalAdNetwork::Settings s = AdsWorld::Quick();
    // Started takes 0.6 s, so an ad that needs 5 s is not there at the first return.
    s.appOpen.loadDelay = 5;
    AdsWorld w(s);
    Started(w);
    w.engine.NotifyApplicationPause(true);
    w.wall += 30;
    w.engine.NotifyApplicationPause(false);
    EXPECT_EQ(w.Card(), nullptr) << "none was ready";
    // Longer than the 5 s load, so an ad asked for at the return has arrived by now.
    w.Seconds(5.5f);
    ASSERT_TRUE(w.net->IsReady(w.ads->appOpenId)) << "the return asked for one";

    // A rewarded ad watched for 30 s: its own return brings no app-open ad ...
    ASSERT_TRUE(w.ads->ShowReward(nullptr, nullptr));
    // Well past the 10 s limit, so time away alone would bring an app-open ad here.
    w.wall += 30;
    w.CloseCard(true);
    EXPECT_EQ(w.Card(), nullptr);
    // ... and the next real return does.
    w.engine.NotifyApplicationPause(true);
    w.wall += 30;
    w.engine.NotifyApplicationPause(false);
    ASSERT_NE(w.Card(), nullptr);
    EXPECT_EQ(w.Card()->format, AdFormat::AppOpen);
}

TEST(AdsAppOpen, TheStartUpAdShowsOnlyWhenItHasLoadedByThen) {
    LocalAdNetwork::Settings s = AdsWorld::Quick();
    // Not loaded at the first check, 0.6 s in, but loaded at the second, 3 s later.
    s.appOpen.loadDelay = 3;
    AdsWorld w(s);
    Started(w);
    w.bridge->CheckOpenAds();
    EXPECT_EQ(w.Card(), nullptr);
    // A try without an ad must leave the flag down, as the start-up ad has not been shown yet.
    EXPECT_FALSE(w.ads->isAppOpenAdsShowOnStartUp);
    w.Seconds(3);
    w.bridge->CheckOpenAds();
    ASSERT_NE(w.Card(), nullptr);
    EXPECT_TRUE(w.ads->isAppOpenAdsShowOnStartUp);
}

TEST(AdsRevenue, EveryImpressionLogsAdImpressionWithItsSixParameters) {
    AdsWorld w;
    Started(w);
    ASSERT_TRUE(w.ads->ShowReward(nullptr, nullptr));
    // No frame runs and the ad is not closed in between, so the impression is logged by the
    // showing itself.
    ASSERT_EQ(w.Count("ad_impression"), 1);
    const RecordedEvent& e = w.events.back();
    std::vector<std::string> keys;
    for (auto it = e.parameters.begin(); it != e.parameters.end(); ++it) keys.push_back(it.key());
    // Compares the whole list, so a missing, extra or reordered parameter fails.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(e.parameters["ad_platform"], "AppLovin");
    EXPECT_EQ(e.parameters["ad_source"], "LocalNetwork");
    EXPECT_EQ(e.parameters["ad_unit_name"], w.ads->adUnitIdReward);
    EXPECT_EQ(e.parameters["ad_format"], "REWARDED");
    // The type is checked on its own, so a revenue sent as text or as a whole number fails here.
    EXPECT_TRUE(e.parameters["value"].is_number_float());
    EXPECT_DOUBLE_EQ(e.parameters["value"].get<double>(), 0.01);
    EXPECT_EQ(e.parameters["currency"], "USD");
}
