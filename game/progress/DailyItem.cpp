/*
 * Stores an offer's values as given, without any range check.
 */
#include "game/progress/DailyItem.h"

DailyItem::DailyItem(ItemType itemType, int iD, int count, int target)
    : itemType(itemType), ID(iD), Count(count), Target(target) {}
