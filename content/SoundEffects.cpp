/*
 * Synthesises the game's sound effects from code instead of loading recordings. Render picks a
 * builder by name; the builder lists Tone layers, each with its own start, envelope and filter,
 * has Synth mix them into one Signal, adds echo or reverb where wanted, and passes the result
 * through Finish. Perc, Voice, WoodKnock and Crackle supply recurring shapes and groups of layers,
 * and Scatter spreads grains without a random generator, so no state is carried from one sound to
 * the next. Two cues come from GameMusic instead and skip Finish here.
 */
#include "content/SoundEffects.h"

#include <cstdint>
#include <vector>

#include "content/GameMusic.h"

using Synth::Envelope;
using Synth::FilterMode;
using Synth::Signal;
using Synth::Tone;
using Synth::Wave;

namespace SoundEffects {
namespace {

// A struck sound: a quick rise, a fall to nothing and a short release.
constexpr Envelope Perc(float decay, float release = 0.02f, float attack = 0.002f) {
    // The parameters run decay, release, attack, not in the envelope's own order: Perc(0.028f,
    // 0.01f, 0.001f) is a 1 ms rise, a 28 ms fall and a 10 ms release. With sustain at zero the
    // decay sets how long the sound is heard, which is why tones using it need no duration.
    return {.attack = attack, .decay = decay, .sustain = 0.f, .release = release};
}

// A fixed, well-spread number in [0, 1) for scattering grains (splinters, bubbles, tinkles) the
// same way on every run.
float Scatter(uint32_t seed, uint32_t i) {
    // Seed and index are spread by large odd multipliers, and the overflow is intended: unsigned
    // arithmetic wraps. The added 1 keeps seed 0 with index 0 from hashing to 0, which the mixing
    // steps below would leave at 0.
    uint32_t h = seed * 747796405u + i * 2891336453u + 1u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    // Dropping 8 bits leaves 24, as many as a float holds exactly, so the largest result is
    // 16777215 / 16777216 and never rounds up to 1. Ranges built as base + width * Scatter
    // therefore stay under their upper end.
    return static_cast<float>(h >> 8) / 16777216.f;
}

// Takes note numbers where 12 steps make an octave: 67 is G4 and 79 is G5.
float Note(float midi) { return Synth::NoteFrequency(midi); }

// Every one-shot ends here: no DC, the chosen peak, and fades of a few milliseconds at both ends
// so that neither the first nor the last sample is heard as a click.
Signal Finish(Signal s, float peak) {
    // The high-pass comes before Normalize because removing the offset changes the peak; the other
    // way round, the result would miss the level asked for.
    Synth::OnePoleHighPass(s, 25.f);
    Synth::Normalize(s, peak);
    // The fades come last so that no later step can lift the ends off zero again. The fade out is
    // the longer one, 6 ms against 2, as a slow start would blunt the attack of short sounds such
    // as Click.
    Synth::FadeIn(s, 0.002f);
    Synth::FadeOut(s, 0.006f);
    return s;
}

// ---- interface

Signal Click() {
    // Three layers that end one after another: the noise tick is gone after about 6 ms, the high
    // triangle after 13 and the falling body after 29. The designated fields of a Tone must keep
    // the order in which Tone declares them, here and in the other builders, or the code does not
    // compile.
    return Finish(
        Synth::Layer({
            {.frequency = 1500, .endFrequency = 950, .envelope = Perc(0.028f, 0.01f, 0.001f)},
            {.wave = Wave::Triangle, .frequency = 3100, .volume = 0.25f, .envelope = Perc(0.012f, 0.005f, 0.001f)},
            {.wave = Wave::Noise,
             .volume = 0.35f,
             .envelope = Perc(0.006f, 0.004f, 0.0005f),
             .filter = FilterMode::HighPass,
             .cutoff = 4500,
             .seed = 101},
        }),
        0.7f);
}

// A soft rising "bloop" then a sparkle: something good went into the pocket.
Signal Pickup() {
    std::vector<Tone> tones = {
        {.frequency = 520, .endFrequency = 1050, .sweepTime = 0.07f, .volume = 0.6f, .envelope = Perc(0.09f)},
    };
    const float notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // The notes start at 60, 100, 140 and 180 ms, the first while the bloop is still sounding, so
    // there is no gap between the two parts. The first three decay in 80 ms and the last in 280,
    // so the run ends on a note that rings.
    for (int i = 0; i < 4; ++i)
        tones.push_back({.wave = Wave::Triangle,
                         .frequency = Note(notes[i]),
                         .delay = 0.06f + 0.04f * static_cast<float>(i),
                         .volume = 0.45f,
                         .envelope = Perc(i == 3 ? 0.28f : 0.08f, 0.05f)});
    Signal s = Synth::Layer(tones);
    // The echo goes in before Finish, so its repeats count towards the peak and the fade out falls
    // on the end of the echo, not on the end of the dry notes.
    Synth::Echo(s, 0.09f, 0.25f, 0.2f);
    return Finish(std::move(s), 0.6f);
}

// The two-tone coin with a jingle of small coins under it.
Signal Coins() {
    // The second tone begins at 65 ms, just after the first has been held for 60, so the two are
    // heard as one step up of five semitones. The first holds at a sustain level and is cut short;
    // the second is left to die away over 320 ms while its filter closes from 7000 to 2500.
    std::vector<Tone> tones = {
        {.wave = Wave::Square,
         .frequency = Note(83),  // B5
         .duration = 0.06f,
         .volume = 0.4f,
         .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.7f, .release = 0.01f},
         .duty = 0.25f,
         .filter = FilterMode::LowPass,
         .cutoff = 6000},
        {.wave = Wave::Square,
         .frequency = Note(88),  // E6
         .delay = 0.065f,
         .volume = 0.4f,
         .envelope = Perc(0.32f, 0.05f),
         .duty = 0.25f,
         .filter = FilterMode::LowPass,
         .cutoff = 7000,
         .cutoffEnd = 2500},
    };
    // Each small coin gets a pitch from 3800 up to 6000 and a start from 0.03 up to 0.33 s. Pitch
    // and start use different Scatter seeds, 7 and 8; with one seed for both, the later coins
    // would also be the higher ones.
    for (uint32_t i = 0; i < 6; ++i)
        tones.push_back({.frequency = 3800.f + 2200.f * Scatter(7, i),
                         .delay = 0.03f + 0.3f * Scatter(8, i),
                         .volume = 0.12f,
                         .envelope = Perc(0.05f, 0.02f, 0.001f),
                         .fmRatio = 1.47f,
                         .fmIndex = 1.2f,
                         .fmDecay = 0.02f});
    return Finish(Synth::Layer(tones), 0.6f);
}

// A bright run up a major chord and a bell on top, with a ringing echo.
Signal Achievement() {
    std::vector<Tone> tones;
    const float run[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    // The notes are 75 ms apart, so the fourth starts at 225 ms and the next beat falls at 300 ms.
    // The chord and the bell below both use that 0.3 as their delay: a change of spacing or of the
    // number of notes must be carried over to them.
    for (int i = 0; i < 4; ++i)
        tones.push_back({.wave = Wave::Square,
                         .frequency = Note(run[i]),
                         .duration = 0.07f,
                         .delay = 0.075f * static_cast<float>(i),
                         .volume = 0.3f,
                         .envelope = {.attack = 0.003f, .decay = 0.06f, .sustain = 0.5f, .release = 0.06f},
                         .duty = 0.3f,
                         .filter = FilterMode::LowPass,
                         .cutoff = 4000});
    for (float top : {84.f, 88.f, 91.f})  // C6 E6 G6 together
        tones.push_back({.wave = Wave::Square,
                         .frequency = Note(top),
                         .duration = 0.25f,
                         .delay = 0.3f,
                         .volume = 0.22f,
                         .envelope = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.5f, .release = 0.45f},
                         .duty = 0.4f,
                         .vibratoRate = 6,
                         .vibratoDepth = 0.1f,
                         .filter = FilterMode::LowPass,
                         .cutoff = 5000});
    // The bell is C7, an octave over the chord's lowest note. Its 0.9 s decay outlasts the chord,
    // which is held for 0.25 s and released over 0.45.
    tones.push_back({.frequency = Note(96),
                     .delay = 0.3f,
                     .volume = 0.35f,
                     .envelope = Perc(0.9f, 0.2f),
                     .fmRatio = 3.5f,
                     .fmIndex = 1.8f,
                     .fmDecay = 0.3f});
    Signal s = Synth::Layer(tones);
    // Reverb adds to the level and lengthens the signal, so it has to run before Finish sets the
    // peak and fades the end.
    Synth::Reverb(s, {.roomSize = 0.45f, .damping = 0.4f, .wet = 0.22f, .tail = 0.7f});
    return Finish(std::move(s), 0.75f);
}

// Two bells a fifth apart going up, and a shimmer rising over them: two things became one.
Signal Merge() {
    // Starts are 110 ms apart and decays grow from 0.7 to 0.9 s, so the bells overlap and die away
    // in the order they were struck, at about 0.7, 0.91 and 1.12 s. The third, note 88, is an
    // octave over the first. The whole number FM ratios, 2 and 3, keep the overtones in tune,
    // unlike the fractional ones used for metal.
    std::vector<Tone> tones = {
        {.frequency = Note(76),
         .volume = 0.6f,
         .envelope = Perc(0.7f, 0.2f),
         .fmRatio = 2.f,
         .fmIndex = 1.5f,
         .fmDecay = 0.2f},
        {.frequency = Note(83),
         .delay = 0.11f,
         .volume = 0.6f,
         .envelope = Perc(0.8f, 0.2f),
         .fmRatio = 2.f,
         .fmIndex = 1.5f,
         .fmDecay = 0.2f},
        {.frequency = Note(88),
         .delay = 0.22f,
         .volume = 0.5f,
         .envelope = Perc(0.9f, 0.3f),
         .fmRatio = 3.f,
         .fmIndex = 1.2f,
         .fmDecay = 0.3f},
        {.wave = Wave::Noise,
         .duration = 0.15f,
         .volume = 0.18f,
         .envelope = {.attack = 0.15f, .decay = 0.1f, .sustain = 0.5f, .release = 0.3f, .curve = 2.f},
         .filter = FilterMode::BandPass,
         .cutoff = 3000,
         .cutoffEnd = 9000,
         .resonance = 3.f,
         .seed = 241},
    };
    Signal s = Synth::Layer(tones);
    Synth::Reverb(s, {.roomSize = 0.4f, .damping = 0.5f, .wet = 0.2f, .tail = 0.6f});
    return Finish(std::move(s), 0.7f);
}

// A falling "bloop" into a crumple of paper: gone.
Signal Delete() {
    std::vector<Tone> tones = {
        {.wave = Wave::Triangle, .frequency = 700, .endFrequency = 140, .volume = 0.8f, .envelope = Perc(0.22f, 0.04f)},
    };
    // Seven short bursts start between 0.08 and 0.3 s, while the falling tone is still fading.
    // Start, volume and filter centre each have their own Scatter seed, and each burst has its own
    // noise seed, 300 to 306, so the bursts do not sound like one noise repeated.
    for (uint32_t i = 0; i < 7; ++i)
        tones.push_back({.wave = Wave::Noise,
                         .delay = 0.08f + 0.22f * Scatter(31, i),
                         .volume = 0.25f + 0.2f * Scatter(32, i),
                         .envelope = Perc(0.015f, 0.01f, 0.001f),
                         .filter = FilterMode::BandPass,
                         .cutoff = 1800.f + 2500.f * Scatter(33, i),
                         .resonance = 1.5f,
                         .seed = 300 + i});
    return Finish(Synth::Layer(tones), 0.6f);
}

// ---- the player

// Two steps on sand and grass, left then right: played back to back while the player walks,
// it is the walking rhythm.
Signal Steps() {
    // One footfall starting at the given time: a dull noise for the sole, a falling sine for the
    // weight and, 10 ms later, a thin band of grit. Pitch scales the frequencies and filters
    // together, so 0.88 turns the 120 to 60 sine into about 106 to 53 and darkens the noise to
    // match. It uses two noise seeds, the given one and the next, so calls must pass seeds at
    // least 2 apart.
    auto step = [](float at, float pitch, uint32_t seed) -> std::vector<Tone> {
        return {
            {.wave = Wave::Noise,
             .delay = at,
             .volume = 0.8f,
             .envelope = Perc(0.06f, 0.03f, 0.004f),
             .filter = FilterMode::LowPass,
             .cutoff = 900 * pitch,
             .cutoffEnd = 300 * pitch,
             .seed = seed},
            {.frequency = 120 * pitch,
             .endFrequency = 60 * pitch,
             .delay = at,
             .volume = 0.7f,
             .envelope = Perc(0.05f, 0.02f, 0.003f)},
            {.wave = Wave::Noise,
             .delay = at + 0.01f,
             .volume = 0.2f,
             .envelope = Perc(0.03f, 0.02f, 0.002f),
             .filter = FilterMode::BandPass,
             .cutoff = 3200 * pitch,
             .resonance = 1.2f,
             .seed = seed + 1},
        };
    };
    std::vector<Tone> tones = step(0.f, 1.f, 401);
    // The second footfall is placed at 0.27 s, half of the 0.54 s loop length set below. The two
    // numbers must change together, or the walk starts to limp.
    for (const Tone& t : step(0.27f, 0.88f, 403)) tones.push_back(t);
    // A little quiet after the second step, so that repeats keep an even left-right beat.
    Signal s = Synth::Layer(tones);
    // The second step has died away by about 0.37 s. Mixing in silence leaves the samples as they
    // are but stretches the signal to 0.54 s, so a repeat puts the steps at 0, 0.27, 0.54 and 0.81
    // s.
    Synth::MixInto(s, Signal::Silence(0.54f));
    return Finish(std::move(s), 0.38f);
}

// The ring sweeping round the hand: a swish of air that rises and falls, with the chain's links
// ticking faintly. Played back to back while the player walks.
Signal RingWhoosh() {
    // Two noise bands cross: the loud one climbs from 500 to 2400 while the faint one sinks from
    // 2400 to 900. Attacks of 170 and 120 ms make the air swell instead of strike, and starting
    // and ending near nothing lets one repeat run into the next.
    std::vector<Tone> tones = {
        {.wave = Wave::Noise,
         .duration = 0.18f,
         .volume = 0.9f,
         .envelope = {.attack = 0.17f, .decay = 0.05f, .sustain = 0.8f, .release = 0.24f, .curve = 2.f},
         .filter = FilterMode::BandPass,
         .cutoff = 500,
         .cutoffEnd = 2400,
         .resonance = 2.2f,
         .seed = 451},
        {.wave = Wave::Noise,
         .duration = 0.15f,
         .delay = 0.05f,
         .volume = 0.35f,
         .envelope = {.attack = 0.12f, .decay = 0.05f, .sustain = 0.7f, .release = 0.2f, .curve = 2.f},
         .filter = FilterMode::BandPass,
         .cutoff = 2400,
         .cutoffEnd = 900,
         .resonance = 3.f,
         .seed = 452},
    };
    // The ticks sit at 0.08, 0.15, 0.22 and 0.29 s, each pushed back by up to 20 ms. The shift is
    // smaller than the 70 ms spacing, so they stay in order and sound loose rather than
    // mechanical.
    for (uint32_t i = 0; i < 4; ++i)
        tones.push_back({.frequency = 2600.f + 900.f * Scatter(46, i),
                         .delay = 0.08f + 0.07f * static_cast<float>(i) + 0.02f * Scatter(47, i),
                         .volume = 0.07f,
                         .envelope = Perc(0.03f, 0.01f, 0.001f),
                         .fmRatio = 1.41f,
                         .fmIndex = 2.f,
                         .fmDecay = 0.01f});
    // The peak of 0.33 is the lowest used with Finish here, just under the 0.38 of Steps, the
    // other sound made for repeating.
    return Finish(Synth::Layer(tones), 0.33f);
}

// A body dropping into deep water: the slap of the surface, the plunge, then bubbles rising.
Signal Splash() {
    // The slap, the plunge and the churning water all begin within 20 ms, but the slap's filter
    // closes from 2800 to 450 while the sine drops from 190 to 55, so the sound sinks. The
    // low-passed noise lasts longest and carries over into the bubbles.
    std::vector<Tone> tones = {
        {.wave = Wave::Noise,
         .duration = 0.06f,
         .volume = 0.9f,
         .envelope = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.3f, .release = 0.35f},
         .filter = FilterMode::BandPass,
         .cutoff = 2800,
         .cutoffEnd = 450,
         .resonance = 0.8f,
         .seed = 501},
        {.frequency = 190, .endFrequency = 55, .volume = 0.7f, .envelope = Perc(0.25f, 0.05f, 0.004f)},
        {.wave = Wave::Noise,
         .delay = 0.02f,
         .volume = 0.35f,
         .envelope = Perc(0.5f, 0.2f, 0.02f),
         .filter = FilterMode::LowPass,
         .cutoff = 900,
         .cutoffEnd = 200,
         .seed = 502},
    };
    // Bubbles: short sines that glide up, thinning out and getting quieter.
    for (uint32_t i = 0; i < 14; ++i) {
        // u runs from 0 to 13/14, and its square spaces the starts: the first two bubbles are
        // about 4 ms apart before scatter, the last two about 96. For i = 7, u is 0.5, which gives
        // a start between 0.3075 and 0.3475 s and a volume of 0.3 * 0.7 = 0.21.
        const float u = static_cast<float>(i) / 14.f;
        const float f = 380.f + 650.f * Scatter(51, i);
        // Ending at 1.9 times the start pitch makes each bubble glide up by almost an octave,
        // whatever pitch it was given.
        tones.push_back({.frequency = f,
                         .endFrequency = f * 1.9f,
                         .delay = 0.12f + 0.75f * u * u + 0.04f * Scatter(52, i),
                         .volume = 0.3f * (1.f - 0.6f * u),
                         .envelope = Perc(0.035f, 0.01f, 0.002f)});
    }
    return Finish(Synth::Layer(tones), 0.8f);
}

