#include "content/GameMusic.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Instruments.h"
#include "platform/audio/Sequencer.h"

namespace GameMusic {
namespace {

constexpr float kBar = 4.f;  // beats; both tunes are in 4/4

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// The root of a chord symbol in `octave`, as a MIDI number.
int Root(std::string_view chord, int octave) { return Synth::ChordNotes(chord, octave).front(); }

// Music loops must keep their seam: after the loop is made nothing but a gain touches it. The
// tunes sit below the effects, which must cut through them.
Synth::Signal Tune(Synth::Signal s) {
    Synth::Normalize(s, 0.55f);
    return s;
}

// The stingers ring in a smaller room than the tunes, so that they end soon after their last note.
constexpr Synth::ReverbSettings kStingerRoom{.roomSize = 0.35f, .damping = 0.5f, .wet = 1.f, .dry = 0.f};

// Stingers are one-shots: they must start and end in silence like every other effect.
Synth::Signal Stinger(Synth::Signal s, float peak) {
    Synth::OnePoleHighPass(s, 25.f);
    Synth::Normalize(s, peak);
    Synth::FadeIn(s, 0.002f);
    Synth::FadeOut(s, 0.03f);
    return s;
}

}  // namespace

Synth::Signal MenuTune() {
    Synth::Sequencer seq(94);
    seq.SetReverb({.roomSize = 0.6f, .damping = 0.55f, .wet = 1.f, .dry = 0.f});
    const int kick = seq.AddTrack(Instruments::Kick(), 0.45f);
    const int brush = seq.AddTrack(Instruments::Clap(), 0.16f, 0.1f, 0.4f);
    const int shaker = seq.AddTrack(Instruments::HiHat(), 0.12f, 0.35f, 0.1f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.5f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.22f, -0.15f, 0.6f);
    const int arp = seq.AddTrack(Instruments::Pluck(), 0.2f, -0.35f, 0.35f);
    const int mallet = seq.AddTrack(Instruments::Marimba(), 0.55f, 0.15f, 0.35f);
    const int bell = seq.AddTrack(Instruments::Bell(), 0.14f, 0.3f, 0.6f);

    // Three phrases: the tune, the tune answered, and a lighter bridge that turns home on G.
    const std::vector<std::string_view> chords = Words("C Am F G C Am Dm G F G Am G");
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float b = kBar * static_cast<float>(bar);
        const int root = Root(chords[bar], 2);
        // A lazy bounce: root, the fifth leading back, root, a step up the octave.
        seq.Note(bass, b, 1.5f, root, 0.9f);
        seq.Note(bass, b + 1.5f, 0.5f, root + 7, 0.6f);
        seq.Note(bass, b + 2.f, 1.f, root, 0.8f);
        seq.Note(bass, b + 3.f, 0.5f, root + 12, 0.55f);
        seq.Note(bass, b + 3.5f, 0.5f, root + 7, 0.6f);
        seq.Chord(pad, b, kBar, Synth::ChordNotes(chords[bar], 3), 0.7f);
        seq.Pattern(kick, b, 0.25f, "x.......x.....o.");
        seq.Pattern(brush, b, 0.25f, "....x.......x...");
        seq.Pattern(shaker, b, 0.25f, "o.x.o.xoo.x.o.xo");
        // The arpeggio joins for the answer and the bridge.
        if (bar >= 4) {
            const std::vector<int> tones = Synth::ChordNotes(chords[bar], 4);
            const int up[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int i = 0; i < 8; ++i)
                seq.Note(arp, b + 0.5f * static_cast<float>(i), 0.5f, tones[static_cast<size_t>(up[i]) % tones.size()],
                         i % 2 ? 0.55f : 0.8f);
        }
    }
    // Marimba tune, a bar a line.
    float at = 0;
    for (std::string_view line : {
             "E5:0.5 G5 C6:1 G5:0.5 E5 D5:1",
             "C5:0.5 E5 A5:1.5 G5:0.5 E5:1",
             "F5:0.5 A5 C6:1 A5:0.5 G5 F5:1",
             "G5:1.5 D5:0.5 B4:2",
             "E5:0.5 G5 C6:1 D6:0.5 E6 D6:1",
             "C6:0.5 A5 E5:1 A5:0.5 C6 B5:1",
             "A5:0.5 F5 D5:1 F5:0.5 A5 C6:1",
             "B5:1.5 A5:0.5 G5:2",
             "A5:1 C6 F6:1.5 E6:0.5",
             "D6:1 B5 G5:2",
             "C6:1 E6 A5:1.5 G5:0.5",
             "F5:0.5 E5 D5:1 G4 B4",
         })
        at = seq.Melody(mallet, at, line, 1.f, 0.75f);
    seq.Melody(bell, kBar * 8, "C7:4 D7 E7 D7", 4.f, 0.6f);
    return Tune(seq.RenderLoop(kBar * static_cast<float>(chords.size())));
}

