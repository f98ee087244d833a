#pragma once

#include "platform/audio/Synth.h"

// The game's music, written for the synthesiser's sequencer: the two tunes that loop and the two
// stingers that end a level. Pure functions, so every run hears the same notes.
namespace GameMusic {

// The menu: an easy-going major tune (marimba over pads, a round bass, soft brushes), 12 bars at
// 94 beats a minute, 30.6 s. It loops without a seam: what rings past the end is already at the
// start.
Synth::Signal MenuTune();
// The level: a driving minor tune (four-on-the-floor, pumping bass, arpeggios, a square lead),
// 16 bars at 126 beats a minute, 30.5 s, looping the same way.
Synth::Signal LevelTune();
// A bright fanfare for a won level, about two and a half seconds.
Synth::Signal VictoryStinger();
// A falling, sad phrase for a lost level, about three seconds.
Synth::Signal DefeatStinger();

}  // namespace GameMusic
