// Start-up cost of synthesising a game's worth of sound: about forty short effects of the kinds
// an arcade game needs and two music loops of about twenty seconds, at 44.1 kHz. The goal is
// well under 300 ms in Release. Set RINGFALL_SYNTH_DUMP=DIR to also write every clip as a WAV
// file there, for listening.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Instruments.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavWriter.h"

namespace {

using Synth::Envelope;
using Synth::FilterMode;
using Synth::Signal;
using Synth::Tone;
using Synth::Wave;

// With sustain at zero the level has died away by the end of the decay, so decay sets how long a
// hit is heard. The tones shaped by this give no duration of their own.
constexpr Envelope Perc(float decay, float release = 0.02f) {
    return {.attack = 0.002f, .decay = decay, .sustain = 0.f, .release = release};
}

// The order matters. The high-pass comes first because taking out the lowest frequencies changes
// the peak; the level is set on what is left; the fade comes last, since it can only lower samples
// and so keeps the peak while bringing the end down to zero without a click.
Signal Finish(Signal s, float peak = 0.9f) {
    Synth::OnePoleHighPass(s, 30.f);
    Synth::Normalize(s, peak);
    Synth::FadeOut(s, 0.005f);
    return s;
}

// A sine that drops to 60% of its pitch (1800 to 1080 Hz) under a much shorter tick of high noise,
// which gives the attack its edge.
Signal Click(float pitch) {
    return Finish(Synth::Layer({
        {.frequency = pitch, .endFrequency = pitch * 0.6f, .envelope = Perc(0.03f)},
        {.wave = Wave::Noise, .volume = 0.4f, .envelope = Perc(0.008f), .filter = FilterMode::HighPass, .cutoff = 4000},
    }));
}

// Plays the notes one step apart. Callers pass a ring longer than the step, so each note still
// sounds when the next begins: coin starts its second note at 0.07 s while the first has a decay
// of 0.15 s.
Signal Arpeggio(std::vector<int> notes, float step, Wave wave, float ring, float volume = 0.6f) {
    std::vector<Tone> tones;
    for (size_t i = 0; i < notes.size(); ++i)
        tones.push_back({.wave = wave,
                         .frequency = Synth::NoteFrequency(static_cast<float>(notes[i])),
                         .duration = step,
                         .delay = step * static_cast<float>(i),
                         .volume = volume,
                         .envelope = {.attack = 0.003f, .decay = ring, .sustain = 0.3f, .release = ring},
                         .duty = 0.25f});
    Signal s = Synth::Layer(tones);
    // One and a half steps of delay puts the first repeat of a note midway between two later ones,
    // not on top of one: a step of 0.08 s gives 0.12 s.
    Synth::Echo(s, step * 1.5f, 0.3f, 0.25f);
    return Finish(std::move(s), 0.8f);
}

// A falling tone for the weight and a band of noise for the contact. The noise decays in 60% of
// the length, so the body is heard last. hit_heavy, for example, slides from 140 to 56 Hz while
// its noise centre falls from 1400 to 700 Hz. Drive is applied to the body alone.
Signal Impact(float body, float noiseCentre, float length, uint32_t seed, float drive = 0.f) {
    return Finish(Synth::Layer({
        {.frequency = body, .endFrequency = body * 0.4f, .volume = 1.f, .envelope = Perc(length), .drive = drive},
        {.wave = Wave::Noise,
         .volume = 0.8f,
         .envelope = Perc(length * 0.6f),
         .filter = FilterMode::BandPass,
         .cutoff = noiseCentre,
         .cutoffEnd = noiseCentre * 0.5f,
         .resonance = 1.2f,
         .seed = seed},
    }));
}

// The noise band sits at three times the pitch, so one argument moves both the tone and its
// brightness: 240 Hz puts the noise at 720 Hz.
Signal Knock(float pitch, uint32_t seed) {
    return Finish(Synth::Layer({
        {.wave = Wave::Triangle, .frequency = pitch, .endFrequency = pitch * 0.85f, .envelope = Perc(0.08f)},
        {.wave = Wave::Noise,
         .volume = 0.7f,
         .envelope = Perc(0.06f),
         .filter = FilterMode::BandPass,
         .cutoff = pitch * 3.f,
         .resonance = 3.f,
         .seed = seed},
    }));
}

// One knock with five weaker ones scattered after it, all built by Knock and so already at full
// level before they are mixed.
Signal Break(uint32_t seed) {
    Signal s = Knock(260, seed);
    for (int i = 1; i < 6; ++i) {
        // The remainder runs 2, 4, 1, 3, 0, which gives pitches of 480, 660, 390, 570 and 300 Hz:
        // no two pieces alike and no steady rise or fall. Each piece also gets its own seed, so
        // their noise differs.
        Signal piece = Knock(300.f + 90.f * static_cast<float>((i * 7) % 5), seed + i);
        // The second term makes the spacing uneven: the pieces start at 0.037, 0.074, 0.09, 0.127
        // and 0.164 s. Dividing by i fades them from 0.7 down to 0.14.
        Synth::MixInto(s, piece, 0.03f * static_cast<float>(i) + 0.007f * static_cast<float>(i % 3), 0.7f / i);
    }
    // Finished a second time because overlapping knocks can add up to more than the peak each one
    // was set to.
    return Finish(std::move(s));
}

// A modulator at 1.41 times the pitch is not a whole multiple, so the overtones are inharmonic and
// sound like metal. Its depth decays in 0.15 s against 0.5 s for the tone, so a harsh strike
// settles into a purer ring.
Signal Clang(float pitch, uint32_t seed) {
    return Finish(Synth::Layer({
        {.frequency = pitch, .envelope = Perc(0.5f, 0.2f), .fmRatio = 1.41f, .fmIndex = 3.f, .fmDecay = 0.15f},
        {.wave = Wave::Noise,
         .volume = 0.5f,
         .envelope = Perc(0.03f),
         .filter = FilterMode::HighPass,
         .cutoff = 3000,
         .seed = seed},
    }));
}

// Noise swept from one centre frequency to another. The held part and the release are each half of
// the length, and the attack, at 0.4 of it, ends within the held part: swing, at 0.3 s, rises for
// 0.12 s, is held for 0.15 s and released over 0.15 s.
Signal Whoosh(float from, float to, float length, uint32_t seed) {
    return Finish(
        Synth::Render(
            {.wave = Wave::Noise,
             .duration = length * 0.5f,
             .envelope =
                 {.attack = length * 0.4f, .decay = 0.1f, .sustain = 0.7f, .release = length * 0.5f, .curve = 2.f},
             .filter = FilterMode::BandPass,
             .cutoff = from,
             .cutoffEnd = to,
             .resonance = 2.5f,
             .seed = seed}),
        0.7f);
}

// Size stretches the decays and leaves the pitches alone: at 0.6 the three layers decay in 0.36,
// 0.54 and 0.3 s. The second noise layer takes the next seed, so neighbouring seeds such as 18 and
// 19 share a value, though in different layers.
Signal Explosion(float size, uint32_t seed) {
    Signal s = Synth::Layer({
        {.frequency = 110, .endFrequency = 30, .envelope = Perc(0.6f * size, 0.2f), .drive = 2.f},
        {.wave = Wave::Noise,
         .envelope = Perc(0.9f * size, 0.3f),
         .filter = FilterMode::LowPass,
         .cutoff = 4000,
         .cutoffEnd = 150,
         .resonance = 0.9f,
         .seed = seed},
        {.wave = Wave::StepNoise,
         .frequency = 400,
         .endFrequency = 60,
         .volume = 0.5f,
         .envelope = Perc(0.5f * size),
         .seed = seed + 1},
    });
    // The reverb goes in before Finish so that the level is set with the reflections included and
    // the fade falls at the end of the tail.
    Synth::Reverb(s, {.roomSize = 0.5f, .wet = 0.2f, .tail = 0.6f});
    return Finish(std::move(s));
}

// Only the stepped noise takes the seed, so zap_a, zap_b and zap_c have the same buzzing saw
// beneath and differ in their crackle.
Signal Zap(uint32_t seed) {
    Signal s = Synth::Layer({
        {.wave = Wave::StepNoise,
         .frequency = 3000,
         .endFrequency = 600,
         .volume = 0.8f,
         .envelope = Perc(0.3f, 0.1f),
         .drive = 3.f,
         .seed = seed},
        {.wave = Wave::Saw,
         .frequency = 120,
         .endFrequency = 60,
         .volume = 0.5f,
         .envelope = Perc(0.25f),
         .vibratoRate = 30,
         .vibratoDepth = 3,
         .filter = FilterMode::LowPass,
         .cutoff = 2000},
    });
    return Finish(std::move(s));
}

// A burst of noise with its band sweeping down, then eight small drops appended to the same list
// so that all are layered in one pass.
Signal Splash(uint32_t seed) {
    std::vector<Tone> tones = {
        {.wave = Wave::Noise,
         .duration = 0.08f,
         .envelope = {.attack = 0.005f, .decay = 0.25f, .sustain = 0.2f, .release = 0.3f},
         .filter = FilterMode::BandPass,
         .cutoff = 2500,
         .cutoffEnd = 500,
         .resonance = 0.8f,
         .seed = seed},
    };
    for (int i = 0; i < 8; ++i) {
        // Stepping by 5 modulo 7 jumbles the pitches: 500, 1150, 890, 630, 1280, 1020, 760 and 500
        // Hz again for the eighth.
        const float f = 500.f + 130.f * static_cast<float>((i * 5) % 7);
        // Each drop glides up to 1.8 times its pitch, as a bubble does. The first starts at 0.08
        // s, where the held part of the burst ends, and the last at 0.325 s.
        tones.push_back({.frequency = f,
                         .endFrequency = f * 1.8f,
                         .delay = 0.08f + 0.035f * static_cast<float>(i),
                         .volume = 0.25f,
                         .envelope = Perc(0.04f)});
    }
    return Finish(Synth::Layer(tones));
}

// A dull noise over a low thump, finished at a lower peak than the default because footsteps
// repeat constantly.
Signal Step(uint32_t seed) {
    return Finish(
        Synth::Layer({
            {.wave = Wave::Noise, .envelope = Perc(0.07f), .filter = FilterMode::LowPass, .cutoff = 900, .seed = seed},
            {.frequency = 90, .endFrequency = 60, .volume = 0.6f, .envelope = Perc(0.05f)},
        }),
        0.6f);
}

// A rough voice: the same gliding saw goes through three band-pass filters that act as the
// resonances of a throat. Fall is the ratio of the last pitch to the first, so cry_a drops from
// 420 to 189 Hz.
Signal Cry(float pitch, float fall, uint32_t seed) {
    std::vector<Tone> tones;
    // Pitch, glide and vibrato must be the same for every band, or the layers would be heard as
    // separate voices. The highest band is kept quieter, at 0.3 against 0.8.
    for (float formant : {750.f, 1200.f, 2600.f}) {
        tones.push_back({.wave = Wave::Saw,
                         .frequency = pitch,
                         .endFrequency = pitch * fall,
                         .duration = 0.35f,
                         .volume = formant > 2000 ? 0.3f : 0.8f,
                         .envelope = {.attack = 0.02f, .decay = 0.2f, .sustain = 0.6f, .release = 0.2f},
                         .vibratoRate = 7,
                         .vibratoDepth = 0.6f,
                         .filter = FilterMode::BandPass,
                         .cutoff = formant,
                         .resonance = 4.f,
                         .seed = seed});
    }
    return Finish(Synth::Layer(tones));
}

Signal Jingle(bool victory) {
    Synth::Sequencer seq(victory ? 150.f : 90.f);
    const int lead = seq.AddTrack(Instruments::Pluck(), 0.8f, 0.1f, 0.4f);
    const int bell = seq.AddTrack(Instruments::Bell(), 0.4f, -0.2f, 0.5f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.4f, 0.f, 0.5f);
    if (victory) {
        seq.Melody(lead, 0, "C5:0.5 E5 G5 C6:1.5 G5:0.5 C6:2!");
        seq.Melody(bell, 0, "C6:2 G6:1 C7:3");
        seq.Chords(pad, 0, 3, "C F C", 3);
    } else {
        // A length after a colon holds for the following notes until another is given: 1 + 1 + 1 +
        // 3 makes six beats, matching two chords of three beats, or 4 s at 90 beats a minute.
        seq.Melody(lead, 0, "G4:1 F#4 F4 E4:3");
        seq.Chords(pad, 0, 3, "Cm Fm", 3);
    }
    return Finish(seq.Render(), 0.85f);
}

// Eight bars of four beats at 100 beats a minute, 19.2 s. Everything is placed in beats from the
// start of the loop.
Signal MenuMusic() {
    Synth::Sequencer seq(100);
    const int kick = seq.AddTrack(Instruments::Kick(), 0.8f);
    const int hat = seq.AddTrack(Instruments::HiHat(), 0.25f, 0.3f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.55f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.35f, -0.2f, 0.6f);
    const int mallet = seq.AddTrack(Instruments::Marimba(), 0.55f, 0.25f, 0.4f);
    // A pattern's characters times its step must fill the bar: four at one beat for the kick,
    // eight at half a beat for the hat.
    for (int bar = 0; bar < 8; ++bar) {
        const float b = 4.f * static_cast<float>(bar);
        seq.Pattern(kick, b, 1.f, "x.x.");
        seq.Pattern(hat, b, 0.5f, ".o.o.o.o");
    }
    seq.Melody(bass, 0, "C2:1 - G2 - A1 - E2 - F1 - C2 - G1 - G2 -", 1.f, 0.9f);
    seq.Melody(bass, 16, "C2:1 - G2 - A1 - E2 - F1 - C2 - G1 B1 D2 G2", 1.f, 0.9f);
    seq.Chords(pad, 0, 4, "C Am F G C Am F G", 3);
    // This phrase fills 12 of its 16 beats, so the mallet rests for a bar before the next one
    // enters at beat 16.
    seq.Melody(mallet, 0, "E5:0.5 G5 C6:1 G5:0.5 E5 A5:1 C6:0.5 A5 E5:1 - F5:0.5 A5 C6:1 B5:0.5 G5 D5:2");
    seq.Melody(mallet, 16, "E5:0.5 G5 C6:1 D6:0.5 E6 D6:1 C6:0.5 A5 F5:1 A5:0.5 C6 B5:1 G5:0.5 D5 C5:2");
    // The loop length has to agree with the bars written above, 8 times 4 beats; change one and
    // the other must follow.
    return Finish(seq.RenderLoop(32), 0.8f);
}

// Ten bars of four beats at 128 beats a minute, 18.75 s: drums, bass and pluck in every bar, with
// the lead coming in twice.
Signal BattleMusic() {
    Synth::Sequencer seq(128);
    const int kick = seq.AddTrack(Instruments::Kick(), 0.9f);
    const int snare = seq.AddTrack(Instruments::Snare(), 0.55f, 0.f, 0.25f);
    const int clap = seq.AddTrack(Instruments::Clap(), 0.35f, -0.1f, 0.3f);
    const int hat = seq.AddTrack(Instruments::HiHat(), 0.3f, 0.3f);
    const int open = seq.AddTrack(Instruments::HiHat(true), 0.2f, -0.3f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.6f);
    const int lead = seq.AddTrack(Instruments::Lead(), 0.35f, 0.15f, 0.35f);
    const int pluck = seq.AddTrack(Instruments::Pluck(), 0.4f, -0.25f, 0.3f);
    for (int bar = 0; bar < 10; ++bar) {
        const float b = 4.f * static_cast<float>(bar);
        seq.Pattern(kick, b, 0.5f, "x...x...");
        seq.Pattern(snare, b, 0.5f, "..x...x.");
        // The clap falls on the fourth beat, together with the second of the two snare hits.
        seq.Pattern(clap, b, 0.5f, "......x.");
        seq.Pattern(hat, b, 0.25f, "x.o.x.o.x.o.x.oo");
        seq.Pattern(open, b, 0.5f, ".x.x.x.x");
        // Bass and pluck switch together between two one-bar figures, eight notes of half a beat
        // each. The number of bars must stay even, or the loop would go round from an even bar to
        // another even one and break the alternation.
        seq.Melody(bass, b, bar % 2 ? "F2:0.5 F3 F2 F3 G2 G3 G2 B2" : "A1:0.5 A2 A1 A2 E2 E3 E2 G2", 0.5f, 0.9f);
        seq.Melody(pluck, b, bar % 2 ? "C5:0.5 F5 A5 F5 D5 G5 B5 G5" : "A4:0.5 C5 E5 C5 B4 E5 G5 E5", 0.5f, 0.6f);
    }
    // Both lead phrases last eight beats and start on an even bar, at beats 8 and 24, so they
    // cover one full pair of the alternating figures.
    seq.Melody(lead, 8, "A5:1 C6:0.5 B5 A5:1 E5 F5:1 G5:0.5 A5 G5:2");
    seq.Melody(lead, 24, "E6:1 D6:0.5 C6 B5:1 G5 A5:1 B5:0.5 C6 A5:2");
    return Finish(seq.RenderLoop(40), 0.8f);
}

// A sound still to be made. A parallel run may call several of these at once, so render must not
// change shared state; those listed below capture nothing and build their signal afresh at each
// call. The name becomes the clip's name and that of its WAV file.
struct Job {
    std::string name;
    std::function<Signal()> render;
};

// The longest first, so that a parallel run starts them at once.
std::vector<Job> StartupSounds() {
    std::vector<Job> out;
    auto add = [&](std::string name, std::function<Signal()> render) {
        out.push_back({std::move(name), std::move(render)});
    };
    add("music_menu", MenuMusic);
    add("music_battle", BattleMusic);
    add("victory", [] { return Jingle(true); });
    add("defeat", [] { return Jingle(false); });
    add("click", [] { return Click(1800); });
    add("click_soft", [] { return Click(900); });
    add("coin", [] { return Arpeggio({83, 88}, 0.07f, Wave::Square, 0.15f, 0.4f); });
    add("coins", [] { return Arpeggio({83, 88, 91, 95}, 0.05f, Wave::Square, 0.12f, 0.35f); });
    add("pickup", [] { return Arpeggio({72, 76, 79, 84}, 0.045f, Wave::Triangle, 0.1f); });
    add("merge", [] { return Arpeggio({72, 79, 84, 88, 91, 96}, 0.04f, Wave::Triangle, 0.15f); });
    add("achievement", [] { return Arpeggio({67, 72, 76, 79, 84}, 0.08f, Wave::Square, 0.3f, 0.35f); });
    add("delete",
        [] { return Finish(Synth::Render({.frequency = 700, .endFrequency = 180, .envelope = Perc(0.18f)})); });
    // The number at the end of these calls is the noise seed. It is fixed, so every run
    // synthesises the same sounds and timings can be compared.
    add("hit_light", [] { return Impact(220, 2200, 0.12f, 1); });
    add("hit_heavy", [] { return Impact(140, 1400, 0.2f, 2, 1.5f); });
    add("hit_snap", [] { return Impact(320, 3500, 0.08f, 3); });
    add("hurt_a", [] { return Cry(260, 0.8f, 4); });
    add("hurt_b", [] { return Cry(300, 0.75f, 5); });
    add("cry_a", [] { return Cry(420, 0.45f, 6); });
    add("cry_b", [] { return Cry(360, 0.5f, 7); });
    add("knock_wood", [] { return Knock(240, 8); });
    add("knock_box", [] { return Knock(180, 9); });
    add("break_wood", [] { return Break(10); });
    add("clang", [] { return Clang(520, 11); });
    add("squish", [] {
        return Finish(Synth::Layer({
            {.frequency = 160, .endFrequency = 70, .envelope = Perc(0.15f)},
            {.wave = Wave::Noise,
             .envelope = Perc(0.15f),
             .filter = FilterMode::BandPass,
             .cutoff = 900,
             .cutoffEnd = 250,
             .resonance = 2.f,
             .seed = 12},
        }));
    });
    add("rustle", [] { return Whoosh(3000, 5000, 0.25f, 13); });
    add("swing", [] { return Whoosh(500, 2500, 0.3f, 14); });
    add("spin", [] { return Whoosh(800, 1800, 0.45f, 15); });
    add("step_a", [] { return Step(16); });
    add("step_b", [] { return Step(17); });
    add("explosion", [] { return Explosion(1.f, 18); });
    add("burst_fire", [] { return Explosion(0.6f, 19); });
    add("shot_fire", [] { return Whoosh(300, 3000, 0.35f, 20); });
    add("shot_ice", [] { return Arpeggio({88, 95, 100}, 0.03f, Wave::Sine, 0.25f); });
    // Two high FM pings enter 0.02 and 0.06 s after the burst of noise, so they are heard as
    // separate splinters.
    add("burst_ice", [] {
        return Finish(Synth::Layer({
            {.wave = Wave::Noise, .envelope = Perc(0.2f), .filter = FilterMode::HighPass, .cutoff = 5000, .seed = 21},
            {.frequency = 2637,
             .delay = 0.02f,
             .volume = 0.4f,
             .envelope = Perc(0.3f),
             .fmRatio = 2.7f,
             .fmIndex = 2.f},
            {.frequency = 3136,
             .delay = 0.06f,
             .volume = 0.3f,
             .envelope = Perc(0.3f),
             .fmRatio = 2.7f,
             .fmIndex = 2.f},
        }));
    });
    add("shot_wind", [] { return Whoosh(400, 1200, 0.5f, 22); });
    add("tornado", [] { return Whoosh(300, 900, 1.2f, 23); });
    add("zap_a", [] { return Zap(24); });
    add("zap_b", [] { return Zap(25); });
    add("zap_c", [] { return Zap(26); });
    add("splash", [] { return Splash(27); });
    return out;
}

// Times rendering every sound and turning it into a clip; the job list is built before the loop
// and not counted. A thread count of 0 means every core.
void Synthesise(benchmark::State& state, int threads) {
    const std::vector<Job> jobs = StartupSounds();
    std::vector<std::function<Signal()>> renders;
    // Same order as the jobs, since each signal is later paired with its name by index.
    for (const Job& j : jobs) renders.push_back(j.render);
    double seconds = 0;
    for (auto _ : state) {
        std::vector<Signal> signals = Synth::RenderAll(renders, threads);
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (size_t i = 0; i < jobs.size(); ++i) clips.push_back(Synth::ToClip(jobs[i].name, signals[i]));
        benchmark::DoNotOptimize(clips.data());
        // Started over in each iteration, so the counter shows the length of one set of sounds,
        // however many iterations were run.
        seconds = 0;
        for (auto& c : clips) seconds += c->length();
    }
    state.counters["clips"] = static_cast<double>(jobs.size());
    state.counters["audio_s"] = seconds;
}

// Everything on one thread: the figure to hold under 300 ms.
void BM_StartupSynthesis(benchmark::State& state) {
    Synthesise(state, 1);
    // Done after the timed loop, so that writing files stays out of the figure. The clips of the
    // loop are gone by then and the sounds are rendered again. The library may call this function
    // more than once while it settles the iteration count, which writes the same files over.
    if (const char* dir = std::getenv("RINGFALL_SYNTH_DUMP")) {
        std::filesystem::create_directories(dir);
        for (const Job& j : StartupSounds())
            WriteWav(*Synth::ToClip(j.name, j.render()), std::filesystem::path(dir) / (j.name + ".wav"));
    }
}
BENCHMARK(BM_StartupSynthesis)->Unit(benchmark::kMillisecond);

// The same spread over every core with Synth::RenderAll.
void BM_StartupSynthesisParallel(benchmark::State& state) { Synthesise(state, 0); }
// Judged by wall time, because the CPU time of the calling thread would leave out the work done on
// the others.
BENCHMARK(BM_StartupSynthesisParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

// One music loop alone, to show how much of the start-up figure such a tune takes.
void BM_MusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BattleMusic().samples.data());
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

// The explosion is among the dearer short effects: three layers, and the one effect here that runs
// a reverb of its own.
void BM_ShortEffect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Explosion(1.f, 1).samples.data());
}
BENCHMARK(BM_ShortEffect)->Unit(benchmark::kMillisecond);

}  // namespace
