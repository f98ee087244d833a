#pragma once

class GameObject;
class UIManager;

// The persistent ads-and-services object of a run ("AdsServices": the pacing bridge with its ad
// manager, the services bridge with analytics, consent and cross-promotion), and the menu's
// privacy button. The object destroys itself when a run already has one.
namespace AdsFactory {
GameObject* BuildServices();
// GdprBtn on the menu, top left under the settings corner; opens the privacy options. Hidden
// until the consent service says a choice is needed.
void AddPrivacyButton(UIManager* ui);
// Gives the local ad network and consent service (when installed) the game's looks.
void InstallLooks();
}  // namespace AdsFactory
