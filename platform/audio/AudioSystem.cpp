#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
bool g_headless = true;
bool g_loopback = false;

// OpenAL Soft names the device of its null backend so.
constexpr const char* kNullDeviceName = "No Output";

float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::min(std::max(v, lo), hi); }
}  // namespace

struct AudioSystem::Impl {
    struct Voice {
        VoiceId id = 0;
        uint64_t owner = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 1.f, scale = 1.f, pitch = 1.f;
        bool paused = false;
        double time = 0;       // position in the clip, seconds
        double lastClock = 0;  // clock at which `time` was last brought up to date
        int slot = -1;         // output source, -1 when silent
    };
    struct Slot {
        ALuint source = 0;
        VoiceId voice = 0;  // 0 when free
    };
    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    Output output = Output::Silent;
    std::string deviceName;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatFormats = false;

    std::vector<Voice> voices;  // in start order, so the front is the oldest
    std::vector<Slot> slots;
    std::unordered_map<uint64_t, Upload> uploads;
    int uploadCount = 0;
    int uploadsSinceSweep = 0;
    bool sourceLimitWarned = false;
    bool uploadFailureWarned = false;
    VoiceId nextId = 1;
    float listenerVolume = 1.f;
    bool listenerPaused = false;
    bool headlessRun = true;
    bool loopbackRun = false;
    bool lost = false;           // the device went away (the output is Silent until one returns)
    bool simulatedLoss = false;  // SimulateDeviceLoss: the next check finds the device gone
    double nextDeviceCheck = 0;

    bool hasAl() const { return context != nullptr; }
    static double Now() { return Time::realtimeSinceStartup(); }

    void Open(bool headless, bool loopback) {
        headlessRun = headless;
        loopbackRun = loopback;
        Connect(headless, loopback);
        switch (output) {
            case Output::Null:
                Log::Info(headless ? "Audio: null output (headless)" : "Audio: null output");
                break;
            case Output::Device:
                Log::Info("Audio: playing on '" + deviceName + "'");
                break;
            case Output::Loopback:
                Log::Info("Audio: in-memory output");
                break;
            case Output::Silent:
                Log::Warning("Audio: no sound device could be opened; sounds are silent");
                break;
        }
    }