Synth::Signal LevelTune() {
    Synth::Sequencer seq(126);
    seq.SetReverb({.roomSize = 0.45f, .damping = 0.5f, .wet = 1.f, .dry = 0.f});
    const int kick = seq.AddTrack(Instruments::Kick(), 0.75f);
    const int snare = seq.AddTrack(Instruments::Snare(), 0.42f, 0.f, 0.2f);
    const int clap = seq.AddTrack(Instruments::Clap(), 0.3f, -0.1f, 0.3f);
    const int hat = seq.AddTrack(Instruments::HiHat(), 0.2f, 0.3f);
    const int open = seq.AddTrack(Instruments::HiHat(true), 0.13f, -0.3f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.55f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.16f, 0.f, 0.5f);
    const int arp = seq.AddTrack(Instruments::Pluck(), 0.26f, -0.3f, 0.25f);
    const int lead = seq.AddTrack(Instruments::Lead(), 0.3f, 0.15f, 0.35f);

    // Four phrases: the groove, the tune over it, the tune climbing, and a turn on E back home.
    const std::vector<std::string_view> chords = Words("Am F C G Am F C G F G Am Am F G E E");
    const size_t last = chords.size() - 1;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float b = kBar * static_cast<float>(bar);
        const int root = Root(chords[bar], 1);
        // Octave-jumping eighths drive the whole tune.
        for (int i = 0; i < 8; ++i)
            seq.Note(bass, b + 0.5f * static_cast<float>(i), 0.5f, i % 2 ? root + 12 : root, i % 2 ? 0.6f : 0.9f);
        seq.Chord(pad, b, kBar, Synth::ChordNotes(chords[bar], 3), 0.6f);
        seq.Pattern(kick, b, 1.f, "xxxx");
        seq.Pattern(hat, b, 0.25f, "o.x.o.x.o.x.o.xo");
        seq.Pattern(open, b, 0.5f, ".x.x.x.x");
        // The last bar rolls into the next pass instead of the backbeat.
        seq.Pattern(snare, b, 0.25f, bar == last ? "....x...x.x.xxxx" : "....x.......x...");
        if (bar >= 4) seq.Pattern(clap, b, 0.25f, "....x.......x...");
        const std::vector<int> tones = Synth::ChordNotes(chords[bar], 4);
        for (int i = 0; i < 16; ++i) {
            const int step = i % 4;
            const int midi = step == 3 ? tones[0] + 12 : tones[static_cast<size_t>(step) % tones.size()];
            seq.Note(arp, b + 0.25f * static_cast<float>(i), 0.25f, midi, bar < 4 ? 0.8f : 0.5f);
        }
    }
    float at = kBar * 4;
    for (std::string_view line : {
             "A4:0.5 C5 E5:1 D5:0.5 C5 B4 C5",
             "A4:1.5 F4:0.5 A4 C5 D5:1",
             "E5:0.5 G5 E5 C5 G4:1 C5:0.5 E5",
             "D5:1.5 B4:0.5 G4:1 B4",
             "A5:1 G5:0.5 F5 E5:1 C5",
             "D5:0.5 E5 G5:1 B5 A5:0.5 G5",
             "A5:2 E5:1 C5",
             "A4:0.5 B4 C5 D5 E5:1 G5",
             "A5:1.5 G5:0.5 F5:1 A5",
             "B5:1.5 A5:0.5 G5:1 D5",
             "G#5:1 B5 E6 D6:0.5 B5",
             "G#5:2 E5:1 -",
         })
        at = seq.Melody(lead, at, line, 1.f, 0.7f);
    return Tune(seq.RenderLoop(kBar * static_cast<float>(chords.size())));
}

