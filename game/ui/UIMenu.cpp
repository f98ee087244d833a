#include "game/ui/UIMenu.h"

#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace {
void ShowIcon(Transform* content, int child, const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || child < 0 || child >= content->childCount()) return;
    if (auto* image = content->GetChild(child)->gameObject()->GetComponent<Image>()) image->sprite = sprite;
}
}  // namespace

void UIMenu::CheckLevel() {
    GameManager* manager = GameManager::Instance();
    if (!MenuContent || !manager) return;
    const int level = manager->playerData.LevelMap;
    // Position in the run of five, 1..5 (a remainder of 0 is the boss level); a level below 1
    // from a damaged save reads as the run's first.
    int position = level % 5;
    if (position <= 0) position = level <= 0 ? 1 : 5;
    for (int i = 0; i < 4; ++i) ShowIcon(MenuContent.get(), i, nonPlay);
    for (int i = 0; i <= position - 2; ++i) ShowIcon(MenuContent.get(), i, Clear);
    ShowIcon(MenuContent.get(), position - 1, Reach);
}
