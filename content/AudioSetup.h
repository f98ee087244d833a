#pragma once

class AudioManager;

// The game scene's sound manager with every synthesised clip.
namespace AudioSetup {
// Creates the "AudioManager" object at once, without waiting for clips still being made: the
// manager gets them when they are done (headless runs: at the end of the second frame) and the
// menu music starts then.
AudioManager* AddAudioManager();
}  // namespace AudioSetup
