#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace Synth {

// Renders one note: `frequency` in Hz (ignored by drums), held for `seconds`. Velocity is applied
// by the sequencer as a gain, so a rendering may be reused for every note of the same pitch
// and length.
using Instrument = std::function<Signal(float frequency, float seconds, int sampleRate)>;

// An instrument from layered tones written for A4 (440 Hz): each layer's frequency and end
// frequency are scaled to the note, and its duration becomes the note's length. With
// `pitched` false the layers keep their own pitch and length (drums).
Instrument MakeInstrument(std::vector<Tone> layers, bool pitched = true);

// A small step sequencer for music loops. Time is counted in beats at a tempo; notes go on
// tracks, each with an instrument, a gain, a stereo position and a send to a shared reverb.
//
//   Synth::Sequencer seq(112);
//   int lead = seq.AddTrack(Instruments::Pluck(), 0.5f, 0.2f);
//   seq.Melody(lead, 0, "E5:0.5 G5 A5:1 - G5:0.5 E5 D5:2");
//   seq.Chords(pad, 0, 4, "C G Am F", 3);
//   seq.Pattern(kick, 0, 0.25f, "x...x...x...x...");
//   Synth::Signal music = seq.RenderLoop(16);
class Sequencer {
public:
    explicit Sequencer(float bpm, int sampleRate = kSampleRate);

    // gain 0..1, pan -1 (left)..1 (right), reverbSend 0..1. Returns the track's index.
    int AddTrack(Instrument instrument, float gain = 1.f, float pan = 0.f, float reverbSend = 0.f);
    void SetReverb(const ReverbSettings& settings) { reverb_ = settings; }

    // One note of `beats` beats at `beat`; velocity 0..1.
    void Note(int track, float beat, float beats, int midi, float velocity = 1.f);
    void Chord(int track, float beat, float beats, const std::vector<int>& midis, float velocity = 1.f);
    // Notes from text, one token after the other from `beat`; returns the beat after the last.
    // A token is a note ("C5", "F#4", or a MIDI number "72"), notes sounding together joined by
    // '+' ("C4+E4+G4"), or a rest ("-"), optionally followed by ":beats" (then kept for the
    // following tokens; the first defaults to `beats`) and "!" for an accent (velocity 1; other
    // notes play at `velocity`). Tokens that cannot be read are skipped with a warning.
    float Melody(int track, float beat, std::string_view notes, float beats = 1.f, float velocity = 0.8f);
    // Chord symbols (see ChordNotes) played one after another, each for `beatsEach` beats, on
    // roots in `octave`; "-" is a rest. Returns the beat after the last.
    float Chords(int track, float beat, float beatsEach, std::string_view symbols, int octave = 4,
                 float velocity = 0.8f);
    // A step pattern: one character per step of `stepBeats`: 'x' hits at velocity 1, 'o' at 0.55,
    // anything else rests. The hit plays `midi` (ignored by drums) for one step. Returns the beat
    // after the last step.
    float Pattern(int track, float beat, float stepBeats, std::string_view steps, int midi = 60);

    float secondsPerBeat() const { return 60.f / bpm_; }
    float bpm() const { return bpm_; }

    // Stereo rendering of `beats` beats that loops seamlessly: whatever rings past the end (note
    // tails, the reverb) is folded onto the start, where it would sound on the next pass.
    Signal RenderLoop(float beats) const;
    // Stereo rendering up to the end of the last note's sound.
    Signal Render() const;

private:
    struct Track {
        Instrument instrument;
        float gain, pan, reverbSend;
    };
    struct Event {
        int track;
        float beat, beats;
        int midi;
        float velocity;
    };
    Signal Mix(float loopSeconds) const;

    float bpm_;
    int sampleRate_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
    ReverbSettings reverb_{.roomSize = 0.55f, .damping = 0.5f, .wet = 1.f, .dry = 0.f};
};

}  // namespace Synth
