#pragma once

// The kind of an item. None marks an empty record or slot. Stored as its integer value.
enum class ItemType : int {
    None = 0,
    Hat = 1,
    Weapon = 2,
};