    // Opens the output and its context; Silent when neither a device nor the loopback opens.
    void Connect(bool headless, bool loopback) {
        if (loopback) {
            OpenLoopback();
            if (device) output = Output::Loopback;
        } else {
            OpenOutput(headless);
        }
        if (device) {
            // A loopback device needs its render format at context creation.
            const ALCint loopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                             ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT,
                                             ALC_SHORT_SOFT,
                                             ALC_FREQUENCY,
                                             kLoopbackRate,
                                             0};
            const bool isLoopback = output == Output::Silent || output == Output::Loopback;
            context = alcCreateContext(device, isLoopback ? loopbackFormat : nullptr);
            if (!context || !alcMakeContextCurrent(context)) {
                if (context) alcDestroyContext(context);
                context = nullptr;
                alcCloseDevice(device);
                device = nullptr;
                output = Output::Silent;
            }
        }
        if (hasAl()) {
            floatFormats = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
            alListenerf(AL_GAIN, listenerVolume);
            alGetError();
        }
    }

    // ---- losing the device and finding one again

    // Whether the output still reaches a device (unplugged headphones, a stopped sound server).
    bool Connected() {
        if (simulatedLoss) return false;
        if (!device || !alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return true;
        ALCint connected = 1;
        alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
        return connected != 0;
    }

    // Once a frame: a device that went away leaves the sounds timed on, unheard, and every few
    // seconds a device is looked for again (also when there was none at start); the sounds
    // then go on where they are. One log line each way. Headless runs keep their null output.
    void WatchDevice(double now) {
        if (output == Output::Null || now < nextDeviceCheck) return;
        if (output == Output::Device || output == Output::Loopback) {
            nextDeviceCheck = now + kDeviceCheckInterval;
            if (Connected()) return;
            simulatedLoss = false;
            nextDeviceCheck = now + kDeviceRetryInterval;
            Disconnect();
            lost = true;
            output = Output::Silent;
            Log::Warning("Audio: the sound device was lost; sounds go on silently");
            return;
        }
        nextDeviceCheck = now + kDeviceRetryInterval;
        Reconnect();
    }

    void Reconnect() {
        if (!loopbackRun) {
            // Only a real device counts: the silent stand-in stays until one opens.
            ALCdevice* probe = alcOpenDevice(nullptr);
            if (!probe) return;
            alcCloseDevice(probe);
        }
        Disconnect();
        // Gone again between the probe and the opening: Connect leaves the silent stand-in.
        Connect(headlessRun, loopbackRun);
        if (output != Output::Device && output != Output::Loopback) return;
        const std::string where = output == Output::Device ? "'" + deviceName + "'" : "the in-memory output";
        Log::Info((lost ? "Audio: sound is back on " : "Audio: playing on ") + where);
        lost = false;
        for (auto& v : voices) Bind(v);
    }

    // Lets go of the output; the voices keep their places and get sources again later.
    void Disconnect() {
        for (auto& v : voices) v.slot = -1;
        Close();
    }

    static constexpr double kDeviceCheckInterval = 1.0;  // real seconds between connection checks
    static constexpr double kDeviceRetryInterval = 3.0;  // real seconds between looks for a device

    static constexpr int kLoopbackRate = 44100;

    void OpenOutput(bool headless) {
        if (headless) setenv("ALSOFT_DRIVERS", "null", 1);
        // Our one line says what the output is; OpenAL Soft's own errors stay quiet unless asked for.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        device = alcOpenDevice(nullptr);
        if (device) {
            // OpenAL Soft answers ALC_DEVICE_SPECIFIER with its own name; the output's name comes
            // with the enumerate-all extension.
            const ALCchar* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")
                                      ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                                      : alcGetString(device, ALC_DEVICE_SPECIFIER);
            deviceName = name ? name : "";
            output = deviceName == kNullDeviceName ? Output::Null : Output::Device;
        } else {
            OpenLoopback();
        }
    }

    // A device that is never rendered: every call works and nothing is heard.
    void OpenLoopback() {
        output = Output::Silent;
        deviceName.clear();
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!openLoopback) return;
        device = openLoopback(nullptr);
    }

    void Close() {
        if (hasAl()) {
            for (auto& s : slots) {
                alSourceStop(s.source);
                alSourcei(s.source, AL_BUFFER, 0);
                alDeleteSources(1, &s.source);
            }
            for (auto& [id, u] : uploads) alDeleteBuffers(1, &u.buffer);
            alGetError();
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        slots.clear();
        uploads.clear();
        context = nullptr;
        if (device) alcCloseDevice(device);
        device = nullptr;
    }

    Voice* Find(VoiceId id) {
        if (id == 0) return nullptr;
        for (auto& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }

    bool Sounding(const Voice& v) const { return !v.paused && !listenerPaused; }

    // Brings the voice's position up to `now`. Returns false when a one-time voice has ended.
    bool Advance(Voice& v, double now) {
        if (Sounding(v)) v.time += (now - v.lastClock) * v.pitch;
        v.lastClock = now;
        const double length = v.clip->lengthAsDouble();
        if (v.time < length) return true;
        if (!v.loop) return false;
        v.time = std::fmod(v.time, length);
        return true;
    }

    // ---- output sources

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = uploads.find(clip->id()); it != uploads.end()) return it->second.buffer;
        if (++uploadsSinceSweep >= 64) SweepUploads();
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return WarnUpload(clip, 0);
        const bool stereo = clip->channels() == 2;
        if (clip->format() == AudioClip::Format::Int16) {
            auto d = clip->int16Data();
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.data(),
                         static_cast<ALsizei>(d.size_bytes()), clip->frequency());
        } else if (floatFormats) {
            auto d = clip->floatData();
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, d.data(),
                         static_cast<ALsizei>(d.size_bytes()), clip->frequency());
        } else {
            auto d = clip->floatData();
            std::vector<int16_t> pcm(d.size());
            for (size_t i = 0; i < d.size(); ++i)
                pcm[i] = static_cast<int16_t>(std::lrint(Clamp(d[i], -1.f, 1.f) * 32767.f));
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
        }
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return WarnUpload(clip, 0);
        }
        uploads[clip->id()] = {clip, buffer};
        ++uploadCount;
        return buffer;
    }

    ALuint WarnUpload(const std::shared_ptr<const AudioClip>& clip, ALuint result) {
        if (!uploadFailureWarned)
            Log::Warning("Audio: the clip '" + clip->name() + "' could not be uploaded; it is silent");
        uploadFailureWarned = true;
        return result;
    }

    // Buffers of clips nobody holds any more. No voice plays them (voices hold their clip), and
    // sources let go of their buffer when their voice ends, so they can be deleted.
    void SweepUploads() {
        uploadsSinceSweep = 0;
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->second.clip.expired()) {
                if (hasAl()) alDeleteBuffers(1, &it->second.buffer);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
        if (hasAl()) alGetError();
    }

    int FreeSlot() {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].voice == 0) return static_cast<int>(i);
        if (static_cast<int>(slots.size()) < kMaxOutputSources) {
            ALuint source = 0;
            alGetError();
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                // Sounds are not placed in space: every source sits on the listener.
                alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
                alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
                slots.push_back({source, 0});
                return static_cast<int>(slots.size()) - 1;
            }
        }
        // Take the oldest voice that will end by itself; looping music keeps its source.
        for (auto& v : voices) {
            if (v.slot >= 0 && !v.loop) {
                const int slot = v.slot;
                Unbind(v);
                return slot;
            }
        }
        if (!sourceLimitWarned) Log::Warning("Audio: every output source is taken by a looping sound");
        sourceLimitWarned = true;
        return -1;
    }

    void Bind(Voice& v) {
        if (!hasAl()) return;
        const ALuint buffer = BufferFor(v.clip);
        if (buffer == 0) return;
        const int slot = FreeSlot();
        if (slot < 0) return;
        v.slot = slot;
        slots[slot].voice = v.id;
        const ALuint s = slots[slot].source;
        // Rewound, not just stopped: a source taken over from an earlier voice is left stopped,
        // and SyncPlayState starts only a source that is new (initial) or paused.
        alSourceRewind(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_GAIN, Clamp(v.gain * v.scale, 0.f, 1.f));
        alSourcef(s, AL_PITCH, v.pitch);
        alSourcef(s, AL_SEC_OFFSET, static_cast<float>(v.time));
        SyncPlayState(v);
        alGetError();
    }

    void Unbind(Voice& v) {
        if (v.slot < 0) return;
        const ALuint s = slots[v.slot].source;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alGetError();
        slots[v.slot].voice = 0;
        v.slot = -1;
    }

    // The output source plays exactly while the voice sounds. A source that has run out on the
    // device's clock before ours is left stopped, never restarted from its beginning.
    void SyncPlayState(const Voice& v) {
        if (v.slot < 0) return;
        const ALuint s = slots[v.slot].source;
        ALint state = AL_INITIAL;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (Sounding(v)) {
            if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(s);
        } else if (state == AL_PLAYING) {
            alSourcePause(s);
        }
    }

    void ApplyGain(const Voice& v) {
        if (v.slot >= 0) alSourcef(slots[v.slot].source, AL_GAIN, Clamp(v.gain * v.scale, 0.f, 1.f));
    }

    void Remove(size_t index) {
        Unbind(voices[index]);
        voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(index));
    }
};