// ---- characters

// A voice: a buzzing source through three vowel resonances, gliding in pitch.
struct Vowel {
    // Centre frequencies of the three resonances, from low to high, in the units of a filter
    // cutoff. Voice also places its breath noise on f2.
    float f1, f2, f3;
};
// Returns layers, not a finished signal, so that a cry can join several voices or add noise before
// the mix. Each call yields four tones: the same saw three times, once per resonance, and a
// breath. The seeds used are the given one and that plus 7, so voices mixed together take seeds
// ten apart.
std::vector<Tone> Voice(float pitch, float endPitch, float held, float delay, Vowel v, float volume, float vibrato,
                        float grit, uint32_t seed) {
    // Shared by the saws and the breath so that they swell and fade as one voice; different
    // envelopes would let the ear pick them apart.
    const Envelope env{.attack = 0.02f, .decay = 0.08f, .sustain = 0.75f, .release = 0.16f, .curve = 2.f};
    std::vector<Tone> tones;
    const float formants[] = {v.f1, v.f2, v.f3};
    const float levels[] = {1.f, 0.7f, 0.3f};
    // The filters work side by side, not in a chain: each copy of the saw keeps one band, and
    // their sum has three peaks. The copies share pitch, glide, vibrato and seed so that they
    // blend into one throat. The levels of 1, 0.7 and 0.3 weaken the upper peaks; equal ones would
    // sound thin and sharp.
    for (int i = 0; i < 3; ++i)
        tones.push_back({.wave = Wave::Saw,
                         .frequency = pitch,
                         .endFrequency = endPitch,
                         .duration = held,
                         .delay = delay,
                         .volume = volume * levels[i],
                         .envelope = env,
                         .vibratoRate = 7.f,
                         .vibratoDepth = vibrato,
                         .filter = FilterMode::BandPass,
                         .cutoff = formants[i],
                         .resonance = 5.f,
                         .drive = grit,
                         .seed = seed});
    // Breath.
    tones.push_back({.wave = Wave::Noise,
                     .duration = held * 0.6f,
                     .delay = delay,
                     .volume = volume * 0.12f,
                     .envelope = env,
                     .filter = FilterMode::BandPass,
                     .cutoff = v.f2,
                     .resonance = 2.f,
                     .seed = seed + 7});
    return tones;
}

