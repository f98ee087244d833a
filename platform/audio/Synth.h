#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;

// Sound synthesis for clips made at start-up: oscillators, envelopes, pitch sweeps, filters,
// effects and mixing over plain float signals, and conversion into AudioClips. Everything is a
// pure function of its arguments (noise is seeded per tone), so the same code gives the same
// samples on every run and any thread.
//
// A sound is usually a few layered tones, then effects:
//
//   Synth::Signal s = Synth::Layer({
//       {.wave = Synth::Wave::Square, .frequency = 988, .duration = 0.06f, .volume = 0.5f},
//       {.wave = Synth::Wave::Square, .frequency = 1319, .duration = 0.25f, .delay = 0.06f, .volume = 0.5f},
//   });
//   Synth::Normalize(s, 0.9f);
//   auto clip = Synth::ToClip("coin", s);
namespace Synth {

constexpr int kSampleRate = 44100;

// Interleaved float samples, nominally in [-1, 1].
struct Signal {
    int sampleRate = kSampleRate;
    int channels = 1;  // 1 or 2
    std::vector<float> samples;

    int frames() const { return static_cast<int>(samples.size() / static_cast<size_t>(channels)); }
    float seconds() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate); }
    float& at(int frame, int channel = 0) { return samples[static_cast<size_t>(frame) * channels + channel]; }
    float at(int frame, int channel = 0) const { return samples[static_cast<size_t>(frame) * channels + channel]; }

    static Signal Silence(float seconds, int channels = 1, int sampleRate = kSampleRate);
};

enum class Wave {
    Sine,
    Square,  // band-limited; see Tone::duty
    Saw,     // band-limited, rising
    Triangle,
    Noise,      // white noise; frequency is ignored
    StepNoise,  // a new random level `frequency` times a second: crunchy, pitched noise
};

enum class FilterMode { None, LowPass, HighPass, BandPass };

// Attack-decay-sustain-release. The note is held (see Tone::held), then released.
struct Envelope {
    float attack = 0.005f;  // s, linear rise from 0 to 1
    float decay = 0.1f;     // s, fall from 1 to the sustain level
    float sustain = 0.8f;   // level 0..1 held until the release
    float release = 0.1f;   // s, fall from the level reached to 0, once the note is let go
    float curve = 3.f;      // shape of decay and release, >= 1: 1 is linear, larger falls faster and tails longer

    // Level at `t` seconds into a note held for `held` seconds (0 after its release).
    float Level(float t, float held) const;
};

// One oscillator voice with its envelope, pitch sweep, modulation and filter. Every field is
// optional; a default tone is a short A4 sine blip. It sounds for delay + held time + release.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.f;   // Hz at the start
    float endFrequency = 0.f;  // Hz at the end of the sweep (exponential glide); 0: no sweep
    float sweepTime = 0.f;     // s the sweep takes; 0: the whole tone, release included
    float duration = 0.f;      // s the note is held before its release; 0: attack + decay, the
                               // natural length of a one-shot (percussive with sustain 0)
    float delay = 0.f;         // s of silence before the tone (to place layers in time)
    float volume = 1.f;        // peak amplitude 0..1
    Envelope envelope{};
    float duty = 0.5f;         // Square: fraction of each period that is high, 0.05..0.95
    int unison = 1;            // oscillators 1..8 spread over `detune`, summed before the filter
    float detune = 0.f;        // cents between the lowest and the highest unison oscillator
    float vibratoRate = 0.f;   // Hz of the pitch wobble
    float vibratoDepth = 0.f;  // semitones of the pitch wobble (peak)
    float fmRatio = 0.f;       // frequency modulation: modulator / carrier frequency; 0 is off
    float fmIndex = 0.f;       // modulation depth in radians; 1..5 gives bells and clangs
    float fmDecay = 0.f;       // s, time constant of the fall of the depth; 0 holds it
    FilterMode filter = FilterMode::None;
    float cutoff = 1000.f;     // Hz (band-pass: the centre)
    float cutoffEnd = 0.f;     // Hz at the tone's end (exponential sweep); 0: fixed
    float resonance = 0.707f;  // Q 0.5..20; 0.707 is flat, higher rings at the cutoff
    float drive = 0.f;         // soft saturation 0 (off)..10 (heavy); a driven tone stays inside [-1, 1]
    uint32_t seed = 1;         // noise seed

    // Seconds the note is held: duration, or attack + decay when duration is 0.
    float held() const;
    // delay + held() + release.
    float length() const;
};

