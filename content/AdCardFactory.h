#pragma once

#include "platform/services/AdNetwork.h"

class AdCard;
class ConsentForm;

// The looks of the local services' full-screen pieces, in the game's style: the ad card
// ("广告", its countdown and CloseAdBtn "关闭") and the consent dialog ("隐私设置" with
// ConsentAgreeBtn "同意" and ConsentRefuseBtn "拒绝"). Each is a canvas of its own above every
// screen, with a backdrop that takes every touch meant for what lies under it.
namespace AdCardFactory {
AdCard* BuildAdCard(AdFormat format, float countdownSeconds);
ConsentForm* BuildConsentForm(bool privacyOptions);
}  // namespace AdCardFactory