void AudioSystem::Configure(bool headless) { g_headless = headless; }
void AudioSystem::ConfigureLoopback(bool loopback) { g_loopback = loopback; }
bool AudioSystem::configuredHeadless() { return g_headless; }

AudioSystem::AudioSystem() : impl_(std::make_unique<Impl>()) { impl_->Open(g_headless, g_loopback); }

AudioSystem::~AudioSystem() { impl_->Close(); }

AudioSystem::Output AudioSystem::output() const { return impl_->output; }
const std::string& AudioSystem::deviceName() const { return impl_->deviceName; }

void AudioSystem::Input() {
    const double now = Impl::Now();
    auto& voices = impl_->voices;
    for (size_t i = 0; i < voices.size();) {
        if (impl_->Advance(voices[i], now))
            ++i;
        else
            impl_->Remove(i);
    }
    impl_->WatchDevice(now);
}

void AudioSystem::SimulateDeviceLoss() {
    impl_->simulatedLoss = true;
    impl_->nextDeviceCheck = 0;
}

void AudioSystem::SceneUnloaded() { impl_->SweepUploads(); }

AudioSystem::VoiceId AudioSystem::StartVoice(const VoiceParams& params) {
    if (!params.clip || params.clip->samples() == 0) return 0;
    Impl::Voice v;
    v.id = impl_->nextId++;
    v.owner = params.owner;
    v.clip = params.clip;
    v.loop = params.loop;
    v.gain = Clamp(params.gain, 0.f, 1.f);
    v.scale = Clamp(params.scale, 0.f, 1.f);
    v.pitch = Clamp(params.pitch, 0.f, 3.f);
    v.paused = params.paused;
    v.lastClock = Impl::Now();
    impl_->voices.push_back(std::move(v));
    impl_->Bind(impl_->voices.back());
    return impl_->voices.back().id;
}

void AudioSystem::StopVoice(VoiceId id) {
    auto& voices = impl_->voices;
    for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].id == id) {
            impl_->Remove(i);
            return;
        }
    }
}