Synth::Signal VictoryStinger() {
    Synth::Sequencer seq(150);
    seq.SetReverb(kStingerRoom);
    const int lead = seq.AddTrack(Instruments::Lead(), 0.55f, 0.1f, 0.4f);
    const int bell = seq.AddTrack(Instruments::Bell(), 0.35f, -0.2f, 0.5f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.35f, 0.f, 0.5f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.5f);
    const int snare = seq.AddTrack(Instruments::Snare(), 0.3f, 0.f, 0.3f);
    const int kick = seq.AddTrack(Instruments::Kick(), 0.7f);
    const int cymbal = seq.AddTrack(Instruments::HiHat(true), 0.4f, 0.2f, 0.5f);
    const float third = 1.f / 3.f;
    seq.Melody(lead, 0, "G4:" + std::to_string(third) + " C5 E5 G5:1 E5:0.5 G5 C6:2.5!", 1.f, 0.8f);
    seq.Melody(bell, 2, "C6:1 E6:0.5 G6 C7:2.5", 1.f, 0.7f);
    seq.Chord(pad, 0, 1.f, Synth::ChordNotes("C", 3), 0.6f);
    seq.Chord(pad, 1, 1.f, Synth::ChordNotes("F", 3), 0.6f);
    seq.Chord(pad, 2, 1.f, Synth::ChordNotes("G", 3), 0.7f);
    seq.Chord(pad, 3, 2.5f, Synth::ChordNotes("C", 4), 0.8f);
    seq.Melody(bass, 0, "C2:1 F2 G2 C2:2.5", 1.f, 0.9f);
    seq.Pattern(snare, 0, 0.25f, "o.o.oooooooxxxx.");
    seq.Pattern(kick, 0, 1.f, "x..x");
    seq.Note(cymbal, 3, 1.f, 60, 1.f);
    return Stinger(seq.Render(), 0.8f);
}

Synth::Signal DefeatStinger() {
    Synth::Sequencer seq(100);
    seq.SetReverb(kStingerRoom);
    const int lead = seq.AddTrack(Instruments::Lead(), 0.55f, 0.f, 0.45f);
    const int pad = seq.AddTrack(Instruments::Pad(), 0.35f, 0.f, 0.6f);
    const int bass = seq.AddTrack(Instruments::Bass(), 0.5f);
    // A soft low drum, without the kick's click: this one is sad.
    const int drum = seq.AddTrack(
        Synth::MakeInstrument({{.frequency = 110,
                                .endFrequency = 70,
                                .volume = 1.f,
                                .envelope = {.attack = 0.004f, .decay = 0.4f, .sustain = 0.f, .release = 0.1f}}},
                              false),
        0.6f);
    seq.Melody(lead, 0, "G4:0.75 F#4 F4 E4:2.25", 1.f, 0.8f);
    seq.Chord(pad, 0, 2.25f, Synth::ChordNotes("Am", 3), 0.6f);
    seq.Chord(pad, 2.25f, 2.25f, Synth::ChordNotes("Am", 3), 0.4f);
    seq.Note(bass, 2.25f, 2.f, Synth::NoteNumber("A1"), 0.9f);
    seq.Pattern(drum, 0, 0.75f, "x..x");
    return Stinger(seq.Render(), 0.75f);
}

}  // namespace GameMusic
