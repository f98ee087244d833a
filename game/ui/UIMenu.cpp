/*
 * Moves the character between the bag and the world, and redraws the strip of five levels. The two
 * button handlers form a pair: opening hangs the character under UIPos and hides the menu and the
 * weapon, closing puts them back. CheckLevel works apart from them, deriving icons, pulse and
 * numbers from the saved LevelMap.
 */
#include "game/ui/UIMenu.h"

#include <algorithm>
#include <string>

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kReachPulse = 1.12f;  // the level to play grows this much, and back
constexpr float kPulseTime = 0.7f;    // seconds each way

// A missing sprite leaves the icon's picture as it was, and a child the strip lacks is skipped.
// `content` itself must not be null; CheckLevel checks it.
void ShowIcon(Transform* content, int child, const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || child < 0 || child >= content->childCount()) return;
    if (auto* image = content->GetChild(child)->gameObject()->GetComponent<Image>()) image->sprite = sprite;
}
}  // namespace

namespace {
ChainControll* PlayerChain() {
    GameManager* manager = GameManager::Instance();
    PlayerController* player = manager ? manager->currentPlayer.get() : nullptr;
    return player ? player->chainControll.get() : nullptr;
}
}  // namespace

void UIMenu::ShowInventoryBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    if (CharacterOb && UIPos) {
        CharacterOb->SetParent(UIPos.get(), false);
        CharacterOb->SetLocalPosition(Vector3::zero());
        CharacterOb->SetLocalRotation(Quaternion::identity());
        CharacterOb->SetLocalScale(Vector3::one());
    }
    if (UIMenuOb) UIMenuOb->gameObject()->SetActive(false);
    if (ChainControll* chain = PlayerChain()) chain->ShowWeapon(false);
}

void UIMenu::ShowOffInventoryBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    if (UIMenuOb) UIMenuOb->gameObject()->SetActive(true);
    if (CharacterOb) {
        GameObject* character = CharacterOb->gameObject();
        // The character is off while it is moved, so it comes back on only at its final pose.
        character->SetActive(false);
        CharacterOb->SetParent(nullptr, true);
        CharacterOb->SetPosition(Vector3::zero());
        CharacterOb->SetRotation(Quaternion::identity());
        CharacterOb->SetLocalScale(Vector3::one());
        character->SetActive(true);
    }
    if (ChainControll* chain = PlayerChain()) chain->ShowWeapon(true);
}

void UIMenu::CheckLevel() {
    GameManager* manager = GameManager::Instance();
    if (!MenuContent || !manager) return;
    const int level = manager->playerData.LevelMap;
    // Position in the run of five, 1..5 (a remainder of 0 is the boss level); a level below 1
    // from a damaged save reads as the run's first.
    int position = level % 5;
    // Level 7 leaves 2, the second icon; level 10 leaves 0 and becomes 5.
    if (position <= 0) position = level <= 0 ? 1 : 5;
    for (int i = 0; i < 4; ++i) ShowIcon(MenuContent.get(), i, nonPlay);
    // Paints over the nonPlay icons just set, so the order matters. At position 1 the loop does
    // not run.
    for (int i = 0; i <= position - 2; ++i) ShowIcon(MenuContent.get(), i, Clear);
    ShowIcon(MenuContent.get(), position - 1, Reach);
    // The level to play breathes, on the real clock, so it draws the eye while panels pause the game.
    for (int i = 0; i < MenuContent->childCount(); ++i) {
        Transform* icon = MenuContent->GetChild(i);
        // A repeated call would otherwise leave the old endless pulse running, and a pulse stopped
        // midway leaves the icon off its size, hence the reset to one.
        Tween::Kill(icon);
        icon->SetLocalScale(Vector3::one());
        if (i == position - 1)
            Tween::Scale(icon, kReachPulse, kPulseTime)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetUnscaled();
    }
    // The number of the run's first level: 7 at position 2 gives 6, so the strip reads 6 to 10.
    // Levels below 1 count as 1.
    const int first = std::max(level, 1) - position + 1;
    for (int i = 0; i < MenuContent->childCount() && i < 5; ++i)
        if (Text* number = MenuContent->GetChild(i)->gameObject()->GetComponentInChildren<Text>(true))
            number->text = std::to_string(first + i);
}
