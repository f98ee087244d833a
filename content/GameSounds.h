#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/shared/SoundName.h"
#include "platform/audio/Synth.h"

class AudioClip;

// Every sound of the game, synthesised once per process: one clip per SoundName, named after
// it. Making them takes a few hundred milliseconds of work, nearly all of it the two tunes, so
// it runs on worker threads that Prepare starts at launch, while the window opens and the splash
// shows; the game scene only waits for whatever is left when it first asks. The clips are the
// same samples however many threads make them and whenever they are asked for.
namespace GameSounds {

// The sound of `name` (pure; any thread).
Synth::Signal Render(SoundName name);
// Makes every clip now, in SoundName order, on `threads` threads (0: one per core but one, left
// to the main thread). Prepare runs this once in the background; benchmarks call it directly.
std::vector<std::shared_ptr<const AudioClip>> MakeClips(int threads = 0);
// Starts making every clip in the background; returns at once. Later calls do nothing.
void Prepare();
// All clips in SoundName order. Waits for the work Prepare started (starting it if needed).
const std::vector<std::shared_ptr<const AudioClip>>& Clips();
// True once Clips() would give them without waiting (starting the work if needed).
bool Ready();
// Whether silent stand-ins are in use (see UseStandIns).
bool UsingStandIns();
// Runs that never listen, such as the tests of the game's flow and saves, which build the game
// scene hundreds of times, may take silent stand-ins instead: while on, Clips() gives a tenth of
// a second of silence under every name, made at once, and starts no synthesis. Off by default.
void UseStandIns(bool standIns);
// Writes every clip as DIR/<name>.wav, making DIR if needed. False with the reason in *error.
bool Export(const std::filesystem::path& dir, std::string* error);

}  // namespace GameSounds
