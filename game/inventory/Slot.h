#pragma once

#include "platform/core/Object.h"

class Image;
class Text;

// One of the bag's 24 places as the bag keeps it: the icon image (whose object carries the
// place's ItemInventory) and its two texts. Only a place with IsHaveItem false takes a new item.
struct Slot {
    Ref<Image> Icon;
    Ref<Text> damageTxt;  // first child of the icon: "ATK:" or "DEF:" and the value (hidden in the bag)
    Ref<Text> lvTxt;      // second child of the icon: "Lv. N" or "Max"
    bool IsHaveItem = false;
};
