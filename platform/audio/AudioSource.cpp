/*
 * Controls the AudioSystem voices that belong to one source. The main clip is tracked by
 * mainVoice_, while one-shots are reachable only through their owner, this source's instance id;
 * volume, pitch, pausing and stopping therefore go out per owner, loop and position per voice.
 * Starting a sound creates the system if needed, whereas the setters just store their value when
 * there is none and later voices start with it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace {
// NaN needs its own test: it would pass through std::max and std::min in this order unchanged.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::min(std::max(v, lo), hi); }
}  // namespace

AudioSource::AudioSource() { frameCallbacks_ = false; }

// paused_ and mainVoice_ are left at their defaults, so the copy never steers a voice of the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::System() const {
    return Engine::Exists() ? Engine::Get().FindSystem<AudioSystem>() : nullptr;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* s = System()) s->SetVoiceLoop(mainVoice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp(volume, 0.f, 1.f);
    // Sends Gain() rather than volume_, so changing the volume of a muted source keeps it silent
    // and the new value is heard on unmuting.
    if (AudioSystem* s = System()) s->SetOwnerGain(GetInstanceID(), Gain());
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamp(pitch, 0.f, 3.f);
    if (AudioSystem* s = System()) s->SetOwnerPitch(GetInstanceID(), pitch_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* s = System()) s->SetOwnerGain(GetInstanceID(), Gain());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || IsDestroying()) return;
    AudioSystem& s = Engine::Get().GetOrCreateSystem<AudioSystem>();
    // Play resumes the whole source: one-shots held by Pause sound again too.
    if (paused_) UnPause();
    if (s.RestartVoice(mainVoice_, clip_, loop_)) return;
    // The old voice must be stopped before its id is overwritten, as the source could no longer
    // address it on its own afterwards.
    s.StopVoice(mainVoice_);
    mainVoice_ =
        s.StartVoice({.clip = clip_, .owner = GetInstanceID(), .loop = loop_, .gain = Gain(), .pitch = pitch_});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled() || IsDestroying()) return;
    AudioSystem& s = Engine::Get().GetOrCreateSystem<AudioSystem>();
    // The voice id is not kept, so SetLoop and SetTime cannot affect a one-shot.
    s.StartVoice(
        {.clip = std::move(clip), .owner = GetInstanceID(), .gain = Gain(), .scale = volumeScale, .pitch = pitch_});
}

void AudioSource::Stop() {
    paused_ = false;
    mainVoice_ = 0;
    if (AudioSystem* s = System()) s->StopOwner(GetInstanceID());
}

void AudioSource::Pause() {
    // Remembered even when nothing is playing, so that the next Play knows to lift the pause
    // first.
    paused_ = true;
    if (AudioSystem* s = System()) s->SetOwnerPaused(GetInstanceID(), true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioSystem* s = System()) s->SetOwnerPaused(GetInstanceID(), false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = System();
    return s && s->IsOwnerPlaying(GetInstanceID());
}

float AudioSource::time() const {
    AudioSystem* s = System();
    return s ? static_cast<float>(s->VoiceTime(mainVoice_)) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* s = System()) s->SetVoiceTime(mainVoice_, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// Stopping rather than pausing also clears paused_ and mainVoice_, so a source enabled again
// begins afresh.
void AudioSource::OnDisable() { Stop(); }
