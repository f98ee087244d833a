#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

class Achievement;
class Transform;
struct Sprite;

// The menu's achievement panel: one row per achievement of the player record with its picture,
// its task and current target, its progress, the coins it pays and the collect button, shown
// once the target is reached. Collecting pays the coins, moves the achievement on to its next
// stage (or completes it), saves the record and refreshes the menu's badge.
//
// Rows are copies of the hidden template row, made on the first showing and refreshed on every
// later one; a row's parts are found by their names: "Icon", "CoinEarnTxt",
// "MissionDescribleTxt", "ProgressTxt", "EarnBtn" (collect), "UnEarn" (not reached yet) and
// "CompleteBtn" (every stage collected). Rows stack downwards from the template's place, each
// rowSpacing below the last.
class UIAchievement : public Behaviour {
    RINGFALL_COMPONENT(UIAchievement)
public:
    Ref<Transform> ItemTemplate;        // the row template; kept hidden
    Ref<Transform> Content;             // parent of the rows
    std::vector<Ref<Transform>> items;  // the rows made so far, index = achievement index
    float rowSpacing = 170.f;           // reference units from one row to the next

    // The task text of an achievement: its description and target, and "次" (times) for the
    // counted tasks (index 3 and up).
    static std::string TaskText(const Achievement& achievement, int index);

    void OnEnable() override;

private:
    void CreateItem(std::shared_ptr<const Sprite> sprite, const Achievement& achievement, int Index);
    void Refresh(Transform* row, const Achievement& achievement, int index);
    void EarnBtn(int index);
};
