#pragma once

// How a tween with several loops goes on after each loop.
enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop runs the eased path backwards, from the end to the start
    Incremental,  // every loop starts where the last one ended and moves by the same change
};

// How a rotation tween reaches its value.
enum class RotateMode {
    Fast,          // to the target rotation the shortest way (never more than 180°)
    LocalAxisAdd,  // adds the Euler angles about the object's own axes; any angle, 360° turns fully
    WorldAxisAdd,  // adds the Euler angles about the world axes (the parent's, for local rotation)
};