void AudioSystem::StopOwner(uint64_t owner) {
    auto& voices = impl_->voices;
    for (size_t i = voices.size(); i-- > 0;)
        if (voices[i].owner == owner) impl_->Remove(i);
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const {
    const auto* v = impl_->Find(id);
    return v && !v->paused;
}

bool AudioSystem::IsOwnerPlaying(uint64_t owner) const {
    for (const auto& v : impl_->voices)
        if (v.owner == owner && !v.paused) return true;
    return false;
}

double AudioSystem::VoiceTime(VoiceId id) const {
    const auto* v = impl_->Find(id);
    return v ? v->time : 0.0;
}

void AudioSystem::SetVoiceTime(VoiceId id, double seconds) {
    auto* v = impl_->Find(id);
    if (!v) return;
    const double length = v->clip->lengthAsDouble();
    v->time = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
    v->lastClock = Impl::Now();
    // The end of a one-time clip is reached at the next update, like playing up to it.
    if (v->slot >= 0 && v->time < length)
        alSourcef(impl_->slots[v->slot].source, AL_SEC_OFFSET, static_cast<float>(v->time));
}

bool AudioSystem::RestartVoice(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    auto* v = impl_->Find(id);
    if (!v || !clip || clip->samples() == 0) return false;
    impl_->Unbind(*v);
    v->clip = clip;
    v->loop = loop;
    v->time = 0;
    v->paused = false;
    v->lastClock = Impl::Now();
    impl_->Bind(*v);
    return true;
}

void AudioSystem::SetVoiceLoop(VoiceId id, bool loop) {
    auto* v = impl_->Find(id);
    if (!v) return;
    v->loop = loop;
    if (v->slot >= 0) alSourcei(impl_->slots[v->slot].source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSystem::SetOwnerGain(uint64_t owner, float gain) {
    gain = Clamp(gain, 0.f, 1.f);
    for (auto& v : impl_->voices) {
        if (v.owner != owner) continue;
        v.gain = gain;
        impl_->ApplyGain(v);
    }
}

void AudioSystem::SetOwnerPitch(uint64_t owner, float pitch) {
    pitch = Clamp(pitch, 0.f, 3.f);
    const double now = Impl::Now();
    for (auto& v : impl_->voices) {
        if (v.owner != owner) continue;
        // The time played so far counts at the old rate. The end is left to the next update.
        if (impl_->Sounding(v)) v.time += (now - v.lastClock) * v.pitch;
        v.lastClock = now;
        v.pitch = pitch;
        if (v.slot >= 0) alSourcef(impl_->slots[v.slot].source, AL_PITCH, pitch);
    }
}

void AudioSystem::SetOwnerPaused(uint64_t owner, bool paused) {
    const double now = Impl::Now();
    for (auto& v : impl_->voices) {
        if (v.owner != owner || v.paused == paused) continue;
        if (impl_->Sounding(v)) v.time += (now - v.lastClock) * v.pitch;
        v.lastClock = now;
        v.paused = paused;
        impl_->SyncPlayState(v);
    }
}

float AudioSystem::listenerVolume() const { return impl_->listenerVolume; }

void AudioSystem::SetListenerVolume(float volume) {
    impl_->listenerVolume = Clamp(volume, 0.f, 1.f);
    if (impl_->hasAl()) alListenerf(AL_GAIN, impl_->listenerVolume);
}

bool AudioSystem::listenerPaused() const { return impl_->listenerPaused; }

void AudioSystem::SetListenerPaused(bool paused) {
    if (impl_->listenerPaused == paused) return;
    const double now = Impl::Now();
    for (auto& v : impl_->voices) {
        if (impl_->Sounding(v)) v.time += (now - v.lastClock) * v.pitch;
        v.lastClock = now;
    }
    impl_->listenerPaused = paused;
    for (auto& v : impl_->voices) impl_->SyncPlayState(v);
}

std::vector<int16_t> AudioSystem::Render(int frames) {
    if (impl_->output != Output::Loopback || !impl_->hasAl() || frames <= 0) return {};
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(impl_->device, "alcRenderSamplesSOFT"));
    if (!render) return {};
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    render(impl_->device, out.data(), frames);
    return out;
}

int AudioSystem::activeVoiceCount() const { return static_cast<int>(impl_->voices.size()); }
int AudioSystem::outputSourceCount() const { return static_cast<int>(impl_->slots.size()); }
int AudioSystem::bufferUploadCount() const { return impl_->uploadCount; }
