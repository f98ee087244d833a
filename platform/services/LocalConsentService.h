#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/ConsentService.h"

class ConsentForm;

// The desktop consent service. Whether the player's region needs a privacy choice is a setting
// of the deployment (or the debug geography); it is learnt by the info update and kept in the
// key-value store ("ConsentRegion") with the player's answer, so a later run knows it at once.
// The choice itself is kept under "ConsentChoice" (1 agreed, 2 refused); nothing is written
// before the player answers. The consent form is shown when the region needs
// a choice and none is kept; the privacy-options form whenever the region needs one.
class LocalConsentService : public ConsentService {
public:
    using FormFactory = std::function<ConsentForm*(bool privacyOptions)>;
    static constexpr const char* kRegionKey = "ConsentRegion";
    static constexpr const char* kChoiceKey = "ConsentChoice";

    explicit LocalConsentService(bool regionNeedsChoice);
    ~LocalConsentService() override;

    void SetFormFactory(FormFactory factory) { formFactory_ = std::move(factory); }
    ConsentForm* currentForm() const { return form_.get(); }

    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, const DebugSettings* debug, Done done) override;
    bool PrivacyOptionsRequired() const override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;

private:
    void ShowForm(bool privacyOptions, Done done);

    bool regionNeedsChoice_;
    bool updated_ = false;
    bool needsChoice_ = false;  // what the update learnt, once it has answered
    FormFactory formFactory_;
    Ref<ConsentForm> form_;
};
