/*
 * Fills the achievement panel from the player record and pays out rewards. Each time the panel is
 * enabled, OnEnable walks the record in order and CreateItem makes or reuses the row of that
 * index, which Refresh then fills. A press on a row's button reaches EarnBtn with the same index,
 * which pays, advances and saves the achievement before redrawing the row. That index is shared by
 * the record, the pictures and items, so their orders must agree.
 */
#include "game/ui/UIAchievement.h"

#include <string>

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/Achievement.h"
#include "game/progress/MenuAssetSprite.h"
#include "game/ui/RowParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string UIAchievement::TaskText(const Achievement& achievement, int index) {
    return achievement.Description + std::to_string(achievement.Target) + (index >= 3 ? "次" : "");
}

void UIAchievement::OnEnable() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    MenuAssetSprite* art = MenuAssetSprite::Instance();
    const std::vector<Achievement>& list = manager->playerData.Achievements;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        std::shared_ptr<const Sprite> sprite;
        // With fewer pictures than achievements, the later rows get a null sprite but are still
        // made.
        if (art && i < static_cast<int>(art->Achievements.size())) sprite = art->Achievements[static_cast<size_t>(i)];
        CreateItem(sprite, list[static_cast<size_t>(i)], i);
    }
}

void UIAchievement::CreateItem(std::shared_ptr<const Sprite> sprite, const Achievement& achievement, int Index) {
    if (!ItemTemplate || !Content) return;
    Transform* row = nullptr;
    if (Index < static_cast<int>(items.size())) row = items[static_cast<size_t>(Index)].get();
    // Null when this index has no row yet or its row has been destroyed; both cases build a new
    // copy.
    if (!row) {
        GameObject* copy = Instantiate(ItemTemplate->gameObject(), Content.get());
        copy->name = "AchievementRow" + std::to_string(Index);
        row = copy->transform();
        const Vector3 p = ItemTemplate->localPosition();
        // Placed from the template by index, not from the row before: with a spacing of 170, row 2
        // sits 340 below the template.
        row->SetLocalPosition({p.x, p.y - rowSpacing * static_cast<float>(Index), p.z});
        // A destroyed row is replaced in its own slot. Appending keeps position equal to index
        // only because OnEnable goes up from 0 without gaps.
        if (Index < static_cast<int>(items.size()))
            items[static_cast<size_t>(Index)] = row;
        else
            items.push_back(row);
        if (GameObject* earn = RowParts::Find(row, "EarnBtn"))
            if (Button* b = earn->GetComponent<Button>()) {
                // Cleared first so that this button runs one listener, the one bound to this row's
                // index.
                b->onClick.RemoveAllListeners();
                // Held as a Ref so that a press arriving after the panel is destroyed does
                // nothing.
                Ref<UIAchievement> self(this);
                b->onClick.AddListener([self, Index] {
                    if (self) self->EarnBtn(Index);
                });
            }
    }
    // The copy comes from a template that is kept hidden, so the row has to be switched on itself.
    row->gameObject()->SetActive(true);
    ItemTemplate->gameObject()->SetActive(false);
    if (GameObject* icon = RowParts::Find(row, "Icon"))
        if (Image* img = icon->GetComponent<Image>()) img->sprite = std::move(sprite);
    Refresh(row, achievement, Index);
}

void UIAchievement::Refresh(Transform* row, const Achievement& achievement, int index) {
    RowParts::Write(row, "MissionDescribleTxt", TaskText(achievement, index));
    RowParts::Write(row, "CoinEarnTxt", std::to_string(achievement.CoinEarn));
    RowParts::Write(row, "ProgressTxt", std::to_string(achievement.Current) + "/" + std::to_string(achievement.Target));
    // Read once so that the collect button and the "UnEarn" mark can never show together.
    const bool reached = achievement.IsReached();
    RowParts::Show(row, "EarnBtn", reached);
    RowParts::Show(row, "UnEarn", !reached && !achievement.IsComplete);
    RowParts::Show(row, "CompleteBtn", achievement.IsComplete);
}

void UIAchievement::EarnBtn(int index) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    Achievement* achievement = manager->playerData.GetAchievement(index);
    // A press the row no longer offers (a second tap in the same frame, a stale row) pays nothing.
    if (!achievement || !achievement->IsReached()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundName::CampleteAchievement, false);
    // The coins are paid before EarnCoin moves the achievement on, so the amount is that of the
    // stage just reached.
    manager->UpdateCoin(achievement->CoinEarn);
    achievement->EarnCoin();
    // The stage just paid is on disk before anything else can happen: a restart never pays it
    // again.
    manager->SaveData();
    // Redrawn after EarnCoin, so the row shows the next stage's target and reward, or its
    // completion.
    if (index < static_cast<int>(items.size()))
        if (Transform* row = items[static_cast<size_t>(index)].get()) Refresh(row, *achievement, index);
    if (UIManager* ui = UIManager::Instance()) ui->ShowNoticeAchievement();
}
