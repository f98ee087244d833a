/*
 * Builds the descriptions of a small set of synthesized instruments, drums and pitched ones, as
 * data for the synth. Each function lists one or more Tone layers and hands them to
 * Synth::MakeInstrument; no samples are computed here and no state is kept between calls. The
 * percussion passes false as the second argument, while the pitched instruments leave it at its
 * default. Fields that a layer does not name keep the defaults of Tone, so a change to those
 * defaults alters these sounds too. Designated initializers must follow the order in which Tone
 * and Envelope declare their members.
 */
#include "platform/audio/Instruments.h"

using Synth::Envelope;
using Synth::FilterMode;
using Synth::Tone;
using Synth::Wave;

namespace Instruments {

// A falling sine carries the body and a 4 ms high-passed noise layer adds the click at the start.
// The sweep time of 0.11 is longer than the duration of 0.06, but lies within duration plus
// release (0.34).
Synth::Instrument Kick() {
    return Synth::MakeInstrument(
        {
            {.wave = Wave::Sine,
             .frequency = 160,
             .endFrequency = 42,
             .sweepTime = 0.11f,
             .duration = 0.06f,
             .volume = 1.f,
             .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.8f, .release = 0.28f}},
            {.wave = Wave::Noise,
             .duration = 0.004f,
             .volume = 0.35f,
             .envelope = {.attack = 0.0005f, .decay = 0.004f, .sustain = 0.3f, .release = 0.012f},
             .filter = FilterMode::HighPass,
             .cutoff = 2500,
             .seed = 11},
        },
        false);
}

// The noise has twice the release of the triangle (0.16 against 0.08), so its tail outlasts the
// tone. Only the end frequency of the sweep is given; its time is Tone's default.
Synth::Instrument Snare() {
    return Synth::MakeInstrument(
        {
            {.wave = Wave::Triangle,
             .frequency = 210,
             .endFrequency = 160,
             .duration = 0.03f,
             .volume = 0.55f,
             .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.5f, .release = 0.08f}},
            {.wave = Wave::Noise,
             .duration = 0.03f,
             .volume = 0.7f,
             .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.45f, .release = 0.16f},
             .filter = FilterMode::BandPass,
             .cutoff = 3200,
             .cutoffEnd = 1800,
             .resonance = 0.8f,
             .seed = 23},
        },
        false);
}

// Open and closed share one noise layer, seed and filter, and differ only in times: a release of
// 0.25 when open against 0.04 when closed.
Synth::Instrument HiHat(bool open) {
    return Synth::MakeInstrument(
        {
            {.wave = Wave::Noise,
             .duration = open ? 0.05f : 0.01f,
             .volume = 0.5f,
             .envelope =
                 {.attack = 0.0005f, .decay = open ? 0.1f : 0.02f, .sustain = 0.3f, .release = open ? 0.25f : 0.04f},
             .filter = FilterMode::HighPass,
             .cutoff = 7500,
             .resonance = 0.9f,
             .seed = 37},
        },
        false);
}

Synth::Instrument Clap() {
    std::vector<Tone> layers;
    // Three bursts start at 0, 0.011 and 0.022; the last is louder and has the long release that
    // forms the tail. The seeds 41, 42 and 43 differ so that the bursts are not copies of one
    // noise. The casts are needed because braces reject narrowing from a run-time int.
    for (int i = 0; i < 3; ++i) {
        layers.push_back(
            {.wave = Wave::Noise,
             .duration = 0.004f,
             .delay = 0.011f * static_cast<float>(i),
             .volume = i == 2 ? 0.8f : 0.55f,
             .envelope = {.attack = 0.0005f, .decay = 0.01f, .sustain = 0.4f, .release = i == 2 ? 0.15f : 0.01f},
             .filter = FilterMode::BandPass,
             .cutoff = 1400,
             .resonance = 1.2f,
             .seed = static_cast<uint32_t>(41 + i)});
    }
    return Synth::MakeInstrument(std::move(layers), false);
}

// The square names its frequency and the saw does not, so the interval between the layers depends
// on Tone's default frequency.
Synth::Instrument Bass() {
    return Synth::MakeInstrument({
        {.wave = Wave::Saw,
         .volume = 0.6f,
         .envelope = {.attack = 0.003f, .decay = 0.25f, .sustain = 0.55f, .release = 0.06f},
         .filter = FilterMode::LowPass,
         .cutoff = 1500,
         .cutoffEnd = 350,
         .resonance = 1.1f},
        {.wave = Wave::Square,
         .frequency = 220,
         .volume = 0.35f,
         .envelope = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.7f, .release = 0.06f},
         .filter = FilterMode::LowPass,
         .cutoff = 500},
    });
}

Synth::Instrument Pluck() {
    return Synth::MakeInstrument({
        {.wave = Wave::Triangle,
         .volume = 0.7f,
         .envelope = {.attack = 0.002f, .decay = 0.35f, .sustain = 0.25f, .release = 0.18f}},
        {.wave = Wave::Square,
         .frequency = 440,
         .volume = 0.22f,
         .envelope = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.1f, .release = 0.12f},
         .duty = 0.25f,
         .filter = FilterMode::LowPass,
         .cutoff = 4500,
         .cutoffEnd = 1200},
    });
}

// With a sustain of zero both layers die away even while a note is held; the high sine goes first,
// decaying in 0.05 against 0.3.
Synth::Instrument Marimba() {
    return Synth::MakeInstrument({
        {.wave = Wave::Sine,
         .volume = 0.8f,
         .envelope = {.attack = 0.001f, .decay = 0.3f, .sustain = 0.f, .release = 0.1f, .curve = 4.f},
         .fmRatio = 4.f,
         .fmIndex = 1.6f,
         .fmDecay = 0.03f},
        {.wave = Wave::Sine,
         .frequency = 1760,
         .volume = 0.12f,
         .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.f, .release = 0.02f}},
    });
}

Synth::Instrument Bell() {
    return Synth::MakeInstrument({
        {.wave = Wave::Sine,
         .volume = 0.7f,
         .envelope = {.attack = 0.001f, .decay = 1.2f, .sustain = 0.f, .release = 0.4f, .curve = 3.f},
         .fmRatio = 3.5f,
         .fmIndex = 2.2f,
         .fmDecay = 0.35f},
        {.wave = Wave::Sine,
         .frequency = 880,
         .volume = 0.2f,
         .envelope = {.attack = 0.001f, .decay = 0.6f, .sustain = 0.f, .release = 0.2f}},
    });
}

Synth::Instrument Pad() {
    // Shared by both layers so that they swell and fade together; separate copies could drift
    // apart when edited.
    const Envelope env{.attack = 0.35f, .decay = 0.4f, .sustain = 0.8f, .release = 0.7f, .curve = 2.f};
    return Synth::MakeInstrument({
        {.wave = Wave::Saw,
         .volume = 0.7f,
         .envelope = env,
         .unison = 3,
         .detune = 18.f,
         .filter = FilterMode::LowPass,
         .cutoff = 1600,
         .resonance = 0.6f},
        {.wave = Wave::Triangle, .frequency = 220, .volume = 0.25f, .envelope = env},
    });
}

Synth::Instrument Lead() {
    return Synth::MakeInstrument({
        {.wave = Wave::Square,
         .volume = 0.45f,
         .envelope = {.attack = 0.01f, .decay = 0.15f, .sustain = 0.7f, .release = 0.12f},
         .duty = 0.4f,
         .vibratoRate = 5.5f,
         .vibratoDepth = 0.12f,
         .filter = FilterMode::LowPass,
         .cutoff = 3200},
    });
}

}  // namespace Instruments