// Takes bare layers and mixes them first. The inner call gets a Signal, so it resolves to the
// overload above and does not call itself.
Signal Finish(const std::vector<Tone>& tones, float peak) { return Finish(Synth::Layer(tones), peak); }

// A cartoon "aaah" falling away.
Signal DeathCryA() { return Finish(Voice(560, 230, 0.42f, 0, {820, 1250, 2600}, 1.f, 0.5f, 0.f, 601), 0.7f); }

// A short "oh" and a lower, rough "ooh" that drops: a different voice from the first.
Signal DeathCryB() {
    // The "oh" is held for 90 ms and then released over 160, and the "ooh" enters at 160 ms, so
    // the second begins inside the tail of the first and the cry has no hole in it. The pitch is
    // 300 both at the end of the first and at the start of the second, so it does not jump at the
    // join.
    std::vector<Tone> tones = Voice(330, 300, 0.09f, 0, {450, 850, 2450}, 0.8f, 0.2f, 1.5f, 611);
    for (const Tone& t : Voice(300, 150, 0.3f, 0.16f, {380, 760, 2300}, 1.f, 0.9f, 1.5f, 621)) tones.push_back(t);
    return Finish(tones, 0.7f);
}

// The grunt of a hit enemy, a low, rough "ugh".
Signal HurtLow() { return Finish(Voice(190, 130, 0.11f, 0, {420, 820, 2400}, 1.f, 0.3f, 3.f, 631), 0.55f); }