// A mono rendering of one tone.
Signal Render(const Tone& tone, int sampleRate = kSampleRate);
// Tones summed into one mono signal, as long as the longest.
Signal Layer(std::initializer_list<Tone> tones, int sampleRate = kSampleRate);
Signal Layer(const std::vector<Tone>& tones, int sampleRate = kSampleRate);

// ---- mixing. A mono signal mixed into a stereo one is panned (-1 left .. 1 right; the centre
// keeps both sides at full level, a side fades the other one out); a stereo one mixed into a
// mono one is averaged. `into` grows to hold what is mixed in.
void MixInto(Signal& into, const Signal& signal, float atSeconds = 0.f, float gain = 1.f, float pan = 0.f);
// `b` after `a` (with an overlap of `overlapSeconds`).
Signal Concat(const Signal& a, const Signal& b, float overlapSeconds = 0.f);
Signal ToStereo(const Signal& mono, float pan = 0.f);

// ---- filters and effects (in place).
void OnePoleLowPass(Signal& s, float cutoffHz);
void OnePoleHighPass(Signal& s, float cutoffHz);
// Two-pole resonant filter; the cutoff may sweep exponentially to `cutoffEndHz` (0: fixed).
void Filter(Signal& s, FilterMode mode, float cutoffHz, float resonance = 0.707f, float cutoffEndHz = 0.f);
void Gain(Signal& s, float gain);
void FadeIn(Signal& s, float seconds);
void FadeOut(Signal& s, float seconds);
// Repeats of the signal every `delaySeconds`, each `feedback` (0..0.95) as loud; `mix` is the
// level of the echoes. The signal grows by the echoes' tail.
void Echo(Signal& s, float delaySeconds, float feedback, float mix);

struct ReverbSettings {
    float roomSize = 0.5f;  // 0..1: decay time from ~0.3 s to ~3 s
    float damping = 0.5f;   // 0..1: how fast highs die away
    float wet = 0.25f;      // level of the reverberation
    float dry = 1.f;        // level of the original
    float tail = -1.f;      // s added for the reverberation to ring out; < 0: as long as it needs
};
// Stereo reverberation (a mono signal becomes stereo); the signal grows by the tail.
void Reverb(Signal& s, const ReverbSettings& settings);
// The tail Reverb adds with these settings.
float ReverbTailSeconds(const ReverbSettings& settings);
// Scales so the largest absolute sample is `peak` (silence stays silence).
void Normalize(Signal& s, float peak = 0.95f);
// Smooth saturation: tanh(drive·x)/tanh(drive), which keeps ±1 at ±1 and rounds off loud
// parts; anything beyond is held at ±1, so every sample ends inside [-1, 1]. Drive > 0.
void SoftClip(Signal& s, float drive = 1.f);
float Peak(const Signal& s);

// ---- notes. MIDI note numbers (60 = C4, 69 = A4 = 440 Hz).
float NoteFrequency(float midi);
// "C4", "F#3", "Bb5", "A-1"; -1 for text that is not a note.
int NoteNumber(std::string_view name);
// Chord symbols on a root in `octave`: "C", "Am", "G7", "Fmaj7", "Dm7", "Esus4", "Bdim", "Caug",
// "A6", "Am6", "Cadd9", "Dsus2". Empty for an unknown symbol.
std::vector<int> ChordNotes(std::string_view symbol, int octave = 4);

// ---- batches.
// Runs every job and returns their signals in the jobs' order, using up to `threads` threads
// (0: one per core). Start-up synthesis is a set of independent pure jobs, so this divides its
// time by the cores while giving exactly the samples a single thread would. Jobs must only
// compute: no engine, log or game state. Jobs are taken in order, so put the longest first.
std::vector<Signal> RenderAll(const std::vector<std::function<Signal()>>& jobs, int threads = 0);

// ---- clips.
// 16-bit clip of the signal at its rate (samples outside [-1, 1] are clamped).
std::shared_ptr<const AudioClip> ToClip(std::string name, const Signal& s);

}  // namespace Synth
