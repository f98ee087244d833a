/*
 * Runs the card from the moment Start stamps the unscaled clock: Refresh derives the label and the
 * close button from the time left, each Update repeats it, and Close reports the outcome.
 * completed_ and closed_ only ever go from false to true.
 */
#include "platform/services/AdCard.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

float AdCard::remaining() const {
    if (shownAt_ < 0) return countdownSeconds;
    // With a countdown of 5 s, shown at 100.0 and now 103.2, 1.8 s are left, which the label
    // rounds up to "2".
    const double left = countdownSeconds - (Time::unscaledTimeAsDouble() - shownAt_);
    return left > 0 ? static_cast<float>(left) : 0.f;
}

void AdCard::Start() {
    shownAt_ = Time::unscaledTimeAsDouble();
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
    Refresh();
}

void AdCard::Update() { Refresh(); }

void AdCard::Refresh() {
    if (!completed_ && shownAt_ >= 0 && remaining() <= 0) completed_ = true;
    if (countdownTxt) {
        if (!completed_)
            countdownTxt->text = std::to_string(static_cast<int>(std::ceil(remaining())));
        else
            countdownTxt->text = format == AdFormat::Rewarded ? earnedText : "";
    }
    const bool closable = completed_ || format == AdFormat::Rewarded;
    if (closeBtn && closeBtn->gameObject()->activeSelf() != closable) closeBtn->gameObject()->SetActive(closable);
}

void AdCard::Close() {
    if (closed_) return;
    // The countdown may have run out since the last Update, so the state is brought up to date
    // before it decides the outcome.
    Refresh();
    if (!completed_ && format != AdFormat::Rewarded) return;
    closed_ = true;
    if (onClosed) {
        // The callback destroys this card; keep it out of reach first.
        auto done = std::move(onClosed);
        onClosed = nullptr;
        done(completed_);
    }
}
