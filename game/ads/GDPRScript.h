#pragma once

#include "platform/core/Behaviour.h"
#include "platform/routines/Routine.h"

// The consent step of a run: asks the consent service whether a privacy choice is needed,
// shows its form when one is, and then starts the ad network, one frame later, whatever the
// answer (a consent error never keeps the ads or the game from starting). The services
// bridge's isHaveGDPR, and with it the menu's privacy button, follows what the service knows:
// read right after asking (from earlier runs), and again when the answer comes and when the
// form closes, so a first run that asked shows the button at once.
class GDPRScript : public Behaviour {
    RINGFALL_COMPONENT(GDPRScript)
public:
    bool ShowGDPRPopupDone = false;
    bool test = false;  // use the consent debug settings (test geography, test devices)

    void CallGDPR();
    void InitADS();

private:
    void OnConsentInfoUpdated(bool failed);
    Routine IEInitAdsNextFrame();
    bool adsStarting_ = false;
};
