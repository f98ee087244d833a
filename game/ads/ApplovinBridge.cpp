#include "game/ads/ApplovinBridge.h"

#include <utility>

bool ApplovinBridge::ShowRewarAdsApplovin(std::function<void()> onCompleted, std::function<void()> onFailed) {
    if (!rewarded_) return false;
    return rewarded_(std::move(onCompleted), std::move(onFailed));
}

void ApplovinBridge::SetRewardedService(RewardedService service) { rewarded_ = std::move(service); }
