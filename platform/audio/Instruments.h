#pragma once

#include "platform/audio/Sequencer.h"

// Ready-made instruments for Synth::Sequencer: a small band for bright, cheerful loops.
// Drums ignore the note they are given; the others play it.
namespace Instruments {

Synth::Instrument Kick();
Synth::Instrument Snare();
// Closed (short) or open (ringing) hi-hat.
Synth::Instrument HiHat(bool open = false);
Synth::Instrument Clap();
// Round plucked bass: saw and sub square through a closing low-pass.
Synth::Instrument Bass();
// Soft plucked lead (triangle and narrow square).
Synth::Instrument Pluck();
// Wooden mallet: short, with a bright knock.
Synth::Instrument Marimba();
// Glassy bell (frequency modulation with a falling index).
Synth::Instrument Bell();
// Warm sustained chords: detuned saws, slow attack, low-passed.
Synth::Instrument Pad();
// Square lead with a gentle vibrato.
Synth::Instrument Lead();

}  // namespace Instruments
