#pragma once

#include <memory>
#include <string>
#include <vector>

class AnimatorStateMachine;

// The animation of every character, keyed in code on the shared skeleton: "PoseIdle" (breathing;
// its first frame is the standing pose the ragdoll stands up into), the "Run" cycle (entered
// while the float "Run" is above 0.1) and the victory states.
namespace CharacterClips {

inline constexpr const char* kIdle = "PoseIdle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kRunParameter = "Run";
inline constexpr const char* kWinJump = "Win1";  // jumping cheer
inline constexpr const char* kWinSpin = "Win2";  // spinning dance

// Built once and shared by every character's animator.
std::shared_ptr<const AnimatorStateMachine> StateMachine();
// The victory states, for PlayerAnimator::animWin.
std::vector<std::string> WinStates();

}  // namespace CharacterClips
