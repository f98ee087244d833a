#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

class AudioClip;

// The engine's audio output: owns the OpenAL device and context, uploads every clip once,
// keeps a pool of output sources and tracks every sounding voice. Made per engine with
// Engine::Get().GetOrCreateSystem<AudioSystem>(); the app makes it at start-up.
//
// Voices are timed by the engine, not by the device: each one advances on
// Time::realtimeSinceStartup() (the live clock, or the simulated clock of headless runs) at its
// pitch, so a voice reports playing for exactly the clip's length (divided by its pitch) whether
// the output is a sound card, the null output or nothing at all, and headless runs repeat
// exactly. Time scale does not slow sounds. The clock is read once per frame, at the input phase.
//
// Outputs: headless runs use OpenAL Soft's null output (no sound card needed); windowed runs
// open the default device and fall back to a silent device when none opens. Creating the
// system writes one log line that says which. A device that goes away while playing (headphones
// pulled out) leaves the sounds timed on, unheard; a device is looked for every few seconds
// while there is none, and the sounds go on on it from where they are. One log line each way.
class AudioSystem final : public EngineSystem {
public:
    // Chooses the output for systems made from now on. Headless (the default, so tests and tools
    // never open a sound card) selects the null output; the game's windowed run passes false.
    // OpenAL Soft reads its driver list once per process, so the first system made decides.
    static void Configure(bool headless);
    static bool configuredHeadless();
    // For tests that listen to the mix: systems made from now on play into an in-memory output
    // (Output::Loopback) that Render reads, whatever Configure chose. Off by default.
    static void ConfigureLoopback(bool loopback);

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void Input() override;
    void SceneUnloaded() override;

    enum class Output {
        Device,    // a sound card
        Null,      // OpenAL Soft's null output (headless)
        Silent,    // no device opened: an unrendered loopback device, or no OpenAL at all
        Loopback,  // in memory, mixed only when Render is called (ConfigureLoopback)
    };
    Output output() const;
    const std::string& deviceName() const;

    // Voices: what an AudioSource plays through. `owner` groups the voices of one source.
    using VoiceId = uint64_t;
    struct VoiceParams {
        std::shared_ptr<const AudioClip> clip;
        uint64_t owner = 0;
        bool loop = false;
        float gain = 1.f;   // 0..1, the source's volume (0 while muted)
        float scale = 1.f;  // 0..1, this voice's own factor (a one-shot's volume scale)
        float pitch = 1.f;  // playback rate, 0..3 (1 = as recorded)
        bool paused = false;
    };
    // Starts a voice at the clip's start; 0 when there is no clip or it is empty.
    VoiceId StartVoice(const VoiceParams& params);
    void StopVoice(VoiceId id);
    void StopOwner(uint64_t owner);
    bool IsVoicePlaying(VoiceId id) const;
    bool IsOwnerPlaying(uint64_t owner) const;
    // Position in the clip in seconds (0 for a voice that is not playing).
    double VoiceTime(VoiceId id) const;
    void SetVoiceTime(VoiceId id, double seconds);
    // Restarts a playing voice from the clip's start with a (possibly different) clip and loop.
    bool RestartVoice(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop);
    void SetVoiceLoop(VoiceId id, bool loop);
    // Applies to every voice of the owner; the gain is multiplied by each voice's own scale.
    void SetOwnerGain(uint64_t owner, float gain);
    void SetOwnerPitch(uint64_t owner, float pitch);
    void SetOwnerPaused(uint64_t owner, bool paused);

    // The listener: a master volume (0..1) over every voice, and a pause of all output (voices
    // keep their place and do not advance while paused).
    float listenerVolume() const;
    void SetListenerVolume(float volume);
    bool listenerPaused() const;
    void SetListenerPaused(bool paused);

    // With the loopback output: mixes the next `frames` frames of what sounds now, as 16-bit
    // stereo at 44100 Hz, interleaved. Empty for any other output. The engine's clock is not
    // touched: a test advances it by frames and renders as much as it wants heard.
    std::vector<int16_t> Render(int frames);
    // For tests: the next frame finds the output gone, as when headphones are pulled out. A
    // device (with ConfigureLoopback, a new in-memory output) is looked for again some seconds
    // of real time later.
    void SimulateDeviceLoss();

    // Diagnostics for tests and the trace.
    int activeVoiceCount() const;
    int outputSourceCount() const;  // OpenAL sources made so far (the pool's size)
    int bufferUploadCount() const;  // clips uploaded so far; each clip is uploaded once

    // Output sources kept at most; a voice started beyond it takes the source of the oldest
    // non-looping voice, or stays silent (still timed) when every voice loops.
    static constexpr int kMaxOutputSources = 64;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
