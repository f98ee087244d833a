// The services bridge: remote settings applied with their checks, links, the cross-promotion
// button, the consent step and the privacy button, analytics records, the deployment settings.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "game/ads/AnalyticsManager.h"
#include "game/ads/DeploymentSettings.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/PromotionManager.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/LocalConsentService.h"
#include "platform/services/RemoteSettingsService.h"
#include "support/AdsWorld.h"
#include "support/HudWorld.h"

namespace {

// Remote settings handed over as they are, fetched at once.
class FixedRemote : public RemoteSettingsService {
public:
    // Held as one JSON object, so a case can hand over a number, text or a flag and GetValue
    // returns it with that type unchanged.
    explicit FixedRemote(nlohmann::json values) : values_(std::move(values)) {}
    // Calls back before returning, so whoever fetches must be ready for the answer inside its own
    // call.
    void Fetch(std::function<void(FetchOutcome)> done) override { done(FetchOutcome::Completed); }
    LastFetchStatus lastFetchStatus() const override { return LastFetchStatus::Success; }
    void Activate() override {}
    // An absent key gives nullopt rather than a null value, which is how the cases below leave a
    // setting untouched. The contains check has to come first: operator[] on a const JSON object
    // must not be used with a missing key.
    std::optional<nlohmann::json> GetValue(const std::string& key) const override {
        if (!values_.contains(key)) return std::nullopt;
        return values_[key];
    }

private:
    nlohmann::json values_;
};

// Counts the warnings logged while it is in scope. The listener holds a pointer to this object, so
// the destructor has to remove it. It clears whatever listener is set, so two counters must not
// overlap.
struct WarningCount {
    int n = 0;
    WarningCount() {
        Log::SetListener([this](Log::Level level, const std::string&) { n += level == Log::Level::Warning; });
    }
    ~WarningCount() { Log::SetListener(nullptr); }
};

}  // namespace

// Whole numbers count whether sent as numbers or as text, with spaces around the text ignored. Out
// of range means held to 15 to 600 with a warning: -5 becomes 15 and 999999999999 becomes 600. A
// value of the wrong kind is dropped instead and the old 45 stays, while the other keys of the
// same answer still apply.
TEST(RemoteSettings, EachIsCheckedOnItsOwnAndTheAdIntervalHeldToItsRange) {
    const struct {
        const char* name;
        nlohmann::json remote;
        float interval;  // both interval keys afterwards (45: untouched)
        int rateType;    // "RateType" afterwards (-1: untouched)
        int warnings;
    } cases[] = {
        {"60 s as a number", {{"game_time_show_ad", 60}}, 60, -1, 0},
        {"60 s as text", {{"game_time_show_ad", " 60 "}, {"game_rate_type", "2"}}, 60, 2, 0},
        {"negative", {{"game_time_show_ad", -5}}, 15, -1, 1},
        {"zero", {{"game_time_show_ad", "0"}}, 15, -1, 1},
        {"huge", {{"game_time_show_ad", "999999999999"}}, 600, -1, 1},
        {"not a number, the others still apply", {{"game_time_show_ad", "soon"}, {"game_rate_type", 3}}, 45, 3, 1},
        {"a flag", {{"game_time_show_ad", true}}, 45, -1, 1},
        {"a fraction", {{"game_time_show_ad", 30.5}}, 45, -1, 1},
        {"bad rate type", {{"game_rate_type", "five"}, {"buy_map", "4"}}, 45, -1, 1},
        {"wrong type of link", {{"crosspromotion_url_game", 12}, {"image_url_game", "https://x/a.png"}}, 45, -1, 1},
    };
    for (const auto& c : cases) {
        AdsWorld w;
        Services::SetRemoteSettings(std::make_unique<FixedRemote>(c.remote));
        // Counting starts after the world is built, so warnings from its setup are not charged to
        // the case.
        WarningCount warnings;
        w.services->analytics->ApplyRemoteSettings();
        EXPECT_EQ(warnings.n, c.warnings) << c.name;
        // Both bridges keep an interval of their own, and one remote key has to reach both.
        EXPECT_EQ(ApplovinBridge::TimeShowAds(), c.interval) << c.name;
        EXPECT_EQ(OrnebayBridge::TimeShowAds(), c.interval) << c.name;
        // The fallback of -1 tells a key that was never written from one that was written.
        EXPECT_EQ(KeyValueStore::GetInt("RateType", -1), c.rateType) << c.name;
    }
}

