#include "game/ads/ApplovinBridge.h"

bool ApplovinBridge::ShowRewarAdsApplovin(std::function<void()> /*onCompleted*/, std::function<void()> /*onFailed*/) {
    return false;
}