// The grunt of a hit enemy, a short, higher "eh!" with a breath before it.
Signal HurtHigh() {
    // The voice waits 25 ms while the breath added below starts at once and takes about 34 ms to
    // rise and fall, so the two overlap by some 9 ms. The breath is filtered at 1900, the vowel's
    // own second resonance, which makes it sound like the same mouth.
    std::vector<Tone> tones = Voice(360, 300, 0.045f, 0.025f, {560, 1900, 2700}, 1.f, 0.f, 1.f, 641);
    tones.push_back({.wave = Wave::Noise,
                     .volume = 0.25f,
                     .envelope = Perc(0.03f, 0.01f, 0.004f),
                     .filter = FilterMode::BandPass,
                     .cutoff = 1900,
                     .resonance = 1.5f,
                     .seed = 645});
    return Finish(tones, 0.55f);
}

// The smack of a weapon on a body: a sharp crack over a punchy thump.
Signal Smack() {
    // The layers share a start but not a length: 12 ms of bright noise for the contact, 50 ms of
    // middle noise for the slap and 80 ms of a sine falling from 170 to 55 for the weight. The
    // drive of 2.5 adds overtones to the sine, which help it to be heard on small speakers.
    return Finish(Synth::Layer({
                      {.wave = Wave::Noise,
                       .volume = 0.9f,
                       .envelope = Perc(0.012f, 0.01f, 0.0008f),
                       .filter = FilterMode::HighPass,
                       .cutoff = 2200,
                       .seed = 651},
                      {.frequency = 170,
                       .endFrequency = 55,
                       .volume = 1.f,
                       .envelope = Perc(0.08f, 0.03f, 0.001f),
                       .drive = 2.5f},
                      {.wave = Wave::Noise,
                       .volume = 0.6f,
                       .envelope = Perc(0.05f, 0.02f, 0.001f),
                       .filter = FilterMode::BandPass,
                       .cutoff = 950,
                       .cutoffEnd = 500,
                       .resonance = 1.3f,
                       .seed = 652},
                  }),
                  0.8f);
}

// A metal weapon ringing on armour.
Signal Clang() {
    // The FM ratios 1.41 and 2.76 are not whole numbers, so the overtones fall outside the
    // harmonic series, and that is what sounds like metal. For the first tone the modulator runs
    // at 620 * 1.41, about 874, which puts the first upper side tone near 1494 instead of at 1240
    // or 1860.
    return Finish(Synth::Layer({
                      {.frequency = 620,
                       .volume = 0.8f,
                       .envelope = Perc(0.45f, 0.15f, 0.001f),
                       .fmRatio = 1.41f,
                       .fmIndex = 3.5f,
                       .fmDecay = 0.12f},
                      {.frequency = 1730,
                       .volume = 0.3f,
                       .envelope = Perc(0.25f, 0.1f, 0.001f),
                       .fmRatio = 2.76f,
                       .fmIndex = 1.5f,
                       .fmDecay = 0.08f},
                      {.wave = Wave::Noise,
                       .volume = 0.7f,
                       .envelope = Perc(0.02f, 0.01f, 0.0008f),
                       .filter = FilterMode::HighPass,
                       .cutoff = 3000,
                       .seed = 661},
                  }),
                  0.7f);
}

// A blade cutting the air and singing after it.
Signal SwordSlash() {
    // The ringing tone starts at 70 ms, after the swish has been held for 60, so the blade is
    // heard to pass before it sings. Its small FM index leaves it purer than the one in Clang.
    return Finish(Synth::Layer({
                      {.wave = Wave::Noise,
                       .duration = 0.06f,
                       .volume = 0.8f,
                       .envelope = {.attack = 0.05f, .decay = 0.04f, .sustain = 0.6f, .release = 0.1f, .curve = 2.f},
                       .filter = FilterMode::BandPass,
                       .cutoff = 1200,
                       .cutoffEnd = 5500,
                       .resonance = 2.5f,
                       .seed = 671},
                      {.frequency = 2350,
                       .delay = 0.07f,
                       .volume = 0.35f,
                       .envelope = Perc(0.35f, 0.1f, 0.002f),
                       .vibratoRate = 9,
                       .vibratoDepth = 0.08f,
                       .fmRatio = 2.76f,
                       .fmIndex = 1.4f,
                       .fmDecay = 0.1f},
                  }),
                  0.6f);
}

// ---- world objects

// Leaves swept aside: crackles of twigs in a soft rush.
Signal BushSlash() {
    std::vector<Tone> tones = {
        {.wave = Wave::Noise,
         .duration = 0.05f,
         .volume = 0.5f,
         .envelope = {.attack = 0.02f, .decay = 0.08f, .sustain = 0.4f, .release = 0.15f},
         .filter = FilterMode::BandPass,
         .cutoff = 4500,
         .cutoffEnd = 2500,
         .resonance = 0.9f,
         .seed = 701},
    };
    // The ten crackles start within the first 0.22 s, over the rush. Scatter seeds 71 to 74 set
    // start, volume, decay and filter centre apart from one another, so a crackle lasts from 12 to
    // 32 ms whether it is loud or soft, early or late.
    for (uint32_t i = 0; i < 10; ++i)
        tones.push_back({.wave = Wave::Noise,
                         .delay = 0.22f * Scatter(71, i),
                         .volume = 0.3f + 0.4f * Scatter(72, i),
                         .envelope = Perc(0.012f + 0.02f * Scatter(73, i), 0.01f, 0.001f),
                         .filter = FilterMode::BandPass,
                         .cutoff = 2500.f + 4000.f * Scatter(74, i),
                         .resonance = 2.f,
                         .seed = 710 + i});
    return Finish(Synth::Layer(tones), 0.6f);
}

