#include "game/ui/UIBonus.h"

#include <climits>
#include <cmath>
#include <string>

#include "game/ads/ApplovinBridge.h"
#include "game/ads/OrnebayBridge.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/shared/AchievementId.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
int LevelCoins() {
    InGameManager* inGame = InGameManager::Instance();
    return inGame ? inGame->CoinInGame : 0;
}
}  // namespace

int UIBonus::Multiplier(float localX) {
    const float d = std::fabs(localX);
    if (d >= 163.f) return 2;
    if (d >= 55.f) return 3;
    return 4;
}

void UIBonus::OnEnable() {
    if (!Select || paid_) return;
    Transform* t = Select->transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({-268.f, p.y, 0});
    // Unscaled: the bar moves while the game's time stands still.
    slide_ = Tween::LocalMoveX(t, 268.f, 0.8f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUnscaled()
                 .OnUpdate([this] { Refresh(); });
    Refresh();
}

void UIBonus::OnDisable() { slide_.Kill(); }

void UIBonus::Refresh() {
    const int m = Multiplier(Select ? Select->transform()->localPosition().x : 0.f);
    if (adXTxt) adXTxt->text = " X" + std::to_string(m);
    if (coinTxt) coinTxt->text = std::to_string(static_cast<long long>(LevelCoins()) * m);
}

void UIBonus::WatchAdsBtn() {
    if (paid_) return;
    // A rewarded ad follows, which an interstitial shown first would spoil: the click alone.
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound(false);
    // The bonus is paid only for a rewarded ad watched to the end, and once per end screen: the
    // completion marks the bar paid, so later presses and ads pay nothing. The ad may end after
    // the end screen has gone; then nothing is paid.
    Ref<UIBonus> self(this);
    ApplovinBridge::ShowRewarAdsApplovin(
        [self] {
            UIBonus* bar = self.get();
            if (!bar || bar->paid_) return;
            bar->paid_ = true;
            if (bar->WatchBtn) bar->WatchBtn->SetInteractable(false);
            bar->slide_.Kill();
            bar->Refresh();
            const int m = Multiplier(bar->Select ? bar->Select->transform()->localPosition().x : 0.f);
            if (GameManager* manager = GameManager::Instance()) {
                const long long reward = static_cast<long long>(LevelCoins()) * m;
                manager->UpdateCoin(reward > INT_MAX ? INT_MAX : static_cast<int>(reward));
                manager->playerData.UpgradeAchievement(AchievementId::WatchAd);
            }
        },
        [] {});
    OrnebayBridge::LogEvent("WatchAds_XCoin");
}
