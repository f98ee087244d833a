#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The consent (user messaging) service: whether the player must be asked for a privacy
// choice, the consent form, and the privacy-options form through which the choice is changed
// later. The desktop build has a local service (LocalConsentService); a phone build puts its
// consent SDK behind the same calls. Every answer arrives on the main thread; an error is a
// message, nothing means success.
class ConsentService {
public:
    using Done = std::function<void(std::optional<std::string> error)>;
    struct DebugSettings {
        bool geographyEea = false;
        std::vector<std::string> testDeviceIds;
    };

    virtual ~ConsentService() = default;
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, const DebugSettings* debug, Done done) = 0;
    // What the service knows now (from earlier runs until an update has answered).
    virtual bool PrivacyOptionsRequired() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    virtual void ShowPrivacyOptionsForm(Done done) = 0;
};
