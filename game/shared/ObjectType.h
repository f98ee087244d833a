#pragma once

// The kind of a breakable world object; it decides what breaking one drops.
enum class ObjectType : int {
    None = 0,
    Bush = 1,
    Box = 2,
    Chest = 3,
    Pumpkin = 4,
};