// With the default of 45 s the first request would already be granted, so its refusal shows that
// the fetched 60 is in force.
TEST(RemoteSettings, ASixtySecondIntervalPacesInterstitialsAtSixty) {
    AdsWorld w;
    Services::SetRemoteSettings(std::make_unique<FixedRemote>(nlohmann::json{{"game_time_show_ad", "60"}}));
    // Gives the analytics manager some frames to fetch and apply the settings by itself; unlike
    // the test above, nothing here calls ApplyRemoteSettings.
    w.Seconds(0.6f);
    ASSERT_TRUE(w.services->analytics->fetchDone());
    while (Time::time() < 59.5f) w.Frames(1, 0.1f);
    // The clock stands between 59.5 and about 59.6 s here, as the loop stops at the first 0.1 s
    // step that reaches 59.5.
    EXPECT_FALSE(w.bridge->ShowInterAdsApplovin(nullptr));
    while (Time::time() < 60.05f) w.Frames(1, 0.05f);
    EXPECT_TRUE(w.bridge->ShowInterAdsApplovin(nullptr));
}

// The scheme is matched without regard to case, something must follow the "//", and a space or
// line break anywhere spoils the link. The second argument of IsOpenable narrows the choice to
// https, which turns down the plain http case that Open accepts.
TEST(Links, OnlyHttpAndHttpsLinksAreEverOpened) {
    const struct {
        const char* url;
        bool any, httpsOnly;
    } cases[] = {
        {"https://ringfall.example/store", true, true},
        {"HTTPS://ringfall.example", true, true},
        {"http://ringfall.example", true, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"intent://scan/#Intent;scheme=zxing;end", false, false},
        {"https://", false, false},
        {"https://a b", false, false},
        {"https://ok\n.example", false, false},
        {"", false, false},
    };
    // Declared before the handler that refers to it; the handler is removed at the end of the
    // test, before this vector is gone.
    std::vector<std::string> opened;
    LinkOpener::SetHandler([&](const std::string& url) { opened.push_back(url); });
    Log::SetQuiet(true);
    for (const auto& c : cases) {
        EXPECT_EQ(LinkOpener::IsOpenable(c.url, false), c.any) << c.url;
        EXPECT_EQ(LinkOpener::IsOpenable(c.url, true), c.httpsOnly) << c.url;
        // Emptied for each case, so the size checked below is the number of calls that this one
        // link caused.
        opened.clear();
        EXPECT_EQ(LinkOpener::Open(c.url), c.any) << c.url;
        // A refused link must not reach the handler at all; a false result from Open alone would
        // not show that.
        EXPECT_EQ(opened.size(), c.any ? 1u : 0u) << c.url;
    }
    // Quiet mode and the handler are shared by the whole program, so both are put back for the
    // tests that follow.
    Log::SetQuiet(false);
    LinkOpener::SetHandler({});
}

// The drawn side is 162 * 0.75 = 121.5, but the far edges are reckoned from the full size with a
// margin of 10: x is 1080 - 162 - 10 = 908 and, for position 3, y is 1920 - 162 - 10 = 1748.
// Positions 1 and 3 do not share a y.
TEST(Promotion, TheButtonSitsInItsCornerAtThreeQuartersOfItsSize) {
    const struct {
        int position;
        float x, y;
    } cases[] = {{0, 10, 10}, {1, 10, 1798}, {2, 908, 10}, {3, 908, 1748}};
    Engine engine;
    auto* promo = GameObject::Create("Promo")->AddComponent<PromotionManager>();
    // Set directly instead of through SetData, so the layout is tested without a link or a
    // picture.
    promo->size = {162, 162};
    for (const auto& c : cases) {
        promo->SetCrosspromotionPosition(c.position);
        const Rect r = promo->ButtonRect(1080, 1920);
        EXPECT_EQ(r.x, c.x) << c.position;
        EXPECT_EQ(r.y, c.y) << c.position;
        EXPECT_FLOAT_EQ(r.width, 121.5f);
        EXPECT_FLOAT_EQ(r.height, 121.5f);
    }
}