// A hollow wooden knock: the box's body and the panel's ring.
std::vector<Tone> WoodKnock(float pitch, float at, float volume, uint32_t seed) {
    // The filter bands are multiples of the pitch, so a knock keeps its character at another size:
    // pitch 210 puts them at 672, 441 and 2520. The narrow resonances of 6 and 5 make the noise
    // ring like a panel. One knock uses three noise seeds, the given one and the two after it, so
    // calls in a loop must step the seed by 3.
    return {
        {.wave = Wave::Triangle,
         .frequency = pitch,
         .endFrequency = pitch * 0.9f,
         .delay = at,
         .volume = volume,
         .envelope = Perc(0.11f, 0.03f, 0.001f)},
        {.wave = Wave::Noise,
         .delay = at,
         .volume = volume * 0.8f,
         .envelope = Perc(0.07f, 0.02f, 0.001f),
         .filter = FilterMode::BandPass,
         .cutoff = pitch * 3.2f,
         .resonance = 6.f,
         .seed = seed},
        {.wave = Wave::Noise,
         .delay = at,
         .volume = volume * 0.5f,
         .envelope = Perc(0.05f, 0.02f, 0.001f),
         .filter = FilterMode::BandPass,
         .cutoff = pitch * 2.1f,
         .resonance = 5.f,
         .seed = seed + 1},
        // The "tock" of the surface.
        {.wave = Wave::Noise,
         .delay = at,
         .volume = volume * 0.6f,
         .envelope = Perc(0.006f, 0.004f, 0.0005f),
         .filter = FilterMode::BandPass,
         .cutoff = pitch * 12.f,
         .resonance = 1.5f,
         .seed = seed + 2},
    };
}

Signal BoxHit() { return Finish(WoodKnock(210, 0, 1.f, 801), 0.75f); }

// A box splitting: the crack, the thud of the body, splinters flying and landing.
Signal BoxBreak() {
    // Pitch 150 against the 210 of BoxHit makes the breaking box sound heavier than one that is
    // only struck. The layers below build on this knock: wide noise for the crack, a low falling
    // sine for the thud and nine small knocks for the pieces.
    std::vector<Tone> tones = WoodKnock(150, 0, 1.f, 811);
    tones.push_back({.wave = Wave::Noise,
                     .volume = 0.9f,
                     .envelope = Perc(0.03f, 0.02f, 0.0008f),
                     .filter = FilterMode::BandPass,
                     .cutoff = 2200,
                     .resonance = 0.9f,
                     .seed = 812});
    tones.push_back({.frequency = 95, .endFrequency = 45, .volume = 0.7f, .envelope = Perc(0.16f, 0.04f)});
    for (uint32_t i = 0; i < 9; ++i) {
        // One number sets both start and volume, so pieces that land later are also quieter. At u
        // = 0.5 a piece lands at 0.04 + 0.125 = 0.165 s with a volume of 0.385; near u = 1 it
        // lands at 0.54 s with 0.22. The square crowds the pieces towards the start.
        const float u = Scatter(81, i);
        // Splinters are knocks of a higher pitch, from 380 up to 1080, and so pass for smaller
        // pieces of the same wood. Stepping the seed by 3 gives each its own set, from 820 to 846
        // over the nine.
        for (const Tone& t :
             WoodKnock(380.f + 700.f * Scatter(82, i), 0.04f + 0.5f * u * u, 0.55f * (1.f - 0.6f * u), 820 + 3 * i))
            tones.push_back(t);
    }
    return Finish(Synth::Layer(tones), 0.8f);
}

// A chest struck: a heavy wooden thunk, the clank of its iron bands, coins jumping inside.
Signal ChestHit() {
    std::vector<Tone> tones = WoodKnock(150, 0, 1.f, 851);
    // The clank of the bands is an FM tone with a ratio of 1.73, metallic like those in Clang. It
    // decays over 280 ms, well past the knock's 110, so the iron rings on after the wood.
    tones.push_back({.frequency = 880,
                     .volume = 0.45f,
                     .envelope = Perc(0.28f, 0.08f, 0.001f),
                     .fmRatio = 1.73f,
                     .fmIndex = 2.5f,
                     .fmDecay = 0.08f});
    // Close to the small coins in Coins, but fewer and with a slightly lower FM index. The delay
    // of at least 50 ms lets the blow land before the coins answer.
    for (uint32_t i = 0; i < 5; ++i)
        tones.push_back({.frequency = 3600.f + 2400.f * Scatter(86, i),
                         .delay = 0.05f + 0.2f * Scatter(87, i),
                         .volume = 0.12f,
                         .envelope = Perc(0.06f, 0.02f, 0.001f),
                         .fmRatio = 1.47f,
                         .fmIndex = 1.f,
                         .fmDecay = 0.03f});
    return Finish(Synth::Layer(tones), 0.75f);
}

// A pumpkin struck: a deep, soft "bonk" and a wet squelch of its flesh after it.
Signal PumpkinHit() {
    // The squelch waits 30 ms and the soft noise 50, so the solid "bonk" is heard first. The wet
    // sound comes from a narrow band, resonance 4, sliding down from 1800 to 220; a wider one
    // would turn it into a plain hiss.
    return Finish(Synth::Layer({
                      {.frequency = 190, .endFrequency = 85, .volume = 1.f, .envelope = Perc(0.14f, 0.04f, 0.002f)},
                      {.wave = Wave::Noise,
                       .delay = 0.03f,
                       .volume = 0.9f,
                       .envelope = Perc(0.22f, 0.06f, 0.01f),
                       .filter = FilterMode::BandPass,
                       .cutoff = 1800,
                       .cutoffEnd = 220,
                       .resonance = 4.f,
                       .drive = 2.f,
                       .seed = 901},
                      {.wave = Wave::Noise,
                       .delay = 0.05f,
                       .volume = 0.4f,
                       .envelope = Perc(0.12f, 0.04f, 0.01f),
                       .filter = FilterMode::LowPass,
                       .cutoff = 500,
                       .seed = 902},
                  }),
                  0.75f);
}

// ---- explosions and staffs

// A deep boom with a rumble that rolls away.
Signal Explosion() {
    // The boom falls from 95 to 28 while the noise filter closes from 2800 to 110, so brightness
    // leaves first and only the rumble is left. Step noise is given a frequency that falls as
    // well, unlike plain noise, which has none set in these layers.
    Signal s = Synth::Layer({
        {.frequency = 95, .endFrequency = 28, .volume = 1.f, .envelope = Perc(0.8f, 0.3f, 0.002f), .drive = 2.f},
        {.wave = Wave::Noise,
         .volume = 1.f,
         .envelope = Perc(1.f, 0.3f, 0.002f),
         .filter = FilterMode::LowPass,
         .cutoff = 2800,
         .cutoffEnd = 110,
         .resonance = 0.9f,
         .seed = 1001},
        {.wave = Wave::StepNoise,
         .frequency = 320,
         .endFrequency = 50,
         .volume = 0.5f,
         .envelope = Perc(0.7f, 0.2f),
         .seed = 1002},
    });
    // Applied to the mix and not to single layers, so that boom, noise and rumble share one space.
    // It precedes Finish, which then sets the peak of the whole, tail included.
    Synth::Reverb(s, {.roomSize = 0.6f, .damping = 0.6f, .wet = 0.25f, .tail = 0.8f});
    return Finish(std::move(s), 0.9f);
}

