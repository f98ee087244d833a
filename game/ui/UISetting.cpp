/*
 * Toggles the settings panel, from a button or from Esc in Update, and sets the game's pause to
 * match. IsSettingOn holds the state between presses, and the current GameState decides whether
 * the pause parts appear.
 */
#include "game/ui/UISetting.h"

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/PanelSlide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace {
void ShowPart(const Ref<Transform>& part, bool shown) {
    if (Transform* t = part.get()) t->gameObject()->SetActive(shown);
}
}  // namespace

void UISetting::ShowSetting() {
    // Taken once before the flag changes, so the pause, the parts and the slide all follow the
    // same direction.
    const bool opening = !IsSettingOn;
    GameManager* manager = GameManager::Instance();
    if (manager) {
        if (opening)
            manager->PauseGame();
        else
            manager->Continue();
    }
    if (GameManager::GameState == GameState::Gameplay) {
        ShowPart(HomeBtn, opening);
        ShowPart(PauseContent, opening);
    } else {
        // Outside a level the panel is only settings: time keeps running.
        if (manager) manager->Continue();
        ShowPart(HomeBtn, !opening);
        ShowPart(PauseContent, false);
    }
    IsSettingOn = opening;
    PanelSlide::Show(SettingContent.get(), opening);
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

void UISetting::Update() {
    // Esc is the keyboard's settings and pause button.
    if (Input::GetKeyDown(KeyCode::Escape)) ShowSetting();
}
