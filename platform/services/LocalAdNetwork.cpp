/*
 * Runs ads as a small state machine with one slot per ad unit, going from Idle through Loading to
 * Ready and, for full-screen ads, to Showing and back. Load fixes when the answer comes and
 * whether it fills, but reports nothing itself; Tick must be called regularly to raise the events
 * that are due. Show turns a Ready slot into a card, and that card's onClosed leads to
 * OnCardClosed, which frees the slot for another load. Slot states change before the matching
 * events are raised, so a handler can call straight back into Load or Show.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/JsonText.h"
#include "platform/services/AdCard.h"

namespace {

double Now() { return Time::unscaledTimeAsDouble(); }

// Reads one number of the settings into `out`, clamped to [lo, hi]; a value of the wrong type
// or out of range is named in `bad`.
template <class T>
void ReadNumber(const nlohmann::json& obj, const char* key, T& out, double lo, double hi, const std::string& where,
                std::vector<std::string>& bad) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_number() || !std::isfinite(it->template get<double>())) {
        bad.push_back(where + key + " (not a number)");
        return;
    }
    const double v = it->template get<double>();
    const double kept = std::clamp(v, lo, hi);
    if (kept != v) bad.push_back(where + key + " (clamped to " + std::to_string(kept) + ")");
    out = static_cast<T>(kept);
}

// The code may be given as its number or as the name AdErrorCodeName returns for it. Only the
// codes listed here are accepted; anything else keeps the default.
void ReadCode(const nlohmann::json& obj, const std::string& where, AdErrorCode& out, std::vector<std::string>& bad) {
    auto it = obj.find("failureCode");
    if (it == obj.end()) return;
    for (AdErrorCode c : {AdErrorCode::Unspecified, AdErrorCode::NoFill, AdErrorCode::NoNetwork, AdErrorCode::Timeout,
                          AdErrorCode::FullscreenAdAlreadyShowing, AdErrorCode::FullscreenAdNotReady}) {
        if ((it->is_number_integer() && it->get<long long>() == static_cast<int>(c)) ||
            (it->is_string() && it->get<std::string>() == AdErrorCodeName(c))) {
            out = c;
            return;
        }
    }
    bad.push_back(where + "failureCode (no such code)");
}

void ReadUnit(const nlohmann::json& doc, const char* name, LocalAdNetwork::Unit& unit, std::vector<std::string>& bad) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    const std::string where = std::string(name) + ".";
    if (!it->is_object()) {
        bad.push_back(std::string(name) + " (not an object)");
        return;
    }
    ReadNumber(*it, "loadDelay", unit.loadDelay, 0, 600, where, bad);
    ReadNumber(*it, "fillRate", unit.fillRate, 0, 1, where, bad);
    ReadNumber(*it, "countdown", unit.countdown, 0, 120, where, bad);
    ReadNumber(*it, "revenue", unit.revenue, 0, 100, where, bad);
    ReadCode(*it, where, unit.failureCode, bad);
}

}  // namespace

LocalAdNetwork::Settings LocalAdNetwork::LoadSettings(const std::filesystem::path& file) {
    Settings s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::string error;
    std::optional<std::string> text = AtomicFile::Read(file, &error);
    // A file that could not be read becomes a discarded value, so the check below covers read and
    // parse failures alike; `text` then tells them apart for the warning.
    nlohmann::json doc = text ? JsonText::Parse(*text) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("The ad settings " + file.string() + " cannot be used (" +
                     (text ? std::string(doc.is_discarded() ? "not JSON" : "not a JSON object") : error) +
                     "); the default ads are used");
        return s;
    }
    std::vector<std::string> bad;
    ReadNumber(doc, "initDelay", s.initDelay, 0, 60, "", bad);
    // The seed is read through a double, which holds every 32-bit integer exactly, so the upper
    // limit of 4294967295 survives the trip. The cast back drops a fraction: 7.9 gives 7.
    double seed = s.seed;
    ReadNumber(doc, "seed", seed, 0, 4294967295.0, "", bad);
    s.seed = static_cast<uint32_t>(seed);
    if (auto it = doc.find("networkName"); it != doc.end()) {
        if (it->is_string() && !it->get<std::string>().empty() && it->get<std::string>().size() <= 64)
            s.networkName = it->get<std::string>();
        else
            bad.push_back("networkName (not a short text)");
    }
    ReadUnit(doc, "interstitial", s.interstitial, bad);
    ReadUnit(doc, "rewarded", s.rewarded, bad);
    ReadUnit(doc, "banner", s.banner, bad);
    ReadUnit(doc, "appOpen", s.appOpen, bad);
    if (!bad.empty()) {
        std::string list;
        for (const std::string& b : bad) list += (list.empty() ? "" : ", ") + b;
        Log::Warning("The ad settings " + file.string() + " hold values that are not used as they stand: " + list);
    }
    return s;
}

// `fills_` takes its seed from the member, not from the moved-from parameter. That relies on
// settings_ being declared before fills_ in the class.
LocalAdNetwork::LocalAdNetwork(Settings settings) : settings_(std::move(settings)), fills_(settings_.seed) {}

LocalAdNetwork::~LocalAdNetwork() {
    if (AdCard* card = card_.get()) {
        // The card's callback holds this network's address, and the card may outlive this call, so
        // the link is cut before the card is destroyed.
        card->onClosed = nullptr;
        if (Engine::Exists()) Destroy(card->gameObject());
        Time::SetTimeScale(timeScaleBefore_);
    }
}

// Interstitial leaves the switch and shares the last return, so a value outside the enum also gets
// the interstitial settings.
const LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Rewarded:
            return settings_.rewarded;
        case AdFormat::Banner:
            return settings_.banner;
        case AdFormat::AppOpen:
            return settings_.appOpen;
        case AdFormat::Interstitial:
            break;
    }
    return settings_.interstitial;
}

// The cast reuses the switch in UnitOf; it is valid because settings_ itself is not const. A load
// under way keeps its answer time and its draw, but the failure code, countdown and revenue are
// looked up when they are needed, so those change at once.
void LocalAdNetwork::SetUnit(AdFormat format, const Unit& unit) { const_cast<Unit&>(UnitOf(format)) = unit; }

AdInfo LocalAdNetwork::InfoOf(const std::string& adUnitId, AdFormat format) const {
    return AdInfo{adUnitId, format, settings_.networkName, UnitOf(format).revenue};
}

void LocalAdNetwork::Initialize() {
    // A negative initAt_ means initialization was not asked for yet. Repeated calls neither
    // restart the delay nor raise sdkInitialized again.
    if (initialized_ || initAt_ >= 0) return;
    initAt_ = Now() + settings_.initDelay;
}

void LocalAdNetwork::Load(const std::string& adUnitId, AdFormat format) {
    Slot& slot = slots_[adUnitId];
    // The request is dropped without an event; the caller hears only the answer to the load that
    // is already running, if there is one.
    if (slot.state != State::Idle) return;  // already loading, loaded or on screen
    slot.format = format;
    slot.state = State::Loading;
    slot.answerAt = Now() + UnitOf(format).loadDelay;
    const float rate = UnitOf(format).fillRate;
    // Whether the load fills is drawn now, so the sequence follows the order of the requests and
    // not of the answers. At a rate of 0.25 a draw of 0.1 fills and 0.6 fails. Rates of 0 and 1
    // need no draw and leave the generator where it was.
    slot.willFill = rate >= 1.f || (rate > 0.f && std::uniform_real_distribution<float>(0.f, 1.f)(fills_) < rate);
}

bool LocalAdNetwork::IsReady(const std::string& adUnitId) const {
    auto it = slots_.find(adUnitId);
    return it != slots_.end() && it->second.state == State::Ready;
}

void LocalAdNetwork::Tick() {
    const double now = Now();
    if (!initialized_ && initAt_ >= 0 && now >= initAt_) {
        initialized_ = true;
        if (events_.sdkInitialized) events_.sdkInitialized();
    }
    // The answers that are due, gathered first: a handler may ask for the next load.
    std::vector<std::string> due;
    for (auto& [unit, slot] : slots_)
        if (slot.state == State::Loading && now >= slot.answerAt) due.push_back(unit);
    for (const std::string& unit : due) {
        Slot& slot = slots_[unit];
        // Handlers run between these steps, so a unit gathered above is answered only if it is
        // still waiting.
        if (slot.state != State::Loading) continue;
        const AdFormat format = slot.format;
        if (slot.willFill) {
            slot.state = State::Ready;
            if (events_.loaded) events_.loaded(InfoOf(unit, format));
        } else {
            // Back to Idle before the event, so a handler can retry at once. Even with a delay of
            // 0 the retry is answered by a later Tick, because `due` is already fixed.
            slot.state = State::Idle;
            if (events_.loadFailed) events_.loadFailed(unit, format, UnitOf(format).failureCode);
        }
    }
}

void LocalAdNetwork::Show(const std::string& adUnitId) {
    auto it = slots_.find(adUnitId);
    // A unit that was never loaded has no known format and is reported as an interstitial.
    const AdFormat format = it != slots_.end() ? it->second.format : AdFormat::Interstitial;
    // A refusal changes no slot: a Ready ad that is turned away because another one is showing can
    // be shown later. Banners are refused here too, with FullscreenAdNotReady when nothing else is
    // on screen.
    if (it == slots_.end() || it->second.state != State::Ready || !showingUnit_.empty() || format == AdFormat::Banner) {
        const AdErrorCode code =
            showingUnit_.empty() ? AdErrorCode::FullscreenAdNotReady : AdErrorCode::FullscreenAdAlreadyShowing;
        if (events_.displayFailed) events_.displayFailed(InfoOf(adUnitId, format), code);
        return;
    }
    it->second.state = State::Showing;
    showingUnit_ = adUnitId;
    const float countdown = UnitOf(format).countdown;
    AdCard* card = nullptr;
    if (cardFactory_) card = cardFactory_(format, countdown);
    // The factory may be unset or may return null; both end in the bare card.
    if (!card) card = GameObject::Create("AdCard")->AddComponent<AdCard>();
    card->format = format;
    card->countdownSeconds = countdown;
    card->onClosed = [this](bool completed) { OnCardClosed(completed); };
    DontDestroyOnLoad(card->gameObject());
    card_ = card;
    // Saved before the scale is set to 0. Only one card can be up at a time, so the saved value is
    // never the 0 of another ad: a game running at 0.5 returns to 0.5.
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0.f);
    const AdInfo info = InfoOf(adUnitId, format);
    if (events_.displayed) events_.displayed(info);
    if (events_.revenuePaid) events_.revenuePaid(info);
    if (Engine::Exists()) Engine::Get().NotifyApplicationPause(true);
}

void LocalAdNetwork::OnCardClosed(bool completed) {
    // Copied before clearing, since the name is still needed to find the slot. Clearing it early
    // lets a handler below show another ad without being told that one is already showing.
    const std::string unit = showingUnit_;
    showingUnit_.clear();
    if (AdCard* card = card_.get()) Destroy(card->gameObject());
    card_ = nullptr;
    // The game's speed is back before any handler runs, so a change a handler makes to the time
    // scale is not overwritten here.
    Time::SetTimeScale(timeScaleBefore_);
    Slot& slot = slots_[unit];
    slot.state = State::Idle;
    const AdInfo info = InfoOf(unit, slot.format);
    // Closing a rewarded card early gives `completed` false: no reward is sent, but `hidden` still
    // follows.
    if (slot.format == AdFormat::Rewarded && completed && events_.rewardReceived) events_.rewardReceived(info);
    if (Engine::Exists()) Engine::Get().NotifyApplicationPause(false);
    if (events_.hidden) events_.hidden(info);
}

// A banner uses the same slots and events as other loads. Once Ready it stays so, because Show
// refuses banners, and creating it again does nothing.
void LocalAdNetwork::CreateBanner(const std::string& adUnitId) { Load(adUnitId, AdFormat::Banner); }

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    // A banner never covers the game; the local network only keeps its state.
    (void)adUnitId;
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) { (void)adUnitId; }