// Fire crackling: sparse pops of bright noise.
std::vector<Tone> Crackle(float from, float to, int count, float volume, uint32_t seed) {
    // Returns loose layers to be added to another sound. From and to limit when a pop starts, not
    // when it ends, so the last may ring slightly past the end. A count of zero or less gives an
    // empty list.
    std::vector<Tone> tones;
    for (int i = 0; i < count; ++i) {
        const uint32_t k = static_cast<uint32_t>(i);
        // Four Scatter seeds, the given one and the next three, set start, volume, length and
        // colour, so two crackles in use need seeds at least 4 apart. With volume 0.5 the pops
        // range from 0.2 up to 0.5 and decay within 4 to 14 ms. They are not sorted by time, which
        // does not matter as each carries its own delay.
        tones.push_back({.wave = Wave::Noise,
                         .delay = from + (to - from) * Scatter(seed, k),
                         .volume = volume * (0.4f + 0.6f * Scatter(seed + 1, k)),
                         .envelope = Perc(0.004f + 0.01f * Scatter(seed + 2, k), 0.004f, 0.0005f),
                         .filter = FilterMode::BandPass,
                         .cutoff = 1500.f + 5000.f * Scatter(seed + 3, k),
                         .resonance = 1.5f,
                         .seed = seed * 31 + k});
    }
    return tones;
}

// A ball of fire thrown: a roar that swells up, crackling.
Signal FireShot() {
    // The filter opens from 350 to 2600 and the low sine climbs an octave, from 85 to 170, so the
    // sound grows as it leaves. An explosion runs the other way, and reversing these sweeps would
    // make the throw sound like a hit.
    std::vector<Tone> tones = {
        {.wave = Wave::Noise,
         .duration = 0.12f,
         .volume = 1.f,
         .envelope = {.attack = 0.04f, .decay = 0.1f, .sustain = 0.6f, .release = 0.25f, .curve = 2.f},
         .filter = FilterMode::LowPass,
         .cutoff = 350,
         .cutoffEnd = 2600,
         .resonance = 1.4f,
         .seed = 1101},
        {.frequency = 85,
         .endFrequency = 170,
         .duration = 0.1f,
         .volume = 0.6f,
         .envelope = {.attack = 0.03f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}},
    };
    // Twelve pops between 0.03 and 0.4 s cover the swell and its release, so the crackling neither
    // comes before the roar nor is left alone for long after it.
    for (const Tone& t : Crackle(0.03f, 0.4f, 12, 0.45f, 111)) tones.push_back(t);
    return Finish(Synth::Layer(tones), 0.7f);
}

// A fire ball bursting: a smaller, hissing blast that burns on in crackles.
Signal FireBurst() {
    // Here the filter closes, from 6000 to 400, under a falling sine: the reverse of FireShot. The
    // hiss starts at 50 ms and takes another 50 to rise, so it comes out from behind the blast
    // instead of sharpening its attack.
    std::vector<Tone> tones = {
        {.frequency = 150, .endFrequency = 45, .volume = 0.9f, .envelope = Perc(0.35f, 0.1f, 0.002f), .drive = 1.5f},
        {.wave = Wave::Noise,
         .volume = 1.f,
         .envelope = Perc(0.5f, 0.15f, 0.002f),
         .filter = FilterMode::LowPass,
         .cutoff = 6000,
         .cutoffEnd = 400,
         .seed = 1201},
        {.wave = Wave::Noise,
         .delay = 0.05f,
         .volume = 0.3f,
         .envelope = Perc(0.6f, 0.1f, 0.05f),
         .filter = FilterMode::HighPass,
         .cutoff = 3500,
         .seed = 1202},
    };
    // More pops than in FireShot, 22 against 12, and spread as far as 0.7 s, so that they outlast
    // the low boom and the fire seems to burn on.
    for (const Tone& t : Crackle(0.05f, 0.7f, 22, 0.5f, 121)) tones.push_back(t);
    return Finish(Synth::Layer(tones), 0.8f);
}

// A gust of wind let go.
Signal WindShot() {
    // Both bands rise, the low one from 380 to 1700 and the thin upper one from 2200 to 5200. The
    // upper starts 50 ms later and is narrower, resonance 4 against 1.6, so a faint whistle seems
    // to be drawn out of the gust. No layer has a sharp attack, which would read as a blow.
    return Finish(Synth::Layer({
                      {.wave = Wave::Noise,
                       .duration = 0.15f,
                       .volume = 1.f,
                       .envelope = {.attack = 0.08f, .decay = 0.1f, .sustain = 0.7f, .release = 0.3f, .curve = 2.f},
                       .filter = FilterMode::BandPass,
                       .cutoff = 380,
                       .cutoffEnd = 1700,
                       .resonance = 1.6f,
                       .seed = 1301},
                      {.wave = Wave::Noise,
                       .duration = 0.1f,
                       .delay = 0.05f,
                       .volume = 0.4f,
                       .envelope = {.attack = 0.06f, .decay = 0.1f, .sustain = 0.6f, .release = 0.25f, .curve = 2.f},
                       .filter = FilterMode::BandPass,
                       .cutoff = 2200,
                       .cutoffEnd = 5200,
                       .resonance = 4.f,
                       .seed = 1302},
                  }),
                  0.65f);
}

// A whirlwind: air gusting up and down round a whistling core over a low, wobbling rumble.
Signal Tornado() {
    std::vector<Tone> tones;
    // Filter start and end of each gust. Each row begins where the one before it ended, 1400 to
    // 1400, then 600 to 600, so the pitch of the wind moves without jumps. A changed end needs the
    // same change in the next start.
    const float sweeps[][2] = {{400, 1400}, {1400, 600}, {600, 1800}, {1800, 700}, {700, 1500}, {1500, 500}};
    // Gusts start 170 ms apart, and each is held for 120 and released over 150, so it is still
    // fading as the next one swells. The first and last are softer, 0.6 against 0.9, to ease in
    // and out. The limit of 6 and the test for 5 both depend on the number of rows above.
    for (int i = 0; i < 6; ++i)
        tones.push_back({.wave = Wave::Noise,
                         .duration = 0.12f,
                         .delay = 0.17f * static_cast<float>(i),
                         .volume = i == 0 || i == 5 ? 0.6f : 0.9f,
                         .envelope = {.attack = 0.1f, .decay = 0.05f, .sustain = 0.8f, .release = 0.15f, .curve = 2.f},
                         .filter = FilterMode::BandPass,
                         .cutoff = sweeps[i][0],
                         .cutoffEnd = sweeps[i][1],
                         .resonance = 5.f,
                         .seed = 1400u + static_cast<uint32_t>(i)});
    // A single layer under all the gusts, held for 0.8 s, close to the 0.85 s at which the last
    // one starts. It binds them into one whirl.
    tones.push_back({.wave = Wave::StepNoise,
                     .frequency = 160,
                     .duration = 0.8f,
                     .volume = 0.35f,
                     .envelope = {.attack = 0.2f, .decay = 0.1f, .sustain = 0.8f, .release = 0.3f, .curve = 2.f},
                     .vibratoRate = 5,
                     .vibratoDepth = 5,
                     .filter = FilterMode::LowPass,
                     .cutoff = 500,
                     .seed = 1410});
    return Finish(Synth::Layer(tones), 0.65f);
}

