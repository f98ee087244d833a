#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"

class AudioClip;
class AudioSystem;

// Plays clips on its object: a main clip started with Play() (looping or not) and any number of
// overlapping one-shots. Sounds are not placed in space. Timing follows AudioSystem: a
// one-time clip plays for its length divided by the pitch, on real (or simulated) time, and
// ignores the game's time scale.
//
// Guarantees:
// - Only an active and enabled source plays: Play and PlayOneShot on a disabled source or an
//   inactive object do nothing.
// - Disabling the source, deactivating its object or destroying it stops every sound it plays.
// - With playOnAwake set (the default), the clip starts each time the source becomes active
//   and enabled, from its start.
// - Copies (Instantiate) take the settings and start silent.
class AudioSource : public Behaviour {
    RINGFALL_COMPONENT(AudioSource)
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play(); a playing clip goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    // Applies to the playing main clip at once.
    void SetLoop(bool loop);
    // 0..1 (clamped); applies at once to everything the source plays.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback rate 0..3 (clamped), 1 = as recorded; 2 plays an octave up in half the time.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // A muted source plays on silently (its timing is unchanged).
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from its start, restarting it if it plays. One-shots go on (and sound again
    // if the source was paused).
    void Play();
    // Plays `clip` once over whatever else plays, at volume × volumeScale (0..1). It sounds even
    // while the source is paused (it is a new sound); a later Pause holds it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    // Stops the clip and every one-shot.
    void Stop();
    // Holds everything the source plays where it is; UnPause resumes from there.
    void Pause();
    void UnPause();
    // True while the main clip or a one-shot plays and the source is not paused.
    bool isPlaying() const;
    // Position of the main clip in seconds (0 when it does not play). Setting it seeks.
    float time() const;
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* System() const;
    float Gain() const { return mute_ ? 0.f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    uint64_t mainVoice_ = 0;  // AudioSystem voice of the main clip, 0 when none
};
