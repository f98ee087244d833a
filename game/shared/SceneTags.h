#pragma once

// Tags the game's code compares objects against; content puts them on the objects it builds.
namespace SceneTag {
// Kill volumes: a character touching one with health left dies at once.
inline constexpr const char* DeadZone = "DeadZone";
}  // namespace SceneTag