// The ice staff firing: a glassy zing that shoots up, with frost hissing.
Signal IceShot() {
    // The sweep takes 120 ms of a 250 ms decay, so the zing reaches 3000 about half way and rings
    // out there. The steady high note enters at 40 ms, and its quick vibrato makes it glitter.
    // High-passed noise above 6000 stays clear of both tones.
    return Finish(Synth::Layer({
                      {.frequency = 1400,
                       .endFrequency = 3000,
                       .sweepTime = 0.12f,
                       .volume = 0.6f,
                       .envelope = Perc(0.25f, 0.08f, 0.002f),
                       .fmRatio = 2.f,
                       .fmIndex = 0.8f,
                       .fmDecay = 0.1f},
                      {.frequency = Note(95),  // B6
                       .delay = 0.04f,
                       .volume = 0.25f,
                       .envelope = Perc(0.3f, 0.08f, 0.002f),
                       .vibratoRate = 11,
                       .vibratoDepth = 0.15f},
                      {.wave = Wave::Noise,
                       .volume = 0.35f,
                       .envelope = Perc(0.12f, 0.05f, 0.003f),
                       .filter = FilterMode::HighPass,
                       .cutoff = 6000,
                       .seed = 1501},
                  }),
                  0.6f);
}

// An ice ball shattering: a crunch and many small shards tinkling down.
Signal IceBurst() {
    // The crunch: bright noise for the crack and driven noise round 800 for the body of the ice.
    // Both are over in about a tenth of a second and leave the rest to the shards.
    std::vector<Tone> tones = {
        {.wave = Wave::Noise,
         .volume = 1.f,
         .envelope = Perc(0.06f, 0.03f, 0.0008f),
         .filter = FilterMode::HighPass,
         .cutoff = 2500,
         .seed = 1601},
        {.wave = Wave::Noise,
         .volume = 0.6f,
         .envelope = Perc(0.1f, 0.04f, 0.001f),
         .filter = FilterMode::BandPass,
         .cutoff = 800,
         .resonance = 1.5f,
         .drive = 2.f,
         .seed = 1602},
    };
    for (uint32_t i = 0; i < 16; ++i) {
        // The same number sets start and volume. At u = 0.5 a shard starts at 0.02 + 0.1375 =
        // 0.1575 s with a volume of 0.1875, so values spread evenly put about half of the shards
        // in the first 0.16 s and thin the rest out towards 0.57 s.
        const float u = Scatter(161, i);
        // The FM ratio of 2.71 makes the shards ring like glass instead of whistling, and the low
        // index keeps them thin. Decays from 50 to 110 ms give small and large pieces.
        tones.push_back({.frequency = 2000.f + 3200.f * Scatter(162, i),
                         .delay = 0.02f + 0.55f * u * u,
                         .volume = 0.25f * (1.f - 0.5f * u),
                         .envelope = Perc(0.05f + 0.06f * Scatter(163, i), 0.02f, 0.001f),
                         .fmRatio = 2.71f,
                         .fmIndex = 0.9f,
                         .fmDecay = 0.03f});
    }
    return Finish(Synth::Layer(tones), 0.7f);
}

// The blue staff's glow: a slow shimmer of bright partials.
Signal Shimmer() {
    std::vector<Tone> tones;
    const float notes[] = {83, 88, 91, 95, 100};  // B5 E6 G6 B6 E7
    // The notes enter 60 ms apart and are held for 200, so they pile up into a chord. Each has its
    // own vibrato rate, from 6 for the lowest to 10 for the highest; with one rate they would
    // waver together, and the glow would turn into a wobble.
    for (int i = 0; i < 5; ++i)
        tones.push_back({.frequency = Note(notes[i]),
                         .duration = 0.2f,
                         .delay = 0.06f * static_cast<float>(i),
                         .volume = 0.35f,
                         .envelope = {.attack = 0.08f, .decay = 0.2f, .sustain = 0.4f, .release = 0.35f, .curve = 2.f},
                         .vibratoRate = 6.f + static_cast<float>(i),
                         .vibratoDepth = 0.12f,
                         .fmRatio = 2.f,
                         .fmIndex = 0.4f});
    Signal s = Synth::Layer(tones);
    Synth::Echo(s, 0.11f, 0.35f, 0.3f);
    return Finish(std::move(s), 0.5f);
}

// Lightning, three strikes of different kinds: a thin high crack that sizzles out, a buzzing arc
// that jumps three times, and a heavy crack that rolls on as thunder.
Signal LightningCrack() {
    // The crack of bare noise lasts about 12 ms, and the step noise begins 5 ms in, so the strike
    // is heard before the sizzle. The sizzle's rate falls from 5200 to 1400 as it dies. The faint
    // saw is shaken 40 times a second, too fast to follow as vibrato, and adds a rough electric
    // hum.
    return Finish(Synth::Layer({
                      {.wave = Wave::Noise,
                       .volume = 1.f,
                       .envelope = Perc(0.012f, 0.008f, 0.0005f),
                       .filter = FilterMode::HighPass,
                       .cutoff = 1800,
                       .seed = 1701},
                      {.wave = Wave::StepNoise,
                       .frequency = 5200,
                       .endFrequency = 1400,
                       .delay = 0.005f,
                       .volume = 0.7f,
                       .envelope = Perc(0.26f, 0.06f, 0.001f),
                       .drive = 3.f,
                       .seed = 1702},
                      {.wave = Wave::Saw,
                       .frequency = 130,
                       .endFrequency = 90,
                       .volume = 0.3f,
                       .envelope = Perc(0.15f, 0.04f),
                       .vibratoRate = 40,
                       .vibratoDepth = 2.f,
                       .filter = FilterMode::LowPass,
                       .cutoff = 3000,
                       .seed = 1703},
                  }),
                  0.7f);
}

Signal LightningArcs() {
    std::vector<Tone> tones;
    // Arcs start at 0, 0.13 and 0.26 s. Each buzz is held for 70 ms and released over 40, so about
    // 20 ms of quiet separates it from the next; a longer hold would merge the three jumps into
    // one.
    for (int i = 0; i < 3; ++i) {
        const float at = 0.13f * static_cast<float>(i);
        const uint32_t k = static_cast<uint32_t>(i);
        // The pitch drops from 95 to 85 and 75, and the first arc is the loudest, so the current
        // seems to weaken. Two detuned voices, a strong vibrato and a drive of 4 roughen the saw
        // into a buzz.
        tones.push_back({.wave = Wave::Saw,
                         .frequency = 95.f - 10.f * static_cast<float>(i),
                         .duration = 0.07f,
                         .delay = at,
                         .volume = i == 0 ? 0.9f : 0.7f,
                         .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.8f, .release = 0.04f},
                         .unison = 2,
                         .detune = 60,
                         .vibratoRate = 55,
                         .vibratoDepth = 4.f,
                         .filter = FilterMode::BandPass,
                         .cutoff = 1600,
                         .resonance = 1.2f,
                         .drive = 4.f,
                         .seed = 1801 + k});
        // A short spark on the start of each arc gives the jump its edge. Its seeds, 1811 to 1813,
        // stay clear of the buzz's 1801 to 1803.
        tones.push_back({.wave = Wave::StepNoise,
                         .frequency = 2600,
                         .delay = at,
                         .volume = 0.35f,
                         .envelope = Perc(0.06f, 0.02f, 0.001f),
                         .drive = 2.f,
                         .seed = 1811 + k});
    }
    return Finish(Synth::Layer(tones), 0.65f);
}

