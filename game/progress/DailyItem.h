#pragma once

#include "game/shared/ItemType.h"

// One of the day's offers: an item (kind and level) that is given once Count reaches Target.
class DailyItem {
public:
    DailyItem() = default;
    DailyItem(ItemType itemType, int iD, int count, int target);

    ItemType itemType = ItemType::None;
    int ID = 0;      // the item's level, which is its index in the catalogue of its kind
    int Count = 0;   // progress
    int Target = 0;  // progress needed

    bool Iscomplete() const { return Count >= Target; }
};