// Either link being refused is enough to stop the promotion, and plain http is refused for both.
// An empty click link means there is no promotion, so it stays silent although its picture link is
// in order.
TEST(Promotion, LinksAndPicturesThatAreNotHttpsAreRefusedWithOneWarning) {
    const struct {
        const char* click;
        const char* image;
        int warnings;
    } cases[] = {
        {"javascript:alert(1)", "https://ringfall.example/a.png", 1},
        {"http://ringfall.example", "https://ringfall.example/a.png", 1},
        {"https://ringfall.example", "file:///etc/hosts", 1},
        {"https://ringfall.example", "http://ringfall.example/a.png", 1},
        {"", "https://ringfall.example/a.png", 0},  // nothing to promote
    };
    for (const auto& c : cases) {
        Engine engine;
        auto* promo = GameObject::Create("Promo")->AddComponent<PromotionManager>();
        Log::SetQuiet(true);
        WarningCount warnings;
        promo->SetData(c.click, c.image, {100, 100});
        // Runs whatever SetData may have queued for the main thread, and a few frames, so that a
        // late warning or texture would still be noticed.
        for (int i = 0; i < 3; ++i) {
            MainThreadQueue::Drain();
            engine.RunFrame(1.f / 60.f);
        }
        EXPECT_EQ(warnings.n, c.warnings) << c.click << " " << c.image;
        EXPECT_EQ(promo->TextureLoaded, nullptr);
        Log::SetQuiet(false);
    }
}

TEST(Consent, AFirstRunThatAsksShowsThePrivacyButtonOnceAnsweredAndTheAdsStartAfter) {
    // The menu's privacy button, on the UI manager the bridge refreshes.
    AdsWorld w;
    // Built here rather than left to the world, because the test has to answer the form itself.
    auto consent = std::make_unique<LocalConsentService>(true);
    // Services takes ownership just below; this plain pointer stays usable while that service is
    // installed.
    LocalConsentService* local = consent.get();
    Services::SetConsent(std::move(consent));
    auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->GdprBtn = GameObject::Create("GdprBtn");
    // The first frame only gets the consent request going. Its answer and the form come within the
    // next three frames, which is why the flag is checked at both points.
    w.Frames(1);
    EXPECT_FALSE(w.services->isHaveGDPR) << "nothing known yet on a first run";
    w.Frames(3);
    ASSERT_NE(local->currentForm(), nullptr) << "the consent form is up";
    EXPECT_FALSE(w.ads->sdkInitialized()) << "no ads before the answer";
    EXPECT_TRUE(w.services->isHaveGDPR) << "known once the update answered";
    // Refusing is an answer too: it is stored as 2, where agreeing is stored as 1, and the ads
    // start in both cases.
    local->currentForm()->Answer(false);
    w.Seconds(0.5f);
    EXPECT_TRUE(w.services->isHaveGDPR);
    EXPECT_TRUE(ui->GdprBtn->activeSelf());
    EXPECT_EQ(KeyValueStore::GetInt(LocalConsentService::kChoiceKey), 2);
    EXPECT_TRUE(w.ads->sdkInitialized());

    // The privacy options change the choice later.
    ui->ShowPrivacyOptionsForm();
    // The form comes back through the same service, although a choice is already stored.
    ASSERT_NE(local->currentForm(), nullptr);
    local->currentForm()->Answer(true);
    EXPECT_EQ(KeyValueStore::GetInt(LocalConsentService::kChoiceKey), 1);
}

TEST(Consent, AChoiceKeptFromAnEarlierRunIsNotAskedAgain) {
    AdsWorld w;
    // The region and the choice are stored before any frame runs, so the consent step finds them
    // as an earlier run would have left them.
    KeyValueStore::SetInt(LocalConsentService::kRegionKey, 1);
    KeyValueStore::SetInt(LocalConsentService::kChoiceKey, 1);
    auto consent = std::make_unique<LocalConsentService>(true);
    LocalConsentService* local = consent.get();
    Services::SetConsent(std::move(consent));
    w.Frames(1);
    // On a first run the flag is still false after one frame; here the stored values make it true
    // at once.
    EXPECT_TRUE(w.services->isHaveGDPR) << "known from the earlier run, right after asking";
    w.Seconds(0.5f);
    EXPECT_EQ(local->currentForm(), nullptr);
    EXPECT_TRUE(w.ads->sdkInitialized());
}

