/*
 * Connects both buttons to Answer, which passes on the first answer only.
 */
#include "platform/services/ConsentForm.h"

#include "platform/ui/Button.h"

void ConsentForm::Start() {
    if (agreeBtn) agreeBtn->onClick.AddListener([this] { Answer(true); });
    if (refuseBtn) refuseBtn->onClick.AddListener([this] { Answer(false); });
}

void ConsentForm::Answer(bool agreed) {
    if (!onAnswer) return;
    // Emptied before the call, so an answer given during the callback is ignored.
    auto done = std::move(onAnswer);
    onAnswer = nullptr;
    done(agreed);
}
