/*
 * Synthesises sounds as float samples, shapes them with effects and converts them to 16-bit clips.
 * Layer sizes a mono buffer for its longest tone, then RenderAdd adds each tone in small blocks:
 * oscillators, filter, drive, envelope. The effects work on finished Signals, and MixInto, Echo
 * and Reverb may lengthen them. Oscillators, noise, filters and reverb lines are local to each
 * call, so RenderAll can run independent jobs on several threads. Levels may pass full scale
 * between steps; ToClip clamps them at the end.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/math/Mathf.h"

namespace Synth {
namespace {

constexpr float kTwoPi = 2 * Mathf::PI;
// Envelopes and modulation depths are evaluated every kBlock samples and interpolated in
// between; pitch and cutoff sweeps step once a block. 0.36 ms at 44.1 kHz is far below what the
// ear resolves, and it keeps pow, exp and tan out of the per-sample loops.
constexpr int kBlock = 16;

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

int Frames(float seconds, int sampleRate) {
    // Written this way round so that NaN gives 0 frames too, as do zero and negative times.
    if (!(seconds > 0)) return 0;
    return static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// Rational approximation of tanh, exact at 0 and reaching ±1 at ±3 (held beyond).
float FastTanh(float x) {
    // The fraction itself gives 3 * 36 / 108 = 1 at x = 3, so the held part joins without a step.
    // Past that point it would keep growing.
    if (x >= 3.f) return 1.f;
    if (x <= -3.f) return -1.f;
    const float x2 = x * x;
    return x * (27.f + x2) / (27.f + 9.f * x2);
}

// xorshift32: a small generator owned by each tone, so noise never touches the game's random
// state and repeats exactly.
struct Noise {
    uint32_t state;
    // Xorshift never leaves state 0, so the state must not start there. Multiplying by an odd
    // number modulo 2^32 cannot turn a nonzero seed into 0, and it spreads the neighbouring seeds
    // that RenderAdd hands to its unison oscillators.
    explicit Noise(uint32_t seed) : state(seed ? seed * 2654435761u : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.f / 4294967295.f) - 1.f;
    }
};

// Correction that removes the step of a hard edge at phase 0 (band-limits square and saw).
inline float PolyBlep(float t, float dt) {
    // `t` is the phase and `dt` its advance per sample, both in turns; only the samples right
    // beside the edge are changed. The result goes to +1 just before the edge and is -1 on it, so
    // a saw, which subtracts it, passes through 0 instead of jumping from 1 to -1. With dt = 0
    // neither branch is taken and nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Topology-preserving state-variable filter (two poles, stable for any cutoff below Nyquist).
struct Svf {
    float a1 = 0, a2 = 0, a3 = 0, k = 1.414f;
    // Memory of the two integrators. Set changes only the coefficients, so the cutoff can move
    // between blocks while the signal runs on without a break.
    float ic1 = 0, ic2 = 0;
    void Set(float cutoff, float q, int sampleRate) {
        // The tangent below grows without bound towards half the sample rate, hence the ceiling:
        // 21609 Hz at 44100 Hz.
        cutoff = Clamp(cutoff, 5.f, 0.49f * static_cast<float>(sampleRate));
        const float g = std::tan(Mathf::PI * cutoff / static_cast<float>(sampleRate));
        // k is the damping, the inverse of the resonance: a high q gives little damping and a
        // sharp peak at the cutoff.
        k = 1.f / Clamp(q, 0.1f, 40.f);
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    template <FilterMode M>
    float Process(float v0) {
        const float v3 = v0 - ic2;
        // v1 is the band-pass and v2 the low-pass output. The high-pass is what remains of the
        // input after both are taken away, so one update serves all modes.
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.f * v1 - ic1;
        ic2 = 2.f * v2 - ic2;
        if constexpr (M == FilterMode::LowPass) return v2;
        if constexpr (M == FilterMode::HighPass) return v0 - k * v1 - v2;
        if constexpr (M == FilterMode::BandPass) return k * v1;  // gain 1 at the centre
        return v0;
    }
    // Filters buf[0, n) in place.
    void Run(float* buf, int n, FilterMode mode) {
        // The mode is chosen once per run, and each loop is compiled for its own mode without a
        // test per sample.
        switch (mode) {
            case FilterMode::LowPass:
                for (int j = 0; j < n; ++j) buf[j] = Process<FilterMode::LowPass>(buf[j]);
                break;
            case FilterMode::HighPass:
                for (int j = 0; j < n; ++j) buf[j] = Process<FilterMode::HighPass>(buf[j]);
                break;
            case FilterMode::BandPass:
                for (int j = 0; j < n; ++j) buf[j] = Process<FilterMode::BandPass>(buf[j]);
                break;
            case FilterMode::None:
                break;
        }
    }
};

// Exponential glide from a to b over `frames` frames, evaluated at frame i.
float Glide(float a, float b, int i, int frames) {
    // A ratio cannot reach or leave zero, so without two positive ends the start value holds. From
    // 200 to 800 over 100 frames, frame 50 gives 200 * 4^0.5 = 400.
    if (b <= 0 || a <= 0 || frames <= 0) return a;
    if (i >= frames) return b;
    return a * std::pow(b / a, static_cast<float>(i) / static_cast<float>(frames));
}

// An exponential glide from a to b over `frames` frames, stepped once per block, so the inner
// loops never call pow. Without a positive target it holds a.
struct Glider {
    float value, step = 1.f, end;
    int left = 0;  // frames until the end is reached
    Glider(float a, float b, int frames) : value(a), end(a) {
        if (a > 0 && b > 0 && frames > 0 && a != b) {
            end = b;
            left = frames;
            // Ratio for one whole block. From 200 to 800 over 32 frames it is 4^0.5 = 2, so the
            // blocks see 200, 400, then 800.
            step = std::pow(b / a, static_cast<float>(kBlock) / static_cast<float>(frames));
        }
    }
    bool moving() const { return left > 0; }
    void Advance() {
        if (left <= 0) return;
        left -= kBlock;
        // The last step assigns the target itself, so rounding from repeated multiplication does
        // not remain. Callers read `value` before advancing, which gives the first block the start
        // value.
        value = left > 0 ? value * step : end;
    }
};

// sin(2π·p) for a phase p in [0, 1), by an odd polynomial after folding into a quarter period.
// Error below 4e-6 (-108 dB), several times faster than std::sin.
inline float SinTurns(float p) {
    float y = p < 0.5f ? p : p - 1.f;  // [-0.5, 0.5)
    // Uses the mirror symmetry of the sine around its peaks: p = 0.3 becomes 0.2, which has the
    // same sine, and p = 0.6 becomes -0.4, then -0.1.
    if (y > 0.25f) y = 0.5f - y;
    if (y < -0.25f) y = -0.5f - y;
    const float z = y * kTwoPi;
    const float z2 = z * z;
    return z * (1.f + z2 * (-1.f / 6 + z2 * (1.f / 120 + z2 * (-1.f / 5040 + z2 * (1.f / 362880)))));
}

// p - floor(p) for the small phases met here, without a call to floor (no SSE4.1 on the base
// x86-64 target).
inline float WrapF(float p) {
    // The cast truncates towards zero, so a negative phase leaves a negative rest: -0.25 stays
    // -0.25 and needs the added 1 to become 0.75.
    const float w = p - static_cast<float>(static_cast<int>(p));
    return w < 0.f ? w + 1.f : w;
}

// Oscillator state carried from block to block.
struct Osc {
    // Both phases are in turns, 0 to 1, not radians.
    float phase = 0, modPhase = 0;
    // Held for a whole period and redrawn when the phase wraps, so the frequency sets how fast the
    // steps follow each other.
    float stepLevel;  // StepNoise
    Noise noise;
    explicit Osc(uint32_t seed) : noise(seed) { stepLevel = noise.Next(); }
};

// Fills buf[0, n) with the raw wave. `index0..index1` is the FM depth across the block (radians).
template <Wave W>
void Oscillate(Osc& o, float* buf, int n, float dt, float duty, float modDt, float index0, float index1) {
    const bool fm = modDt > 0 && (index0 != 0 || index1 != 0);
    const float di = (index1 - index0) / static_cast<float>(n);
    constexpr float kInvTwoPi = 1.f / kTwoPi;
    for (int j = 0; j < n; ++j) {
        float p = o.phase;
        if (fm) {
            // The modulator shifts only the phase that is read, not o.phase, so the pitch does not
            // drift. The index is in radians and is divided by 2π to become turns: an index of π
            // moves the phase by up to half a turn.
            p = WrapF(p + (index0 + di * static_cast<float>(j)) * SinTurns(o.modPhase) * kInvTwoPi);
            o.modPhase += modDt;
            if (o.modPhase >= 1.f) o.modPhase = WrapF(o.modPhase);
        }
        float v;
        if constexpr (W == Wave::Sine) {
            v = SinTurns(p);
        } else if constexpr (W == Wave::Square) {
            // The wave rises at phase 0 and falls at `duty`, so it has two edges to correct.
            // Adding 1 - duty moves the falling edge to phase 0 for PolyBlep: with duty 0.25, p =
            // 0.25 wraps to 0. Its sign is reversed because that edge goes down.
            v = (p < duty ? 1.f : -1.f) + PolyBlep(p, dt) - PolyBlep(WrapF(p + 1.f - duty), dt);
        } else if constexpr (W == Wave::Saw) {
            v = 2.f * p - 1.f - PolyBlep(p, dt);
        } else if constexpr (W == Wave::Triangle) {
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jump, so
            // it gets no edge correction.
            v = 1.f - 4.f * std::abs(p - 0.5f);
        } else if constexpr (W == Wave::Noise) {
            v = o.noise.Next();
        } else {
            v = o.stepLevel;
        }
        buf[j] = v;
        o.phase += dt;
        if (o.phase >= 1.f) {
            // One subtraction is enough because RenderAdd keeps dt at 0.5 or below.
            o.phase -= 1.f;
            if constexpr (W == Wave::StepNoise) o.stepLevel = o.noise.Next();
        }
    }
}

// Adds the tone to out[0, frames) (mono), starting at the tone's delay.
void RenderAdd(const Tone& tone, float* out, int frames, int sampleRate) {
    const int start = Frames(tone.delay, sampleRate);
    const float held = tone.held();
    // Bounded by the room left in the buffer, so a tone that starts late or rings long is cut
    // rather than written past the end.
    const int count = std::min(frames - start, Frames(held + std::max(tone.envelope.release, 0.f), sampleRate));
    if (count <= 0) return;
    const float sr = static_cast<float>(sampleRate);
    // Without a sweep time of its own, the pitch glides over the whole sound, release included.
    const int sweepFrames = Frames(tone.sweepTime > 0 ? tone.sweepTime : tone.length() - tone.delay, sampleRate);
    const float cutoffEnd = tone.cutoffEnd > 0 ? tone.cutoffEnd : tone.cutoff;
    const float duty = Clamp(tone.duty, 0.05f, 0.95f);
    const float volume = Clamp(tone.volume, 0.f, 1.f);
    const bool fm = tone.fmRatio > 0 && tone.fmIndex != 0;
    const bool vibrato = tone.vibratoRate > 0 && tone.vibratoDepth != 0;
    const bool filtered = tone.filter != FilterMode::None;
    // Makes a full-scale input come out at full scale whatever the drive. With drive 2, FastTanh
    // gives 62/63, so the factor is 63/62.
    const float driveNorm = tone.drive > 0 ? 1.f / FastTanh(tone.drive) : 1.f;
    auto oscillate = Oscillate<Wave::Sine>;
    switch (tone.wave) {
        case Wave::Sine:
            break;
        case Wave::Square:
            oscillate = Oscillate<Wave::Square>;
            break;
        case Wave::Saw:
            oscillate = Oscillate<Wave::Saw>;
            break;
        case Wave::Triangle:
            oscillate = Oscillate<Wave::Triangle>;
            break;
        case Wave::Noise:
            oscillate = Oscillate<Wave::Noise>;
            break;
        case Wave::StepNoise:
            oscillate = Oscillate<Wave::StepNoise>;
            break;
    }

    // Unison oscillators start at spread phases so they do not add up to a click at the start.
    const int unison = std::clamp(tone.unison, 1, 8);
    // Neighbouring seeds give each oscillator its own noise. The array size matches the upper
    // limit of `unison`.
    std::array<Osc, 8> oscs{Osc(tone.seed),     Osc(tone.seed + 1), Osc(tone.seed + 2), Osc(tone.seed + 3),
                            Osc(tone.seed + 4), Osc(tone.seed + 5), Osc(tone.seed + 6), Osc(tone.seed + 7)};
    std::array<float, 8> ratio{};
    for (int u = 0; u < unison; ++u) {
        // `detune` is the full spread in cents from lowest to highest voice. Three voices with
        // detune 20 play at -10, 0 and 10 cents; a single voice stays in tune and avoids the
        // division by zero.
        const float cents =
            unison > 1 ? tone.detune * (static_cast<float>(u) / static_cast<float>(unison - 1) - 0.5f) : 0.f;
        ratio[u] = std::exp2(cents / 1200.f);
        oscs[u].phase = unison > 1 ? static_cast<float>(u) / static_cast<float>(unison) : 0.f;
    }
    const float unisonGain = 1.f / static_cast<float>(unison);  // in phase they must not pass full scale
    Svf svf;
    float* dst = out + start;
    float buf[kBlock], voice[kBlock];
    Glider pitch(tone.frequency, tone.endFrequency, sweepFrames);
    Glider cutoff(tone.cutoff, cutoffEnd, count);
    // Factor per block for an index that falls to 1/e, about 37 percent, after fmDecay seconds.
    // Without a decay time it is 1 and the index holds.
    const float fmFall = fm && tone.fmDecay > 0 ? std::exp(-static_cast<float>(kBlock) / (sr * tone.fmDecay)) : 1.f;
    float index1 = fm ? tone.fmIndex : 0.f;
    float env1 = tone.envelope.Level(0.f, held) * volume;
    // Needed before the loop, because a filter with a fixed cutoff is never set again inside it.
    if (filtered) svf.Set(cutoff.value, tone.resonance, sampleRate);
    for (int b = 0; b < count; b += kBlock) {
        const int n = std::min(kBlock, count - b);
        // Block-rate values at both ends of the block, interpolated per sample.
        const float t0 = static_cast<float>(b) / sr, t1 = static_cast<float>(b + n) / sr;
        // Each block starts at the level where the last one ended, so the volume has no jumps at
        // block borders.
        const float env0 = env1;
        env1 = tone.envelope.Level(t1, held) * volume;
        float freq = pitch.value;
        pitch.Advance();
        // The depth is in semitones: a depth of 1 swings the pitch by a factor of up to 2^(1/12)
        // each way. The phase comes from the time in the tone, so the swing starts at zero.
        if (vibrato) freq *= std::exp2(tone.vibratoDepth / 12.f * SinTurns(WrapF(tone.vibratoRate * t0)));
        // Half a turn per sample is half the sample rate, the highest pitch that can be
        // represented.
        const float dt = std::min(std::max(freq, 0.f) / sr, 0.5f);
        const float index0 = index1;
        index1 *= fmFall;
        if (unison == 1) {
            // The modulator's speed is a multiple of the carrier's, so it follows sweeps and
            // vibrato and the timbre keeps its character.
            oscillate(oscs[0], buf, n, dt, duty, fm ? dt * tone.fmRatio : 0.f, index0, index1);
        } else {
            std::fill(buf, buf + n, 0.f);
            for (int u = 0; u < unison; ++u) {
                const float udt = std::min(dt * ratio[u], 0.5f);
                oscillate(oscs[u], voice, n, udt, duty, fm ? udt * tone.fmRatio : 0.f, index0, index1);
                for (int j = 0; j < n; ++j) buf[j] += voice[j] * unisonGain;
            }
        }
        if (filtered) {
            // Recomputing the coefficients costs a tangent, so a resting cutoff skips it.
            if (cutoff.moving()) svf.Set(cutoff.value, tone.resonance, sampleRate);
            cutoff.Advance();
            svf.Run(buf, n, tone.filter);
        }
        if (tone.drive > 0)
            for (int j = 0; j < n; ++j) buf[j] = Clamp(FastTanh(buf[j] * tone.drive) * driveNorm, -1.f, 1.f);
        const float de = (env1 - env0) / static_cast<float>(n);
        // The envelope comes last, after filter and drive, so the amount of distortion does not
        // change as the note fades. Adding instead of assigning lets several tones share the
        // buffer.
        for (int j = 0; j < n; ++j) dst[b + j] += buf[j] * (env0 + de * static_cast<float>(j));
    }
}

// Equal-loudness balance: the centre keeps both channels at full level.
void PanGains(float pan, float& left, float& right) {
    pan = Clamp(pan, -1.f, 1.f);
    const float h = Mathf::PI / 2.f;
    // Panning only turns down the far side: at pan 0.5 the left gain is cos(45°), about 0.71, and
    // the right stays 1. At pan 1 the left is silent.
    left = std::cos(std::max(pan, 0.f) * h);
    right = std::cos(std::max(-pan, 0.f) * h);
}

}  // namespace

Signal Signal::Silence(float seconds, int channels, int sampleRate) {
    Signal s;
    s.sampleRate = sampleRate;
    // Any count other than 2 becomes mono, so the rest of the code has just two layouts to handle.
    s.channels = channels == 2 ? 2 : 1;
    s.samples.assign(static_cast<size_t>(Frames(seconds, sampleRate)) * s.channels, 0.f);
    return s;
}

// Level at time `t` of a note held for `held` seconds: a straight attack to 1, a curved decay to
// `sustain`, then the release. A `curve` of 1 is a straight line, and larger values fall faster at
// first. With no attack, u < attack is false from time 0, so there is no division by zero.
float Envelope::Level(float t, float held) const {
    auto holding = [&](float u) {
        if (u < 0) return 0.f;
        if (u < attack) return u / attack;
        const float d = u - std::max(attack, 0.f);
        if (decay <= 0 || d >= decay) return sustain;
        return sustain + (1.f - sustain) * std::pow(1.f - d / decay, std::max(curve, 1.f));
    };
    if (t < held) return holding(t);
    const float r = t - held;
    if (release <= 0 || r >= release) return 0.f;
    // The release starts from the level reached when the note ends, not from `sustain`. With an
    // attack of 0.1 s and a note held for 0.05 s, it falls from 0.5, without a jump.
    return holding(held) * std::pow(1.f - r / release, std::max(curve, 1.f));
}

float Tone::held() const {
    // Without a duration the sound lasts just as long as attack and decay need: 0.01 and 0.2 give
    // 0.21 s.
    if (duration > 0) return duration;
    return std::max(envelope.attack, 0.f) + std::max(envelope.decay, 0.f);
}

float Tone::length() const { return std::max(delay, 0.f) + held() + std::max(envelope.release, 0.f); }

Signal Render(const Tone& tone, int sampleRate) { return Layer({tone}, sampleRate); }

// Tones are summed without scaling, so loud layers together can pass full scale. An empty list
// gives an empty signal.
Signal Layer(std::initializer_list<Tone> tones, int sampleRate) {
    float length = 0;
    for (const Tone& t : tones) length = std::max(length, t.length());
    Signal s = Signal::Silence(length, 1, sampleRate);
    for (const Tone& t : tones) RenderAdd(t, s.samples.data(), s.frames(), sampleRate);
    return s;
}

Signal Layer(const std::vector<Tone>& tones, int sampleRate) {
    float length = 0;
    for (const Tone& t : tones) length = std::max(length, t.length());
    Signal s = Signal::Silence(length, 1, sampleRate);
    for (const Tone& t : tones) RenderAdd(t, s.samples.data(), s.frames(), sampleRate);
    return s;
}

// Adds `signal` to `into` from the given time on, lengthening `into` with silence if needed and
// never shortening it. Frames are added one for one without resampling, so both signals must share
// a sample rate. A negative time counts as 0.
void MixInto(Signal& into, const Signal& signal, float atSeconds, float gain, float pan) {
    if (signal.samples.empty()) return;
    const int offset = Frames(atSeconds, into.sampleRate);
    const int need = offset + signal.frames();
    if (into.frames() < need) into.samples.resize(static_cast<size_t>(need) * into.channels, 0.f);
    // Taken only after the resize, which may move the samples in memory.
    float* dst = into.samples.data() + static_cast<size_t>(offset) * into.channels;
    const float* src = signal.samples.data();
    const int n = signal.frames();
    // With equal layouts and no panning, all samples take the same gain and can be added in one
    // flat run. Stereo with a pan goes through the next branch.
    if (into.channels == signal.channels && (into.channels == 1 || pan == 0.f)) {
        const size_t count = static_cast<size_t>(n) * into.channels;
        for (size_t i = 0; i < count; ++i) dst[i] += src[i] * gain;
    } else if (into.channels == 2) {
        float l, r;
        PanGains(pan, l, r);
        l *= gain;
        r *= gain;
        for (int i = 0; i < n; ++i) {
            const float a = src[static_cast<size_t>(i) * signal.channels];
            // The last channel of the frame: the right one in stereo, and the same sample as `a`
            // in mono, which therefore feeds both sides.
            const float b = src[static_cast<size_t>(i) * signal.channels + signal.channels - 1];
            dst[2 * i] += a * l;
            dst[2 * i + 1] += b * r;
        }
    } else {
        // Stereo into mono takes the average of both sides, and the pan has no effect.
        for (int i = 0; i < n; ++i) dst[i] += 0.5f * (src[2 * i] + src[2 * i + 1]) * gain;
    }
}

Signal Concat(const Signal& a, const Signal& b, float overlapSeconds) {
    Signal out = a;
    // The overlapping parts are summed without a crossfade. With `a` 2 s long and an overlap of
    // 0.5, `b` starts at 1.5 s; an overlap longer than `a` starts it at 0.
    MixInto(out, b, std::max(a.seconds() - std::max(overlapSeconds, 0.f), 0.f));
    return out;
}

Signal ToStereo(const Signal& mono, float pan) {
    Signal out;
    out.sampleRate = mono.sampleRate;
    out.channels = 2;
    MixInto(out, mono, 0.f, 1.f, pan);
    return out;
}

void OnePoleLowPass(Signal& s, float cutoffHz) {
    // Share of the distance to the input that the output covers per sample. A cutoff of 0 gives a
    // = 0 and silence; a very high one comes close to 1 and lets the signal through.
    const float a = 1.f - std::exp(-kTwoPi * std::max(cutoffHz, 0.f) / static_cast<float>(s.sampleRate));
    for (int c = 0; c < s.channels; ++c) {
        float y = 0;
        for (size_t i = c; i < s.samples.size(); i += s.channels) {
            y += a * (s.samples[i] - y);
            s.samples[i] = y;
        }
    }
}

void OnePoleHighPass(Signal& s, float cutoffHz) {
    const float a = 1.f - std::exp(-kTwoPi * std::max(cutoffHz, 0.f) / static_cast<float>(s.sampleRate));
    for (int c = 0; c < s.channels; ++c) {
        float y = 0;
        for (size_t i = c; i < s.samples.size(); i += s.channels) {
            y += a * (s.samples[i] - y);
            // The low-pass must see the untouched sample first; what it follows is then removed. A
            // cutoff of 0 leaves the signal as it is.
            s.samples[i] -= y;
        }
    }
}

void Filter(Signal& s, FilterMode mode, float cutoffHz, float resonance, float cutoffEndHz) {
    if (mode == FilterMode::None) return;
    const int frames = s.frames();
    const float end = cutoffEndHz > 0 ? cutoffEndHz : cutoffHz;
    for (int c = 0; c < s.channels; ++c) {
        // One filter per channel, created outside the block loop, so its state carries over from
        // block to block and the sides do not mix.
        Svf svf;
        float buf[kBlock];
        for (int b = 0; b < frames; b += kBlock) {
            svf.Set(Glide(cutoffHz, end, b, frames), resonance, s.sampleRate);
            const int n = std::min(kBlock, frames - b);
            for (int j = 0; j < n; ++j) buf[j] = s.at(b + j, c);
            svf.Run(buf, n, mode);
            for (int j = 0; j < n; ++j) s.at(b + j, c) = buf[j];
        }
    }
}

void Gain(Signal& s, float gain) {
    for (float& v : s.samples) v *= gain;
}

void FadeIn(Signal& s, float seconds) {
    const int n = std::min(Frames(seconds, s.sampleRate), s.frames());
    // `n` is limited to the signal's length, so a long fade still runs from 0 to nearly 1. With n
    // = 0 the loop does not run and nothing is divided by zero.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < s.channels; ++c) s.at(i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Signal& s, float seconds) {
    const int frames = s.frames();
    const int n = std::min(Frames(seconds, s.sampleRate), frames);
    // Counts back from the end, so the last frame gets the factor 0.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < s.channels; ++c) s.at(frames - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void Echo(Signal& s, float delaySeconds, float feedback, float mix) {
    const int d = Frames(delaySeconds, s.sampleRate);
    if (d <= 0 || s.samples.empty()) return;
    // Feedback of 1 would never die away, and its logarithm of 0 would end up as a divisor below.
    feedback = Clamp(feedback, 0.f, 0.95f);
    // Echoes ring until they are 60 dB down, at most ten seconds.
    int repeats = feedback > 0 ? static_cast<int>(std::ceil(std::log(0.001f) / std::log(feedback))) : 1;
    // With feedback 0.5 it takes 10 repeats to fall below a thousandth, so a 0.25 s delay adds 2.5
    // s.
    const int tail = std::min(d * std::max(repeats, 1), s.sampleRate * 10);
    const int frames = s.frames();
    // Echoes are mixed into s.samples during the loop, so the input is read from a copy; otherwise
    // they would feed back a second time.
    std::vector<float> dry = s.samples;
    s.samples.resize(static_cast<size_t>(frames + tail) * s.channels, 0.f);
    std::vector<float> echo(s.samples.size(), 0.f);  // e[n] = x[n-d] + feedback·e[n-d]
    const int total = frames + tail;
    // Nothing can echo before the first delay has passed. Going forward means echo[k], one delay
    // earlier, is already final.
    for (int i = d; i < total; ++i) {
        for (int c = 0; c < s.channels; ++c) {
            const size_t j = static_cast<size_t>(i) * s.channels + c, k = static_cast<size_t>(i - d) * s.channels + c;
            const float x = i - d < frames ? dry[k] : 0.f;
            echo[j] = x + feedback * echo[k];
            s.samples[j] += mix * echo[j];
        }
    }
}

namespace {
// A feedback delay network of four lines behind two diffusing all-passes: dense, smooth and
// cheap enough to run over whole music loops at start-up.
class Fdn {
public:
    Fdn(const ReverbSettings& r, int sampleRate) {
        // Line lengths are given for 44.1 kHz and scaled to keep the same delay times at other
        // rates. Room size stretches them by 0.7 to 1.3.
        const float scale = static_cast<float>(sampleRate) / 44100.f * (0.7f + 0.6f * Clamp(r.roomSize, 0.f, 1.f));
        static constexpr std::array<int, 4> kLines = {1433, 1601, 1867, 2053};
        static constexpr std::array<int, 2> kDiffusers = {347, 113};
        // Time for the reverb to fall by 60 dB, from 0.3 s for the smallest room to 3 s for the
        // largest.
        rt60_ = 0.3f + 2.7f * Clamp(r.roomSize, 0.f, 1.f);
        damp_ = 1.f - 0.85f * Clamp(r.damping, 0.f, 1.f);
        for (size_t i = 0; i < 4; ++i) {
            lines_[i].assign(std::max(1, static_cast<int>(static_cast<float>(kLines[i]) * scale)), 0.f);
            const float seconds = static_cast<float>(lines_[i].size()) / static_cast<float>(sampleRate);
            // Loss per pass so that every line, long or short, has fallen by 60 dB after rt60_. A
            // line of 0.03 s with rt60_ = 1.5 gets 10^-0.06, about 0.87.
            gain_[i] = std::pow(10.f, -3.f * seconds / rt60_);
        }
        for (size_t i = 0; i < 2; ++i)
            diffusers_[i].assign(std::max(1, static_cast<int>(static_cast<float>(kDiffusers[i]) * scale)), 0.f);
    }

    void Process(float in, float& left, float& right) {
        for (size_t i = 0; i < 2; ++i) {
            auto& d = diffusers_[i];
            size_t& p = diffPos_[i];
            // One index both reads and writes: the slot holds the oldest sample until it is
            // replaced, so the vector's length is the delay. That is why the constructor makes it
            // at least 1.
            const float delayed = d[p];
            const float v = in + 0.6f * delayed;
            d[p] = v;
            in = delayed - 0.6f * v;
            if (++p == d.size()) p = 0;
        }
        std::array<float, 4> out;
        float sum = 0;
        for (size_t i = 0; i < 4; ++i) {
            out[i] = lines_[i][pos_[i]];
            sum += out[i];
        }
        // Householder mixing: orthogonal, so the network's energy only falls by the line gains.
        const float h = 0.5f * sum;
        for (size_t i = 0; i < 4; ++i) {
            // With outputs 1, 0, 0, 0, h is 0.5 and the lines get 0.5, -0.5, -0.5, -0.5 before the
            // gain: the same energy, now spread over all four.
            float v = (out[i] - h) * gain_[i];
            // A low-pass inside the loop, so high tones lose a little more on each pass and the
            // tail grows darker. A damp_ of 1 switches it off.
            lp_[i] += damp_ * (v - lp_[i]);
            lines_[i][pos_[i]] = lp_[i] + in;
            if (++pos_[i] == lines_[i].size()) pos_[i] = 0;
        }
        // Each side hears a different pair of lines, which makes the reverb wide even for a mono
        // input.
        left = 0.5f * (out[0] + out[2]);
        right = 0.5f * (out[1] + out[3]);
    }

private:
    std::array<std::vector<float>, 4> lines_;
    std::array<size_t, 4> pos_{};
    std::array<float, 4> gain_{};
    std::array<float, 4> lp_{};
    std::array<std::vector<float>, 2> diffusers_;
    std::array<size_t, 2> diffPos_{};
    float rt60_ = 1.f;
    float damp_ = 0.5f;
};
}  // namespace

float ReverbTailSeconds(const ReverbSettings& settings) {
    // A negative tail means automatic: the same formula as rt60_ in Fdn, so the two must be
    // changed together. Room size 0.5 gives 1.65 s.
    return settings.tail >= 0 ? settings.tail : std::min(0.3f + 2.7f * Clamp(settings.roomSize, 0.f, 1.f), 4.f);
}

void Reverb(Signal& s, const ReverbSettings& settings) {
    Fdn fdn(settings, s.sampleRate);
    // Read before the resize and the switch to stereo, which both change what the buffer's size
    // means.
    const int frames = s.frames();
    const size_t total = static_cast<size_t>(frames + Frames(ReverbTailSeconds(settings), s.sampleRate));
    // In place: whole music loops go through here, and every extra buffer costs page faults.
    s.samples.resize(total * 2, 0.f);
    if (s.channels == 1) {
        // Spread mono to stereo from the back, so nothing is overwritten before it is read.
        for (size_t i = static_cast<size_t>(frames); i-- > 0;) s.samples[2 * i] = s.samples[2 * i + 1] = s.samples[i];
        s.channels = 2;
    }
    for (size_t i = 0; i < total; ++i) {
        // Both inputs are saved before the frame is overwritten. The network is fed their average,
        // while the dry part keeps its stereo image.
        const float l = s.samples[2 * i], r = s.samples[2 * i + 1];
        float wl, wr;
        fdn.Process(0.5f * (l + r), wl, wr);
        s.samples[2 * i] = settings.dry * l + settings.wet * wl;
        s.samples[2 * i + 1] = settings.dry * r + settings.wet * wr;
    }
}

float Peak(const Signal& s) {
    float p = 0;
    for (float v : s.samples) p = std::max(p, std::abs(v));
    return p;
}

void Normalize(Signal& s, float peak) {
    const float p = Peak(s);
    // Silence is left alone, as there is no peak to divide by.
    if (p > 0) Gain(s, peak / p);
}

void SoftClip(Signal& s, float drive) {
    // Keeps the norm from dividing by zero. At so small a drive the curve is almost a straight
    // line, and inputs of ±1 come out at ±1 for any drive.
    drive = std::max(drive, 1e-3f);
    const float norm = 1.f / std::tanh(drive);
    for (float& v : s.samples) v = Clamp(std::tanh(drive * v) * norm, -1.f, 1.f);
}

float NoteFrequency(float midi) { return 440.f * std::exp2((midi - 69.f) / 12.f); }

namespace {
// Semitone of a note letter with its accidentals, or -100; advances `i` past them.
int ParseRoot(std::string_view s, size_t& i) {
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    // The error value is far below zero because real results can be negative: "Cb" gives -1.
    if (i >= s.size()) return -100;
    const char letter = static_cast<char>(s[i] >= 'a' && s[i] <= 'g' ? s[i] - 'a' + 'A' : s[i]);
    if (letter < 'A' || letter > 'G') return -100;
    // The first letter is always the note, so in "bb" the first b is B and the second a flat,
    // which gives 10.
    int semitone = kSemitones[letter - 'A'];
    ++i;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) semitone += s[i++] == '#' ? 1 : -1;
    return semitone;
}
}  // namespace

int NoteNumber(std::string_view name) {
    size_t i = 0;
    const int semitone = ParseRoot(name, i);
    // A name without an octave, such as "C#", is refused.
    if (semitone == -100 || i >= name.size()) return -1;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
        // Stopping here also keeps a long row of digits from overflowing the int.
        if (octave > 10) return -1;
    }
    if (negative) octave = -octave;
    // Octave -1 starts at MIDI 0, so "C4" is 5 * 12 = 60. Accidentals may cross the octave: "Cb4"
    // is 59.
    const int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

std::vector<int> ChordNotes(std::string_view symbol, int octave) {
    size_t i = 0;
    const int semitone = ParseRoot(symbol, i);
    if (semitone == -100) return {};
    // A constant table with nothing to destroy: the synthesis threads may still read it while
    // the process exits.
    struct Quality {
        std::string_view name;
        int count;
        int intervals[4];
    };
    static constexpr Quality kQualities[] = {
        {"", 3, {0, 4, 7}},       {"m", 3, {0, 3, 7}},    {"7", 4, {0, 4, 7, 10}}, {"maj7", 4, {0, 4, 7, 11}},
        {"m7", 4, {0, 3, 7, 10}}, {"sus2", 3, {0, 2, 7}}, {"sus4", 3, {0, 5, 7}},  {"dim", 3, {0, 3, 6}},
        {"aug", 3, {0, 4, 8}},    {"6", 4, {0, 4, 7, 9}}, {"m6", 4, {0, 3, 7, 9}}, {"add9", 4, {0, 4, 7, 14}},
    };
    // Everything after the root must match a quality exactly; an empty rest is a major chord. "Am"
    // in octave 3 gives 57, 60 and 64. The notes are not checked against 0 to 127 here.
    const std::string_view quality = symbol.substr(i);
    for (const auto& q : kQualities) {
        if (q.name != quality) continue;
        std::vector<int> notes;
        for (int k = 0; k < q.count; ++k) notes.push_back((octave + 1) * 12 + semitone + q.intervals[k]);
        return notes;
    }
    return {};
}

std::vector<Signal> RenderAll(const std::vector<std::function<Signal()>>& jobs, int threads) {
    // Sized before any thread starts, so each job writes its own element without a lock and
    // results keep the order of the jobs.
    std::vector<Signal> out(jobs.size());
    // hardware_concurrency may return 0 when the count is unknown.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<int>(threads, static_cast<int>(jobs.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to exactly one thread, and a thread that finishes early
        // simply takes the next one. Jobs run in no fixed order, so they must not depend on each
        // other.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            if (jobs[i]) out[i] = jobs[i]();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    // The calling thread works too, which is why the pool starts counting at 1. With no jobs it
    // returns at once.
    work();
    for (auto& t : pool) t.join();
    return out;
}

std::shared_ptr<const AudioClip> ToClip(std::string name, const Signal& s) {
    std::vector<int16_t> pcm(s.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // NaN fails both comparisons of the clamp and becomes 0.
        const float x = s.samples[i];
        const float v = x >= -1.f ? (x <= 1.f ? x : 1.f) : (x < -1.f ? -1.f : 0.f);
        // The cast drops the fraction, so adding half a step away from zero rounds to nearest.
        // Scaling by 32767 keeps both signs symmetric: 1 and -1 become 32767 and -32767.
        pcm[i] = static_cast<int16_t>(v * 32767.f + (v >= 0.f ? 0.5f : -0.5f));
    }
    return AudioClip::FromInt16(std::move(name), std::move(pcm), s.channels, s.sampleRate);
}

}  // namespace Synth