Signal LightningThunder() {
    // The first two layers are the crack, over in about 0.12 s. The two low layers start at 40 and
    // 60 ms and take 60 and 100 ms to rise, so the thunder grows from behind the crack and does
    // not blur it. Their envelopes are written out because Perc does not set a curve.
    Signal s = Synth::Layer({
        {.wave = Wave::Noise,
         .volume = 1.f,
         .envelope = Perc(0.03f, 0.02f, 0.0005f),
         .filter = FilterMode::BandPass,
         .cutoff = 2500,
         .resonance = 0.7f,
         .seed = 1901},
        {.wave = Wave::StepNoise,
         .frequency = 1800,
         .endFrequency = 500,
         .volume = 0.5f,
         .envelope = Perc(0.12f, 0.04f, 0.001f),
         .drive = 3.f,
         .seed = 1902},
        {.wave = Wave::Noise,
         .delay = 0.04f,
         .volume = 0.9f,
         .envelope = {.attack = 0.06f, .decay = 0.9f, .sustain = 0.f, .release = 0.3f, .curve = 2.f},
         .filter = FilterMode::LowPass,
         .cutoff = 700,
         .cutoffEnd = 70,
         .seed = 1903},
        {.wave = Wave::StepNoise,
         .frequency = 90,
         .endFrequency = 40,
         .delay = 0.06f,
         .volume = 0.5f,
         .envelope = {.attack = 0.1f, .decay = 0.8f, .sustain = 0.f, .release = 0.3f, .curve = 2.f},
         .filter = FilterMode::LowPass,
         .cutoff = 300,
         .seed = 1904},
    });
    Synth::Reverb(s, {.roomSize = 0.7f, .damping = 0.7f, .wet = 0.25f, .tail = 0.6f});
    return Finish(std::move(s), 0.85f);
}

// Power rising: a swelling sweep that lands on a bright ping.
Signal PowerUp() {
    // The sweep, the time the saw is held and the delay of the ping are all 0.55 s, so the ping
    // lands just as the pitch arrives at 760. The three must change together. The filter opens
    // from 500 to 5000 over the rise, which makes the sound brighten as well as climb.
    return Finish(Synth::Layer({
                      {.wave = Wave::Saw,
                       .frequency = 180,
                       .endFrequency = 760,
                       .sweepTime = 0.55f,
                       .duration = 0.55f,
                       .volume = 0.6f,
                       .envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f, .curve = 2.f},
                       .unison = 3,
                       .detune = 20,
                       .filter = FilterMode::LowPass,
                       .cutoff = 500,
                       .cutoffEnd = 5000,
                       .resonance = 2.f},
                      {.frequency = Note(91),  // G6
                       .delay = 0.55f,
                       .volume = 0.5f,
                       .envelope = Perc(0.45f, 0.1f),
                       .fmRatio = 3.5f,
                       .fmIndex = 1.6f,
                       .fmDecay = 0.15f},
                  }),
                  0.65f);
}

// Power running out: a square that sinks and closes down, wobbling.
Signal PowerDown() {
    // PowerUp turned round: the pitch sinks from 620 to 110 and the filter closes from 3000 to 300
    // with it. Nothing follows at the end, so the sound simply gives out.
    return Finish(Synth::Layer({
                      {.wave = Wave::Square,
                       .frequency = 620,
                       .endFrequency = 110,
                       .duration = 0.5f,
                       .volume = 0.6f,
                       .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.8f, .release = 0.15f, .curve = 2.f},
                       .duty = 0.35f,
                       .vibratoRate = 9,
                       .vibratoDepth = 0.5f,
                       .filter = FilterMode::LowPass,
                       .cutoff = 3000,
                       .cutoffEnd = 300,
                       .resonance = 3.f},
                  }),
                  0.55f);
}

}  // namespace

// Renders afresh on each call and stores nothing here, so a caller that plays a sound often should
// keep the result. With their fixed seeds and Scatter the builders use the same settings each
// time.
Signal Render(SoundName name) {
    switch (name) {
        case SoundName::UI_Button:
            return Click();
        // The two looped pieces give an empty signal here, so a caller must be ready for a result
        // without samples.
        case SoundName::BG_Music:
        case SoundName::InGame:
            return {};
        case SoundName::bomno:
            return Explosion();
        case SoundName::chembuico:
            return BushSlash();
        case SoundName::cucgachxoay:
            return RingWhoosh();
        // This cue and the one for win are returned as GameMusic makes them, without the peak and
        // fades that Finish gives the effects.
        case SoundName::failed:
            return GameMusic::DefeatStinger();
        case SoundName::hetkhiroi:
            return PowerDown();
        case SoundName::kiemchem:
            return SwordSlash();
        case SoundName::thunggovo:
            return BoxBreak();
        case SoundName::tienggachkhibuffto:
            return PowerUp();
        case SoundName::step1:
            return Steps();
        case SoundName::keukhichet:
            return DeathCryA();
        case SoundName::keukhichet1:
            return DeathCryB();
        case SoundName::dapvaothunggo:
            return BoxHit();
        case SoundName::dapvaochest:
            return ChestHit();
        case SoundName::BanCauLua:
            return FireShot();
        case SoundName::BanGio:
            return WindShot();
        case SoundName::CampleteAchievement:
            return Achievement();
        case SoundName::DapVaoquaBi:
            return PumpkinHit();
        case SoundName::DeleteItem:
            return Delete();
        case SoundName::GayDoNo:
            return FireBurst();
        case SoundName::GayXanh:
            return Shimmer();
        case SoundName::GayXanhBan:
            return IceShot();
        case SoundName::GayXanhNo:
            return IceBurst();
        case SoundName::GhepDo:
            return Merge();
        case SoundName::PickupItem:
            return Pickup();
        case SoundName::TakeDamage:
            return HurtLow();
        case SoundName::TakeDamage2:
            return HurtHigh();
        case SoundName::win:
            return GameMusic::VictoryStinger();
        case SoundName::LocXoay:
            return Tornado();
        case SoundName::RoiXuongNuoc:
            return Splash();
        case SoundName::Gold:
            return Coins();
        case SoundName::Hit2:
            return Smack();
        case SoundName::Hit1:
            return Clang();
        case SoundName::ChainLightning1:
            return LightningCrack();
        case SoundName::ChainLightning2:
            return LightningArcs();
        case SoundName::ChainLightning3:
            return LightningThunder();
    }
    // Reached for a value outside the cases above, which then gives silence. The switch has no
    // default, so a compiler can warn when a new SoundName has no case.
    return {};
}

}  // namespace SoundEffects
