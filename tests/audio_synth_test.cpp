/*
 * Renders tones, note sequences and loops at one fixed sample rate, then measures the result
 * instead of comparing it with stored audio. Pitch is read from zero crossings, loudness from RMS
 * and peak, and length from frame counts worked out by hand from the parameters. The cases build
 * on each other: single tones and envelopes first, then filters, level tools, mixing and effects,
 * then the sequencer that schedules such sounds by beat. The last test leaves synthesis behind and
 * checks an encoded WAV byte by byte, both in memory and after a round trip through a temporary
 * folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Instruments.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Log.h"
#include "platform/persist/AtomicFile.h"

namespace {

using Synth::FilterMode;
using Synth::Signal;
using Synth::Tone;
using Synth::Wave;

// Seconds times this rate give the expected frame count throughout, so 0.1 s is 2205 frames.
// Expected counts use lround where the product may not be whole.
constexpr int kRate = 22050;

// Looks at the raw samples of every channel. An empty signal passes too, so this says nothing
// about length.
bool AllFinite(const Signal& s) {
    for (float v : s.samples)
        if (!std::isfinite(v)) return false;
    return true;
}

// Rising zero crossings of channel 0 in frames [from, to).
int RisingCrossings(const Signal& s, int from, int to) {
    int n = 0;
    // Starts at frame 1 at the earliest because each step reads the frame before it. A sample of
    // exactly zero after a negative one counts once; the positive sample after it does not count
    // again.
    for (int i = std::max(from, 1); i < to; ++i)
        if (s.at(i - 1) < 0.f && s.at(i) >= 0.f) ++n;
    return n;
}

// Measures channel 0 from the given frame to the end, which lets a caller skip a filter's settling
// time. If the start lies at or past the end, the result is 0 instead of a division by zero.
float Rms(const Signal& s, int from = 0) {
    double sum = 0;
    int n = 0;
    for (int i = from; i < s.frames(); ++i, ++n) sum += s.at(i) * s.at(i);
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
}

TEST(Synth, EveryWaveRendersItsLengthFiniteAndWithinFullScale) {
    // The list is kept by hand, so a new wave is covered only once it is added here.
    const Wave waves[] = {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Noise, Wave::StepNoise};
    for (Wave w : waves) {
        // Sweeps, vibrato, FM, a resonant filter sweep and drive all at once.
        Tone t{.wave = w,
               .frequency = 300,
               .endFrequency = 3000,
               .duration = 0.3f,
               .delay = 0.05f,
               .volume = 1.f,
               .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f},
               .vibratoRate = 6,
               .vibratoDepth = 0.5f,
               .fmRatio = 2.f,
               .fmIndex = 1.5f,
               .fmDecay = 0.1f,
               .filter = FilterMode::LowPass,
               .cutoff = 6000,
               .cutoffEnd = 300,
               .resonance = 4.f,
               .drive = 2.f};
        Signal s = Synth::Render(t, kRate);
        // The length is delay plus duration plus release: 0.05 + 0.3 + 0.1 = 0.45 s. Attack and
        // decay fall inside the duration and add nothing.
        EXPECT_EQ(s.frames(), static_cast<int>(std::lround(0.45 * kRate))) << static_cast<int>(w);
        EXPECT_EQ(s.channels, 1);
        EXPECT_TRUE(AllFinite(s)) << static_cast<int>(w);
        EXPECT_LE(Synth::Peak(s), 1.f) << static_cast<int>(w);
        // A silent render would pass the upper limit and the finite check, so a lower limit is
        // needed as well.
        EXPECT_GT(Synth::Peak(s), 0.05f) << static_cast<int>(w);
        // The delay is silent.
        for (int i = 0; i < static_cast<int>(0.05 * kRate) - 1; ++i) ASSERT_EQ(s.at(i), 0.f) << static_cast<int>(w);

        // Unfiltered and undriven, the wave itself stays in full scale.
        Signal plain = Synth::Render({.wave = w, .frequency = 3000, .endFrequency = 9000, .duration = 0.2f}, kRate);
        EXPECT_LE(Synth::Peak(plain), 1.f) << static_cast<int>(w);
    }
}

TEST(Synth, SinePitchAndSweepMatchTheirFrequencies) {
    Signal s = Synth::Render(
        {.frequency = 440, .duration = 1.f, .envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}}, kRate);
    // The flat envelope keeps one full second at constant level, so crossings equal hertz. The
    // tolerance of 1 covers the first cycle, which has no negative sample before it to cross from.
    EXPECT_NEAR(RisingCrossings(s, 0, s.frames()), 440, 1);

    // An octave glide over the first half, then held at the top.
    Signal sweep = Synth::Render({.frequency = 220,
                                  .endFrequency = 880,
                                  .sweepTime = 0.5f,
                                  .duration = 1.f,
                                  .envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}},
                                 kRate);
    EXPECT_NEAR(RisingCrossings(sweep, 0, kRate / 20), 11, 1);  // ~220 Hz for 50 ms
    // The glide ends at 0.5 s, so the second half holds 880 Hz for half a second, which makes 440
    // crossings.
    EXPECT_NEAR(RisingCrossings(sweep, kRate / 2, kRate), 440, 2);

    // A MIDI note through an instrument lands on its frequency.
    Signal a5 = Synth::MakeInstrument({{.envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}}})(
        Synth::NoteFrequency(81), 1.f, kRate);
    // Note 81 lies 12 semitones above 69, so its frequency is twice 440 Hz.
    EXPECT_NEAR(RisingCrossings(a5, 0, a5.frames()), 880, 2);
}

TEST(Synth, EnvelopeShape) {
    // A curve of 1 makes every segment a straight line, so the expected levels can be worked out
    // by hand.
    const Synth::Envelope e{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f, .curve = 1.f};
    struct Case {
        // Seconds since the note began, the moment it is released, and the level expected then.
        float t, held, want;
    };
    // Half-way through the decay, at 0.2 s, the level is midway between 1 and 0.5, which is 0.75.
    // At 1.2 s the release has run 0.2 of its 0.4 s from 0.5, leaving 0.25.
    const Case cases[] = {
        {0.f, 1.f, 0.f},    {0.05f, 1.f, 0.5f}, {0.1f, 1.f, 1.f}, {0.2f, 1.f, 0.75f},     {0.5f, 1.f, 0.5f},
        {1.2f, 1.f, 0.25f}, {1.4f, 1.f, 0.f},   {2.f, 1.f, 0.f},  {0.1f, 0.05f, 0.4375f},  // released half-way up the
                                                                                           // attack: from 0.5, an
                                                                                           // eighth of the release
                                                                                           // later
    };
    for (const Case& c : cases) EXPECT_NEAR(e.Level(c.t, c.held), c.want, 1e-5f) << c.t << " held " << c.held;

    // Without a duration a tone is held through its attack and decay: a one-shot rings out whole.
    const Tone hit{.delay = 0.1f, .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.f, .release = 0.05f}};
    // The sum is 0.1 delay + 0.01 attack + 0.2 decay + 0.05 release.
    EXPECT_FLOAT_EQ(hit.length(), 0.36f);
    EXPECT_EQ(Synth::Render(hit, kRate).frames(), static_cast<int>(std::lround(0.36 * kRate)));
}

TEST(Synth, NoiseIsSeededAndRepeats) {
    const Tone t{.wave = Wave::Noise, .duration = 0.1f, .seed = 7};
    Tone other = t;
    other.seed = 8;
    // The samples are compared exactly. Two renders of one tone agree only if no noise state
    // carries over from one call to the next.
    EXPECT_EQ(Synth::Render(t, kRate).samples, Synth::Render(t, kRate).samples);
    EXPECT_NE(Synth::Render(t, kRate).samples, Synth::Render(other, kRate).samples);
}

TEST(Synth, FiltersPassAndStopTheRightBand) {
    auto sine = [](float hz) {
        return Synth::Render(
            {.frequency = hz, .duration = 0.5f, .envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}},
            kRate);
    };
    struct Case {
        const char* name;
        float hz;
        // A plain function pointer accepts only lambdas without captures, so each row writes its
        // cutoff inside its own lambda.
        void (*apply)(Signal&);
        bool passes;
    };
    const Case cases[] = {
        {"one-pole low-pass, low tone", 100, [](Signal& s) { Synth::OnePoleLowPass(s, 1000); }, true},
        {"one-pole low-pass, high tone", 8000, [](Signal& s) { Synth::OnePoleLowPass(s, 200); }, false},
        {"one-pole high-pass, low tone", 50, [](Signal& s) { Synth::OnePoleHighPass(s, 2000); }, false},
        {"one-pole high-pass, high tone", 8000, [](Signal& s) { Synth::OnePoleHighPass(s, 200); }, true},
        {"low-pass, high tone", 6000, [](Signal& s) { Synth::Filter(s, FilterMode::LowPass, 500); }, false},
        {"high-pass, low tone", 100, [](Signal& s) { Synth::Filter(s, FilterMode::HighPass, 2000); }, false},
        {"band-pass, centre", 1000, [](Signal& s) { Synth::Filter(s, FilterMode::BandPass, 1000, 2.f); }, true},
        {"band-pass, far off", 8000, [](Signal& s) { Synth::Filter(s, FilterMode::BandPass, 300, 2.f); }, false},
    };
    for (const Case& c : cases) {
        Signal s = sine(c.hz);
        // The first tenth of a second is left out before and after filtering, so the filter's
        // start-up does not count and both figures cover the same frames.
        const float before = Rms(s, kRate / 10);
        c.apply(s);
        const float ratio = Rms(s, kRate / 10) / before;
        EXPECT_TRUE(AllFinite(s)) << c.name;
        // The two limits lie far apart on purpose: a filter that barely changes the tone fails the
        // stop rows, and one that mutes everything fails the pass rows.
        if (c.passes)
            EXPECT_GT(ratio, 0.8f) << c.name;
        else
            EXPECT_LT(ratio, 0.12f) << c.name;
    }
}

TEST(Synth, LevelToolsKeepSamplesInFullScale) {
    Signal loud = Synth::Layer({{.wave = Wave::Saw, .frequency = 110, .duration = 0.2f},
                                {.wave = Wave::Square, .frequency = 165, .duration = 0.2f},
                                {.wave = Wave::Noise, .duration = 0.2f}},
                               kRate);
    Synth::Gain(loud, 4.f);
    // Proves that the mix really exceeds full scale; otherwise the clipping checks below would
    // pass without any clipping.
    ASSERT_GT(Synth::Peak(loud), 2.f);
    // Clipping works in place, so it gets a copy and the loud original stays available for
    // Normalize.
    Signal clipped = loud;
    Synth::SoftClip(clipped, 2.f);
    EXPECT_LE(Synth::Peak(clipped), 1.f);
    // Soft: quiet samples keep their sign and order.
    EXPECT_GT(Synth::Peak(clipped), 0.9f);

    Synth::Normalize(loud, 0.8f);
    EXPECT_NEAR(Synth::Peak(loud), 0.8f, 1e-6f);

    // Silence has a peak of zero, and scaling by target over peak would divide by it. The samples
    // have to stay finite and zero.
    Signal silence = Signal::Silence(0.1f, 1, kRate);
    Synth::Normalize(silence);
    EXPECT_TRUE(AllFinite(silence));
    EXPECT_EQ(Synth::Peak(silence), 0.f);
}

TEST(Synth, MixingPansPlacesAndGrows) {
    Signal click = Synth::Render({.wave = Wave::Square,
                                  .frequency = 1000,
                                  .duration = 0.1f,
                                  .envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}},
                                 kRate);
    Signal stereo = Signal::Silence(0.1f, 2, kRate);
    Synth::MixInto(stereo, click, 0.2f, 1.f, -1.f);  // hard left, beyond the end
    // The click starts at 0.2 s and lasts 0.1 s, so the 0.1 s target has to grow to 0.3 s, or 6615
    // frames.
    EXPECT_EQ(stereo.frames(), static_cast<int>(std::lround(0.3 * kRate)));
    float left = 0, right = 0;
    for (int i = 0; i < stereo.frames(); ++i) {
        left = std::max(left, std::abs(stereo.at(i, 0)));
        right = std::max(right, std::abs(stereo.at(i, 1)));
    }
    EXPECT_GT(left, 0.9f);
    EXPECT_LT(right, 1e-6f);
    // This frame lies in the gap between the old end at 0.1 s and the click at 0.2 s, so it shows
    // that the added space is filled with zeros.
    EXPECT_EQ(stereo.at(static_cast<int>(0.19 * kRate), 0), 0.f);

    Signal joined = Synth::Concat(click, click, 0.02f);
    // The last argument is an overlap, not a gap: 0.1 + 0.1 - 0.02 = 0.18 s.
    EXPECT_EQ(joined.frames(), static_cast<int>(std::lround(0.18 * kRate)));
}

TEST(Synth, EchoAndReverbAddFiniteTails) {
    Signal hit = Synth::Render({.wave = Wave::Noise, .duration = 0.02f, .envelope = {.release = 0.02f}}, kRate);
    // Taken before the effects run, since they lengthen their signal in place.
    const int dry = hit.frames();
    Signal echoed = hit;
    Synth::Echo(echoed, 0.1f, 0.5f, 0.6f);
    EXPECT_GT(echoed.frames(), dry + kRate / 2);
    // The dry hit lasts about 0.04 s, so a sound just after 0.1 s can only come from the first
    // repeat.
    EXPECT_GT(std::abs(echoed.at(static_cast<int>(0.1 * kRate) + 10)), 0.f);
    EXPECT_TRUE(AllFinite(echoed));

    Signal room = hit;
    Synth::Reverb(room, {.roomSize = 0.8f, .damping = 0.3f, .wet = 0.5f});
    // The mono hit comes back as stereo, so code that follows a reverb has to expect two channels.
    EXPECT_EQ(room.channels, 2);
    EXPECT_GT(room.frames(), dry + kRate);
    EXPECT_TRUE(AllFinite(room));
    EXPECT_GT(Rms(room, dry + kRate / 10), 1e-4f);  // it rings after the hit has ended
    EXPECT_LT(Synth::Peak(room), 1.5f);             // and does not build up
}

TEST(Synth, NoteNamesAndChords) {
    struct Case {
        const char* name;
        int midi;
    };
    // Octave n starts at 12 * (n + 1), so A-1 is 0 + 9 and G9 is 120 + 7 = 127. G#9 would be 128,
    // past the MIDI range, and gives -1 like a name without an octave or with trailing text.
    const Case notes[] = {{"A4", 69}, {"C4", 60}, {"c#4", 61}, {"Bb3", 58}, {"A-1", 9}, {"G9", 127},
                          {"H4", -1}, {"C", -1},  {"C4x", -1}, {"", -1},    {"G#9", -1}};
    for (const Case& c : notes) EXPECT_EQ(Synth::NoteNumber(c.name), c.midi) << c.name;
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(69), 440.f);
    EXPECT_NEAR(Synth::NoteFrequency(60), 261.626f, 1e-3f);

    // Notes stack upwards from the root and may leave the octave: A4 is 69, then +3 and +7 for the
    // minor chord. G7 adds 4, 7 and 10 to 55.
    EXPECT_EQ(Synth::ChordNotes("Am", 4), (std::vector<int>{69, 72, 76}));
    EXPECT_EQ(Synth::ChordNotes("G7", 3), (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(Synth::ChordNotes("Fmaj7", 3), (std::vector<int>{53, 57, 60, 64}));
    EXPECT_TRUE(Synth::ChordNotes("Xm").empty());
    EXPECT_TRUE(Synth::ChordNotes("Cminor").empty());
}

TEST(Synth, RenderAllKeepsTheOrderAndTheSamplesOfOneThread) {
    std::vector<std::function<Signal()>> jobs;
    // Each job has its own length and seed, so results that come back in the wrong slot cannot
    // match.
    for (int i = 0; i < 12; ++i)
        jobs.push_back([i] {
            return Synth::Render(
                {.wave = Wave::Noise, .duration = 0.02f * static_cast<float>(i + 1), .seed = static_cast<uint32_t>(i)},
                kRate);
        });
    jobs.push_back({});  // an empty job gives an empty signal
    const std::vector<Signal> one = Synth::RenderAll(jobs, 1);
    const std::vector<Signal> many = Synth::RenderAll(jobs, 4);
    ASSERT_EQ(many.size(), jobs.size());
    // Stops before the last job, because calling the empty function directly would throw.
    for (size_t i = 0; i + 1 < jobs.size(); ++i) {
        EXPECT_EQ(many[i].samples, one[i].samples) << i;
        EXPECT_EQ(many[i].samples, jobs[i]().samples) << i;
    }
    EXPECT_TRUE(many.back().samples.empty());
}

TEST(Sequencer, MelodyTextPlacesNotesAndSkipsWhatItCannotRead) {
    struct Played {
        float frequency, seconds;
    };
    std::vector<Played> played;
    Synth::Sequencer seq(120, kRate);  // half a second per beat
    // The instrument records what it is asked to play and returns silence, so the test sees
    // frequencies and seconds without analysing audio.
    const int track = seq.AddTrack([&](float f, float s, int rate) {
        played.push_back({f, s});
        return Signal::Silence(s, 1, rate);
    });
    std::vector<std::string> warnings;
    Log::SetListener([&](Log::Level, const std::string& m) { warnings.push_back(m); });
    const float end = seq.Melody(track, 1.f, "C4:0.5 - E4 bogus G4+C5:2! 72:1 A4:x", 1.f);
    // The listener holds a reference to the local list of warnings, so it has to be removed before
    // that list goes out of scope.
    Log::SetListener({});
    // Starting at beat 1, this adds C4, the rest, E4, the two-note chord and note 72. A length
    // carries over to later entries, and the two unreadable entries take no time.
    EXPECT_FLOAT_EQ(end, 1.f + 0.5f + 0.5f + 0.5f + 2.f + 1.f);
    EXPECT_EQ(warnings.size(), 2u);

    seq.Render();
    std::vector<float> freqs;
    for (auto& p : played) freqs.push_back(p.frequency);
    ASSERT_EQ(played.size(), 5u);  // C4, E4, G4, C5, C5 for one beat (a new length)
    EXPECT_NEAR(played[0].frequency, Synth::NoteFrequency(60), 1e-3f);
    // Half a beat at 120 beats per minute is 0.25 s.
    EXPECT_FLOAT_EQ(played[0].seconds, 0.25f);
    EXPECT_NEAR(played[2].frequency, Synth::NoteFrequency(67), 1e-3f);
    EXPECT_FLOAT_EQ(played[2].seconds, 1.f);
    EXPECT_FLOAT_EQ(played[4].seconds, 0.5f);

    // The return value is the end position in beats: four steps of a quarter beat make 1. Below,
    // three chord entries of two beats make 6, with the rest counted.
    EXPECT_FLOAT_EQ(seq.Pattern(track, 0, 0.25f, "x.o."), 1.f);
    EXPECT_FLOAT_EQ(seq.Chords(track, 0, 2, "C - Am"), 6.f);
}

TEST(Sequencer, LoopHasItsExactLengthAndFoldsTailsOntoItsStart) {
    Synth::Sequencer seq(120, kRate);
    const int track = seq.AddTrack(Instruments::Pluck(), 1.f, 0.f, 0.5f);
    seq.Note(track, 3.5f, 1.f, 69);  // rings past the end of a 4-beat loop
    Signal loop = seq.RenderLoop(4);
    EXPECT_EQ(loop.channels, 2);
    EXPECT_EQ(loop.frames(), 2 * kRate);
    EXPECT_TRUE(AllFinite(loop));
    float head = 0;
    // No note is scheduled at the start of the loop, so sound in the first tenth of a second has
    // to be the folded tail.
    for (int i = 0; i < kRate / 10; ++i) head = std::max(head, std::abs(loop.at(i, 0)));
    EXPECT_GT(head, 0.01f);

    Signal once = seq.Render();
    // The notes survive RenderLoop, and a plain render lets the tail run on past 2 s instead of
    // folding it.
    EXPECT_GT(once.frames(), 2 * kRate);
}

TEST(Sequencer, MusicLoopFromTheStockInstrumentsIsClean) {
    Synth::Sequencer seq(110, kRate);
    const int kick = seq.AddTrack(Instruments::Kick(), 0.9f);
    const int snare = seq.AddTrack(Instruments::Snare(), 0.6f, 0.f, 0.3f);
    const int hat = seq.AddTrack(Instruments::HiHat(), 0.3f, 0.3f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.6f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.3f, -0.2f, 0.5f);
    const int lead = seq.AddTrack(Instruments::Marimba(), 0.5f, 0.2f, 0.4f);
    // All parts fill the same 8 beats: 16 steps of 0.5 here, 32 of 0.25 for the hat, and two
    // chords of 4 for the pad.
    seq.Pattern(kick, 0, 0.5f, "x...x...x...x...");
    seq.Pattern(snare, 0, 0.5f, "..x...x...x...x.");
    seq.Pattern(hat, 0, 0.25f, "x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.");
    seq.Melody(bass, 0, "C2:1 C3 G2 C3 A1 A2 F2 G2");
    seq.Chords(pad, 0, 4, "C Am", 3);
    seq.Melody(lead, 0, "E5:0.5 G5 C6:1 B5:0.5 G5 E5:1 - A5:0.5 C6 E6:2");
    Signal music = seq.RenderLoop(8);
    // Checked before the soft clip, which could press an infinite sample back into range and hide
    // it.
    EXPECT_TRUE(AllFinite(music));
    Synth::SoftClip(music, 1.5f);
    auto clip = Synth::ToClip("music", music);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 8 * 60.f / 110.f, 1e-4f);
    EXPECT_LE(Synth::Peak(music), 1.f);
}

TEST(WavWriter, WritesAValidRiffHeaderAndTheSamples) {
    // Six interleaved samples in two channels are three frames, which take 12 bytes at 16 bits.
    auto clip = AudioClip::FromFloat("w", {0.f, 0.5f, -1.f, 2.f, -0.25f, 0.f}, 2, 22050);
    const std::string wav = EncodeWav(*clip);
    ASSERT_EQ(wav.size(), 44u + 12u);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        // Reads little-endian from the highest byte down. The cast to an unsigned byte keeps a
        // signed char from spreading its sign bit over the higher bytes.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(wav[at + i]);
        return v;
    };
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8);
    };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 56 - 8 = 48.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 2u);
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second are the rate times two channels times two bytes, or 88200.
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(32), 4u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 12u);
    // Data starts at byte 44, so sample k sits at 44 + 2k and this one is k = 1.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 16384);   // 0.5 (rounded from 16383.5)
    EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);  // -1
    EXPECT_EQ(static_cast<int16_t>(u16(50)), 32767);   // 2 is clamped

    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ringfall_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(WriteWav(*clip, dir / "w.wav", &error)) << error;
    EXPECT_EQ(AtomicFile::Read(dir / "w.wav"), wav);
    // The writer reports failure when the parent folder does not exist; it does not create it.
    EXPECT_FALSE(WriteWav(*clip, dir / "missing" / "w.wav", &error));
    std::filesystem::remove_all(dir);
}

}  // namespace