TEST(Analytics, TheLevelStartEventNamesTheLevel) {
    // The recorder writes through a pointer to this vector, so it must outlive the recorder;
    // Services::Reset drops the recorder before the test ends.
    std::vector<RecordedEvent> events;
    Services::SetAnalytics(std::make_unique<RecordingAnalytics>(&events));
    {
        // In its own block, so the world is torn down while the recorder is still installed.
        HudWorld h(PlayerAt(7, GameMode::Survival));
        h.world.gm()->PlayGame();
    }
    Services::Reset();
    ASSERT_FALSE(events.empty());
    // Only the last event is compared, since starting the game may log others before it.
    EXPECT_EQ(events.back().name, "ornebay_tessaroc_play_level_7");
}

TEST(Analytics, EveryEventIsOneJsonLineAppendedAtOnce) {
    TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    {
        AnalyticsLog log(file);
        log.LogEvent("first", nlohmann::ordered_json::object());
        // Readable before the log is closed: nothing waits in a buffer.
        std::ifstream in(file);
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(nlohmann::json::parse(line)["event"], "first");
    }
    // Opens the file that the first log has left behind. The count of two lines below shows that
    // the earlier line is kept.
    AnalyticsLog again(file);
    again.LogEvent("second", {{"value", 0.5}, {"currency", "USD"}});
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "second");
    EXPECT_EQ(lines[1]["params"]["value"], 0.5);
    EXPECT_TRUE(lines[1]["gameTime"].is_number());
    EXPECT_TRUE(lines[1]["wallTime"].is_string());

    Log::SetQuiet(true);
    // Covers the constructor and LogEvent together: a log that cannot be written gives one warning
    // between them and does not stop the caller.
    WarningCount warnings;
    AnalyticsLog folder(dir.path());  // a folder where the file should be
    folder.LogEvent("lost", nlohmann::ordered_json::object());
    EXPECT_EQ(warnings.n, 1);
    Log::SetQuiet(false);
}

TEST(AdSettings, ACorruptFileGivesTheDefaultsAndBadValuesAreClampedWithOneWarning) {
    TempDir dir;
    const auto file = dir.path() / "ads.json";
    Log::SetQuiet(true);
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before LoadSettings reads it. The JSON breaks off in the middle of a value.
        std::ofstream(file) << "{\"interstitial\": {\"fillRate\": ";
        WarningCount warnings;
        LocalAdNetwork::Settings s = LocalAdNetwork::LoadSettings(file);
        EXPECT_EQ(warnings.n, 1);
        // Compared with freshly built Settings rather than a number, so the defaults can change
        // without touching this test.
        EXPECT_EQ(s.interstitial.fillRate, LocalAdNetwork::Settings{}.interstitial.fillRate);
    }
    {
        // Four bad values and a good one: 7 is held to 1, -3 to 0, the text countdown falls back
        // to its default, and "banner" is not an object. They share a single warning, and the
        // valid failureCode beside them is still read.
        std::ofstream(file) << R"({"interstitial": {"fillRate": 7, "loadDelay": -3, "failureCode": "NoNetwork"},
                                  "rewarded": {"countdown": "long"}, "banner": 4})";
        WarningCount warnings;
        LocalAdNetwork::Settings s = LocalAdNetwork::LoadSettings(file);
        EXPECT_EQ(warnings.n, 1);
        EXPECT_EQ(s.interstitial.fillRate, 1.f);
        EXPECT_EQ(s.interstitial.loadDelay, 0.f);
        EXPECT_EQ(s.interstitial.failureCode, AdErrorCode::NoNetwork);
        EXPECT_EQ(s.rewarded.countdown, LocalAdNetwork::Settings{}.rewarded.countdown);
    }
    Log::SetQuiet(false);
}

TEST(Deployment, TheSettingsAreInTheirFormsAndAFieldOutOfFormIsNamed) {
    EXPECT_TRUE(DeploymentSettings::Get().FormProblems().empty());
    // A copy, so the deployment's own settings stay as they are.
    DeploymentSettings broken = DeploymentSettings::Get();
    broken.adUnitIdInter = "48750773348CD1CE";  // upper case
    // One character short, so the length is part of the form.
    broken.maxSdkKey.pop_back();
    broken.appopenID = "7811507170858215/6461337300";
    broken.storeUrl = "http://ringfall.example";
    // The names come in the report's own order: maxSdkKey is first although adUnitIdInter was
    // broken before it.
    EXPECT_EQ(broken.FormProblems(), (std::vector<std::string>{"maxSdkKey", "adUnitIdInter", "appopenID", "storeUrl"}));
}
