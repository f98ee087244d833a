/*
 * Decides whether a privacy choice is needed and stores the player's answer.
 * RequestConsentInfoUpdate comes first: until its queued answer has run,
 * LoadAndShowConsentFormIfRequired shows no form. Both ways to a form meet in ShowForm, whose
 * answer handler writes the store, removes the form and then reports to the caller. Outcomes that
 * need no form go through MainThreadQueue, so `done` never runs inside the call that was given it.
 */
#include "platform/services/LocalConsentService.h"

#include "platform/core/GameObject.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/MainThreadQueue.h"

LocalConsentService::LocalConsentService(bool regionNeedsChoice) : regionNeedsChoice_(regionNeedsChoice) {}

LocalConsentService::~LocalConsentService() {
    if (ConsentForm* form = form_.get()) {
        form->onAnswer = nullptr;
        Destroy(form->gameObject());
    }
}

void LocalConsentService::RequestConsentInfoUpdate(bool /*tagForUnderAgeOfConsent*/, const DebugSettings* debug,
                                                   Done done) {
    // Worked out now, so the queued function does not depend on `debug` still pointing to anything
    // when it runs.
    const bool needs = regionNeedsChoice_ || (debug && debug->geographyEea);
    // Answered later, as a real service answers over the network.
    MainThreadQueue::Post([this, needs, done = std::move(done)] {
        // Both fields are set before `done` runs, so a callback that asks PrivacyOptionsRequired
        // gets the new answer.
        updated_ = true;
        needsChoice_ = needs;
        // A region that no longer asks forgets what an earlier run learnt; one that asks is
        // remembered with the player's answer, so a run that ends before it writes nothing.
        if (!needs && KeyValueStore::HasKey(kRegionKey)) KeyValueStore::DeleteKey(kRegionKey);
        if (done) done(std::nullopt);
    });
}

bool LocalConsentService::PrivacyOptionsRequired() const {
    // Before the update answers, the region kept by an earlier run decides; afterwards only the
    // update counts.
    return updated_ ? needsChoice_ : KeyValueStore::GetInt(kRegionKey, 0) == 1;
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(Done done) {
    // Either answer, 1 or 2, counts as asked; a refusal is not asked about again here.
    const bool asked = KeyValueStore::GetInt(kChoiceKey, 0) == 1 || KeyValueStore::GetInt(kChoiceKey, 0) == 2;
    if (!updated_ || !PrivacyOptionsRequired() || asked) {
        MainThreadQueue::Post([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    ShowForm(false, std::move(done));
}

void LocalConsentService::ShowPrivacyOptionsForm(Done done) {
    if (!PrivacyOptionsRequired()) {
        MainThreadQueue::Post([done = std::move(done)] {
            if (done) done(std::string("privacy options are not required here"));
        });
        return;
    }
    ShowForm(true, std::move(done));
}

void LocalConsentService::ShowForm(bool privacyOptions, Done done) {
    // One form at a time: a second request gets an error and leaves the first form and its
    // callback alone.
    if (form_) {
        MainThreadQueue::Post([done = std::move(done)] {
            if (done) done(std::string("a consent form is already shown"));
        });
        return;
    }
    ConsentForm* form = formFactory_ ? formFactory_(privacyOptions) : nullptr;
    if (!form) form = GameObject::Create("ConsentForm")->AddComponent<ConsentForm>();
    DontDestroyOnLoad(form->gameObject());
    form_ = form;
    form->onAnswer = [this, done = std::move(done)](bool agreed) {
        KeyValueStore::SetInt(kChoiceKey, agreed ? 1 : 2);
        // A form is only reached when the region needs a choice, so 1 is the right value to keep;
        // it is written only if it differs.
        if (KeyValueStore::GetInt(kRegionKey, 0) != 1) KeyValueStore::SetInt(kRegionKey, 1);
        if (ConsentForm* shown = form_.get()) Destroy(shown->gameObject());
        // Cleared before `done`, so the callback may open another form.
        form_ = nullptr;
        if (done) done(std::nullopt);
    };
}
