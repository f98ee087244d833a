/*
 * Drains queued results before ticking the ad network, so Tick sees their effects.
 */
#include "platform/services/ServicesSystem.h"

#include "platform/services/AdNetwork.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"

void ServicesSystem::Input() {
    MainThreadQueue::Drain();
    if (AdNetwork* ads = Services::Ads()) ads->Tick();
}
