/*
 * Assembles the ads and consent objects and ties them to the menu and to the local services. The
 * three functions share no state of their own: they reach the rest of the game through the
 * component pointers they set, UIManager and Services. InstallLooks acts on the services present
 * when it is called, so it has to come after they are installed.
 */
#include "content/AdsFactory.h"

#include "content/AdCardFactory.h"
#include "game/ads/AdsApplovinManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/ApplovinBridge.h"
#include "game/ads/DeploymentSettings.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/OrnebayBridge.h"
#include "game/ads/PromotionManager.h"
#include "game/flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalConsentService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIFactory.h"

namespace AdsFactory {

GameObject* BuildServices() {
    GameObject* go = GameObject::Create("AdsServices");
    // Kept inactive while it is put together, so that the components wake with their links to each
    // other and the consent test flag already set.
    go->SetActive(false);
    auto* pacing = go->AddComponent<ApplovinBridge>();
    pacing->adsApplovin = go->AddComponent<AdsApplovinManager>();
    auto* services = go->AddComponent<OrnebayBridge>();
    services->analytics = go->AddComponent<AnalyticsManager>();
    services->promo = go->AddComponent<PromotionManager>();
    auto* gdpr = go->AddComponent<GDPRScript>();
    gdpr->test = DeploymentSettings::Get().consentTest;
    services->gdpr = gdpr;
    go->SetActive(true);
    return go;
}

void AddPrivacyButton(UIManager* ui) {
    // Once GdprBtn is set a further call adds nothing, so the menu can't end up with two buttons.
    if (!ui || ui->GdprBtn || !ui->UIMenu) return;
    Button* b = UIFactory::CreateIconButton(ui->UIMenu->transform(), "GdprBtn", "lock", UIFactory::kBlue, {0.f, 1.f},
                                            {110, -330}, 150);
    // Looks the manager up at each click instead of capturing `ui`, so the listener holds no
    // pointer that could go stale.
    b->onClick.AddListener([] {
        if (UIManager* manager = UIManager::Instance()) manager->ShowPrivacyOptionsForm();
    });
    b->gameObject()->SetActive(false);
    ui->GdprBtn = b->gameObject();
}

void InstallLooks() {
    // The cast gives null for a missing service or one of another class, and that service is then
    // left as it is.
    if (auto* ads = dynamic_cast<LocalAdNetwork*>(Services::Ads())) ads->SetCardFactory(AdCardFactory::BuildAdCard);
    if (auto* consent = dynamic_cast<LocalConsentService*>(Services::Consent()))
        consent->SetFormFactory(AdCardFactory::BuildConsentForm);
}

}  // namespace AdsFactory
