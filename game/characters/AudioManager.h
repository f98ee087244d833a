#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/SoundName.h"
#include "platform/core/MonoSingleton.h"

class AudioClip;
class AudioSource;
class Transform;

// Owns every sound of the game scene: one source per SoundName, each holding the clip of the
// same name, made at creation on child objects named after their clips. Everything else plays
// sounds by name through it. It also keeps the player's two switches, music on/off and effects
// on/off, in the device key-value store, and changes between the menu music and the level music.
//
// "Music" is the two tunes BG_Music and InGame, which loop; "effects" are all other sources,
// UI_Button included. A switch that is off sets its sources' volume to 0: they still play,
// silently, so turning it back on is heard at once.
//
// A switch is on exactly when its stored value is 1 (written 1 or 1.0). Any other number a
// settings file may hold (2, -1, 0.5) reads as off and is stored back as 0, so the marker, the
// volume and the next toggle agree. A missing key reads as off, except on a fresh install
// (neither key present), where both are stored as 1; a value that is no number at all is
// dropped when the file is read and counts as missing.
class AudioManager : public MonoSingleton<AudioManager> {
    RINGFALL_COMPONENT(AudioManager)
public:
    using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

    // Scene data: every clip, searched by name at creation.
    ClipList audioClips;
    // Set instead of audioClips while the clips are still being made, so the scene need not
    // wait for them: asked once a frame from the first Update on, it gives null until they are
    // there, and they are then attached (see AttachClips). With waitForClipsAtSecondFrameEnd it
    // is asked once only, at the end of the manager's second frame, and must give them then (it
    // may wait): runs that must repeat get them at a fixed frame, and the first frame is drawn
    // and shown without waiting for the synthesis.
    std::function<const ClipList*()> pendingClips;
    bool waitForClipsAtSecondFrameEnd = false;
    // One source per name, made at creation.
    std::map<SoundName, Ref<AudioSource>> soundDictionary;
    // Markers shown while the music or the effects are off (either may be unset).
    Ref<Transform> MusicMute;
    Ref<Transform> SoundMute;
    int IsMusicOn = 1;  // 1 = on, 0 = off
    int IsSoundOn = 1;
    std::string musicKey = "soundBgSource";
    std::string soundKey = "sfxSound";

    // IsStop false: starts the sound unless it is already playing (a playing sound is never
    // restarted, so calling this every physics step plays it back to back). IsStop true: stops
    // it. A name without a clip plays nothing (its warning was written at creation).
    void PlaySound(SoundName soundName, bool IsStop);
    // The menu music: BG_Music on (unless it plays), InGame stopped. Run at creation.
    void Menu();
    // The level music: InGame on (unless it plays), BG_Music stopped.
    void InGame();
    // An enemy is hit: Hit2, then TakeDamage2 (60 %) or TakeDamage (40 %).
    void TakeDamage();
    // A death cry: keukhichet or keukhichet1, half and half.
    void Die();
    // A lightning strike: one of ChainLightning1..3, a third each.
    void Thunder();
    // A UI button's click: first the interstitial request (see SetInterstitialRequest), then
    // UI_Button from its start, even while an earlier click still sounds. `askForInterstitial`
    // false plays the click alone, for a click that comes just before a rewarded ad, whose
    // request an interstitial shown first would spoil.
    void UiButtonSound(bool askForInterstitial = true);
    // Toggle the music switch / the effects switch, store it and apply it.
    void MusicOff();
    void SoundOff();
    // Stops every source, and the music asked for before the clips came stays off.
    void StopAll();
    // Gives every source the clip of its name (warning for a name without one) and starts the
    // music last asked for by Menu or InGame. Other sounds asked for before were not heard.
    void AttachClips(ClipList clips);
    // False while the clips are still awaited.
    bool hasClips() const { return !pendingClips; }
    // Makes the source of `name` on a new child object, looping or not, not playing.
    void CreateSound(SoundName name, bool isLoop);
    // Reads both switches from the store and applies them: volumes and markers.
    void Load();

    // The source of `name`; null when there is none.
    AudioSource* Source(SoundName name) const;

    // The scene's manager, or null when the scene has none (look and test scenes). Unlike
    // Instance it never searches the scene, so the game's many sound calls (a hit, a step every
    // physics step) cost nothing where no sounds are made.
    static AudioManager* Live() { return live_.get(); }

    // What the player hears, as the trace shows it: the tune that plays while the music is on
    // (null otherwise), and the names started since the last call while their switch was on
    // (music included, a name once per start, at most kTracedStarts of them). Each call
    // starts a new list.
    nlohmann::ordered_json TraceAudio();
    static constexpr size_t kTracedStarts = 64;

    // What every UI button sound asks of the ad layer first: an interstitial, which the ad
    // pacing may or may not show. The ad layer installs it once for the whole run (it outlives
    // the game scene, which is made anew for every level); until then the click only plays.
    // An empty function uninstalls it.
    static void SetInterstitialRequest(std::function<void()> request);

    // While one lives, UI button sounds ask for no interstitial, as if each were called with
    // false: for a press whose handler goes on to a rewarded ad through code that clicks on
    // its own (the bag's auto-merge before a daily offer's reward, say). Scopes nest.
    class NoInterstitial {
    public:
        NoInterstitial() { ++depth_; }
        ~NoInterstitial() { --depth_; }
        NoInterstitial(const NoInterstitial&) = delete;
        NoInterstitial& operator=(const NoInterstitial&) = delete;

    private:
        friend class AudioManager;
        static inline int depth_ = 0;
    };

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Replaces the singleton base's step: the instance is found by the search on first use.
    void Awake() override;

private:
    // The first clip in audioClips named exactly as `name`; null, with a warning, when none is.
    std::shared_ptr<const AudioClip> GetAudioClip(SoundName name) const;
    void ApplyMusic();
    void ApplySound();
    Routine AttachAtFrameEnd();
    // Notes a start for the trace when its switch lets it be heard.
    void Started(SoundName name);

    // The tune of the last Menu or InGame call, started when the clips come (none after StopAll).
    std::optional<SoundName> askedMusic_;
    std::vector<SoundName> started_;

    static inline Ref<AudioManager> live_;

    static inline std::function<void()> interstitialRequest_;
};
