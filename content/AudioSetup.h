#pragma once

class AudioManager;

// The game scene's sound manager with every synthesised clip.
namespace AudioSetup {
// Creates the "AudioManager" object, which starts the menu music at once. Waits for the clips
// if they are still being made.
AudioManager* AddAudioManager();
}  // namespace AudioSetup
