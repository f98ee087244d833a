/*
 * Collects notes timed in beats and renders them into one stereo signal. Melody, Chords and
 * Pattern turn text into calls that end in Note, which drops unplayable notes and appends the rest
 * as events; no sound is made until RenderLoop or Render calls Mix. A track must be added before
 * notes name it, while tempo, gains and reverb settings are read only at rendering. Mix renders
 * each distinct note once, places it on a dry and a send bus, and adds the reverb of the send.
 */
#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/Log.h"

namespace Synth {
namespace {

// The views point into `text`, so its characters must outlive the result. Runs of blanks give no
// empty tokens.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole string must be consumed: "1.5" passes, while "1.5x" and an empty string fail.
bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// A note name or a MIDI number; -1 when neither.
int ParseNote(std::string_view s) {
    // A leading digit decides for a MIDI number, since note names start with a letter. "72" gives
    // 72; "128" and "7x" give -1.
    if (!s.empty() && s[0] >= '0' && s[0] <= '9') {
        int midi = -1;
        const char* end = s.data() + s.size();
        auto [p, ec] = std::from_chars(s.data(), end, midi);
        return ec == std::errc() && p == end && midi <= 127 ? midi : -1;
    }
    return NoteNumber(s);
}

void WarnToken(std::string_view what, std::string_view token) {
    Log::Warning(std::string(what) + ": cannot read '" + std::string(token) + "'");
}

}  // namespace

Instrument MakeInstrument(std::vector<Tone> layers, bool pitched) {
    return [layers = std::move(layers), pitched](float frequency, float seconds, int sampleRate) {
        // Drums ignore frequency and length, so every hit on such a track has the same sound.
        if (!pitched) return Layer(layers, sampleRate);
        std::vector<Tone> notes = layers;
        // A note at 220 Hz gives ratio 0.5, so a layer written at 880 Hz plays at 440 Hz. An end
        // frequency of 0 stays 0 and still means no sweep.
        const float ratio = frequency / 440.f;
        for (Tone& t : notes) {
            t.frequency *= ratio;
            t.endFrequency *= ratio;
            t.duration = seconds;
        }
        return Layer(notes, sampleRate);
    };
}

Sequencer::Sequencer(float bpm, int sampleRate) : bpm_(bpm > 0 ? bpm : 120.f), sampleRate_(sampleRate) {}

int Sequencer::AddTrack(Instrument instrument, float gain, float pan, float reverbSend) {
    tracks_.push_back({std::move(instrument), gain, pan, reverbSend});
    return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::Note(int track, float beat, float beats, int midi, float velocity) {
    // Mix indexes tracks_ unchecked and relies on this test. Writing !(beats > 0) also turns away
    // NaN.
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !(beats > 0) || midi < 0 || midi > 127) return;
    events_.push_back({track, std::max(beat, 0.f), beats, midi, velocity});
}

void Sequencer::Chord(int track, float beat, float beats, const std::vector<int>& midis, float velocity) {
    for (int m : midis) Note(track, beat, beats, m, velocity);
}

float Sequencer::Melody(int track, float beat, std::string_view notes, float beats, float velocity) {
    for (std::string_view token : Tokens(notes)) {
        bool accent = false;
        // The accent mark is the last part of a token, as in "C5:2!", so it goes before the length
        // is parsed.
        while (!token.empty() && token.back() == '!') {
            accent = true;
            token.remove_suffix(1);
        }
        std::string_view body = token;
        if (size_t colon = token.find(':'); colon != std::string_view::npos) {
            body = token.substr(0, colon);
            float b = 0;
            if (!ParseFloat(token.substr(colon + 1), b) || !(b > 0)) {
                WarnToken("Melody", token);
                continue;
            }
            // Kept for later tokens: "C4:0.5 D4 E4:2" from beat 0 puts notes at 0, 0.5 and 1 and
            // returns 3.
            beats = b;
        }
        if (body != "-") {
            std::vector<int> chord;
            bool ok = !body.empty();
            // Running while start <= size lets "C4+" yield an empty last piece, which fails to
            // parse. Notes are added only once all pieces are read, so a chord is placed whole or
            // not at all.
            for (size_t start = 0; ok && start <= body.size();) {
                size_t plus = body.find('+', start);
                if (plus == std::string_view::npos) plus = body.size();
                const int midi = ParseNote(body.substr(start, plus - start));
                if (midi < 0) ok = false;
                chord.push_back(midi);
                start = plus + 1;
            }
            if (!ok) {
                WarnToken("Melody", token);
                continue;
            }
            Chord(track, beat, beats, chord, accent ? 1.f : velocity);
        }
        beat += beats;
    }
    return beat;
}

float Sequencer::Chords(int track, float beat, float beatsEach, std::string_view symbols, int octave, float velocity) {
    for (std::string_view token : Tokens(symbols)) {
        if (token != "-") {
            std::vector<int> notes = ChordNotes(token, octave);
            // An unknown symbol plays nothing but still takes its beats, so the chords after it
            // stay in time.
            if (notes.empty()) WarnToken("Chords", token);
            Chord(track, beat, beatsEach, notes, velocity);
        }
        beat += beatsEach;
    }
    return beat;
}

float Sequencer::Pattern(int track, float beat, float stepBeats, std::string_view steps, int midi) {
    for (char c : steps) {
        if (c == 'x' || c == 'X') Note(track, beat, stepBeats, midi, 1.f);
        if (c == 'o') Note(track, beat, stepBeats, midi, 0.55f);
        // Every character moves time on, blanks included: "x..x" at 0.25 hits at 0 and 0.75 and
        // returns one beat after the start.
        beat += stepBeats;
    }
    return beat;
}

Signal Sequencer::Mix(float loopSeconds) const {
    const float spb = secondsPerBeat();
    // Music repeats itself: each (track, pitch, length) is rendered once and placed many times.
    using Key = std::tuple<int, int, int>;
    // Map nodes stay put on insertion, so the pointers kept in `notes` remain valid. notes[i]
    // belongs to events_[i].
    std::map<Key, Signal> cache;
    std::vector<const Signal*> notes;
    notes.reserve(events_.size());
    double end = loopSeconds;
    bool anySend = false;
    for (const Event& e : events_) {
        const Track& t = tracks_[e.track];
        const float seconds = e.beats * spb;
        // Length is compared in whole frames, not as a float. Velocity is absent because it is
        // applied as a gain below.
        const Key key{e.track, e.midi, static_cast<int>(std::lround(seconds * sampleRate_))};
        auto it = cache.find(key);
        if (it == cache.end()) {
            Signal note =
                t.instrument ? t.instrument(NoteFrequency(static_cast<float>(e.midi)), seconds, sampleRate_) : Signal{};
            it = cache.emplace(key, std::move(note)).first;
        }
        notes.push_back(&it->second);
        end = std::max(end, static_cast<double>(e.beat * spb) + it->second.seconds());
        anySend = anySend || t.reverbSend > 0;
    }
    // Sized once for everything, reverb tail included: these buffers hold whole loops.
    const float tail = anySend ? ReverbTailSeconds(reverb_) : 0.f;
    // Two spare frames absorb rounding, and the factor 2 is for the stereo channels.
    const size_t capacity = (static_cast<size_t>(std::ceil((end + tail) * sampleRate_)) + 2) * 2;
    Signal dry = Signal::Silence(loopSeconds, 2, sampleRate_);
    dry.samples.reserve(capacity);
    Signal send = Signal::Silence(anySend ? loopSeconds : 0.f, 2, sampleRate_);
    if (anySend) send.samples.reserve(capacity);
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        const Track& t = tracks_[e.track];
        const float at = e.beat * spb;
        const float level = t.gain * std::clamp(e.velocity, 0.f, 1.f);
        MixInto(dry, *notes[i], at, level, t.pan);
        if (t.reverbSend > 0) MixInto(send, *notes[i], at, level * t.reverbSend);
    }
    if (anySend) {
        ReverbSettings wetOnly = reverb_;
        // The direct sound is already in `dry`; passing it through here would add it twice.
        wetOnly.dry = 0.f;
        Reverb(send, wetOnly);
        MixInto(dry, send);
    }
    return dry;
}

Signal Sequencer::RenderLoop(float beats) const {
    const float seconds = beats * secondsPerBeat();
    Signal s = Mix(seconds);
    const int loop = static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate_));
    if (loop <= 0) return Signal::Silence(0, 2, sampleRate_);
    // Linear and time-invariant, so folding the overhang gives the sound of an endless repeat.
    const size_t loopSamples = static_cast<size_t>(loop) * 2;
    // loopSamples is even, so left stays left: with 4 frames (8 samples), sample 9 lands on 1.
    // Tails longer than the loop wrap around several times. Mix starts with at least this many
    // samples, so the resize only cuts.
    for (size_t i = loopSamples; i < s.samples.size(); ++i) s.samples[i % loopSamples] += s.samples[i];
    s.samples.resize(loopSamples);
    return s;
}

// With no minimum length the signal starts empty and grows as notes are mixed in.
Signal Sequencer::Render() const { return Mix(0.f); }

}  // namespace Synth
