#pragma once

#include "game/shared/SoundName.h"
#include "platform/audio/Synth.h"

// The game's one-shot sounds, synthesised: clicks, hits, cries, breaks, shots, bursts, pickups
// and chimes. Each is a pure function of its name (the same samples on every run and thread),
// starts and ends in silence (a short fade at both ends, so it never clicks) and peaks below full
// scale at a level chosen for how often it plays: sounds that repeat while walking are soft,
// blasts and stingers loud.
namespace SoundEffects {

// The sound of `name`; an empty signal for the two tunes, which GameMusic makes.
Synth::Signal Render(SoundName name);

}  // namespace SoundEffects
