/*
 * Plays the game's sounds by name through one audio source each, and applies the stored music and
 * effects switches as volumes. Awake builds the sources and asks for the menu music, then Start
 * reads the switches, so volumes are set only once the sources exist. Clips are either there at
 * Awake or come later through pendingClips, polled by Update or fetched once by a coroutine; both
 * ways end in AttachClips. Until then play requests do nothing, but the last tune asked for is
 * remembered in askedMusic_ and started on arrival.
 */
#include "game/characters/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/trace/Trace.h"

namespace {

// On exactly at 1, whichever number type the settings file used for it.
int ReadSwitch(const std::string& key) {
    return KeyValueStore::GetInt(key, 0) == 1 || KeyValueStore::GetFloat(key, 0.f) == 1.f ? 1 : 0;
}

// Every write of the store is a synced file write, and the switches are stored again at every
// scene load: only a change is written.
void StoreSwitch(const std::string& key, int value) {
    // The fallback of -1 differs from both 0 and 1, so a missing key is always written.
    if (KeyValueStore::GetInt(key, -1) != value) KeyValueStore::SetInt(key, value);
}

void ShowMarker(const Ref<Transform>& marker, bool show) {
    if (Transform* t = marker.get()) t->gameObject()->SetActive(show);
}

}  // namespace

void AudioManager::SetInterstitialRequest(std::function<void()> request) { interstitialRequest_ = std::move(request); }

void AudioManager::Awake() {
    // Set before the sources are made, so Live() already finds this manager while the rest of
    // Awake runs.
    live_ = this;
    Trace::Register("audio", this, [this] { return TraceAudio(); });
    soundDictionary.clear();
    // The order of the child objects; the death cries come after the two strikes.
    for (int i = 0; i <= 10; ++i) CreateSound(static_cast<SoundName>(i), IsMusic(static_cast<SoundName>(i)));
    for (SoundName n :
         {SoundName::dapvaothunggo, SoundName::dapvaochest, SoundName::keukhichet, SoundName::keukhichet1})
        CreateSound(n, false);
    for (int i = 15; i < kSoundNameCount; ++i)
        CreateSound(static_cast<SoundName>(i), IsMusic(static_cast<SoundName>(i)));
    // With clips still pending this starts nothing and only records the tune for AttachClips.
    Menu();
}

void AudioManager::Start() {
    // Has to come before Load, which would read two missing keys as off and store 0 for both. If
    // just one key is missing, it is left to Load and becomes 0.
    if (!KeyValueStore::HasKey(musicKey) && !KeyValueStore::HasKey(soundKey)) {
        KeyValueStore::SetInt(musicKey, 1);
        KeyValueStore::SetInt(soundKey, 1);
    }
    Load();
    if (pendingClips && waitForClipsAtSecondFrameEnd) StartCoroutine(AttachAtFrameEnd());
}

void AudioManager::OnDestroy() {
    // A newer manager may have taken the slot before this one is destroyed; its entry must stay.
    if (live_.get() == this) live_ = nullptr;
}

void AudioManager::Update() {
    // The flag leaves the clips to the coroutine, so the two ways of fetching them never both run.
    if (!pendingClips || waitForClipsAtSecondFrameEnd) return;
    if (const ClipList* clips = pendingClips()) AttachClips(*clips);
}

Routine AudioManager::AttachAtFrameEnd() {
    // The end of the first frame, then of the second.
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    // AttachClips is public and may have been called during the two waits; the clips are then in
    // place.
    if (!pendingClips) co_return;
    const ClipList* clips = pendingClips();
    // A null answer counts as an empty list: each source gets a warning and no clip, and the
    // waiting ends.
    AttachClips(clips ? *clips : ClipList{});
}

// The list is taken by value because clearing pendingClips destroys the function, which may own
// the list it handed out.
void AudioManager::AttachClips(ClipList clips) {
    pendingClips = nullptr;
    audioClips = std::move(clips);
    for (auto& [name, source] : soundDictionary)
        if (source) source->SetClip(GetAudioClip(name));
    // Menu and InGame each store the same tune again, so at most one of these two tests succeeds.
    if (askedMusic_ == SoundName::BG_Music) Menu();
    if (askedMusic_ == SoundName::InGame) InGame();
}

std::shared_ptr<const AudioClip> AudioManager::GetAudioClip(SoundName name) const {
    const char* text = SoundNameText(name);
    for (const auto& clip : audioClips)
        if (clip && clip->name() == text) return clip;
    Log::Warning(std::string("the sound ") + text + " not found");
    return nullptr;
}

// The child gets the same name with or without its clip, since GetAudioClip accepts only an exact
// match.
void AudioManager::CreateSound(SoundName name, bool isLoop) {
    // Clips still to come are looked up (and missing ones warned of) when they arrive.
    std::shared_ptr<const AudioClip> clip = pendingClips ? nullptr : GetAudioClip(name);
    GameObject* go = GameObject::Create(clip ? clip->name() : SoundNameText(name), transform());
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    soundDictionary[name] = source;
}

AudioSource* AudioManager::Source(SoundName name) const {
    auto it = soundDictionary.find(name);
    return it == soundDictionary.end() ? nullptr : it->second.get();
}

void AudioManager::PlaySound(SoundName soundName, bool IsStop) {
    AudioSource* source = Source(soundName);
    if (!source) return;
    if (IsStop) {
        source->Stop();
        return;
    }
    // Started is reached only when playback really begins, so repeated calls during a sound add
    // nothing to the trace.
    if (source->clip() && !source->isPlaying()) {
        source->Play();
        Started(soundName);
    }
}

void AudioManager::Started(SoundName name) {
    const bool heard = IsMusic(name) ? IsMusicOn == 1 : IsSoundOn == 1;
    // A source at volume 0 still plays but is not noted. Once the list is full, further starts are
    // dropped until TraceAudio empties it.
    if (heard && started_.size() < kTracedStarts) started_.push_back(name);
}

nlohmann::ordered_json AudioManager::TraceAudio() {
    nlohmann::ordered_json music = nullptr;
    if (IsMusicOn == 1)
        for (SoundName tune : {SoundName::BG_Music, SoundName::InGame})
            if (AudioSource* s = Source(tune); s && s->isPlaying()) music = SoundNameText(tune);
    nlohmann::ordered_json played = nlohmann::ordered_json::array();
    for (SoundName n : started_) played.push_back(SoundNameText(n));
    started_.clear();
    return {{"music", music}, {"played", played}};
}

// The tune is noted before playing, so the request survives even when the source has no clip yet.
void AudioManager::Menu() {
    askedMusic_ = SoundName::BG_Music;
    PlaySound(SoundName::BG_Music, false);
    PlaySound(SoundName::InGame, true);
}

void AudioManager::InGame() {
    askedMusic_ = SoundName::InGame;
    PlaySound(SoundName::InGame, false);
    PlaySound(SoundName::BG_Music, true);
}

void AudioManager::TakeDamage() {
    PlaySound(SoundName::Hit2, false);
    // The upper bound is exclusive: draws 0 to 5 give TakeDamage2 and 6 to 9 give TakeDamage.
    PlaySound(Random::Range(0, 10) < 6 ? SoundName::TakeDamage2 : SoundName::TakeDamage, false);
}

void AudioManager::Die() {
    PlaySound(Random::Range(0, 10) < 5 ? SoundName::keukhichet : SoundName::keukhichet1, false);
}

void AudioManager::Thunder() {
    static constexpr SoundName kStrikes[] = {SoundName::ChainLightning1, SoundName::ChainLightning2,
                                             SoundName::ChainLightning3};
    // Draws 0, 1 or 2; the bound must match the length of kStrikes.
    PlaySound(kStrikes[Random::Range(0, 3)], false);
}

void AudioManager::UiButtonSound(bool askForInterstitial) {
    // The request runs even if the click itself has no source or clip.
    if (askForInterstitial && NoInterstitial::depth_ == 0 && interstitialRequest_) interstitialRequest_();
    // Played directly, because PlaySound would ignore a click while the previous one still sounds.
    if (AudioSource* click = Source(SoundName::UI_Button); click && click->clip()) {
        click->Play();
        Started(SoundName::UI_Button);
    }
}

// Writing the values back turns a stored 0.5, read as 0, into a real 0. Both switches must be read
// before the apply calls and the trace clean-up, which use them.
void AudioManager::Load() {
    IsMusicOn = ReadSwitch(musicKey);
    IsSoundOn = ReadSwitch(soundKey);
    StoreSwitch(musicKey, IsMusicOn);
    StoreSwitch(soundKey, IsSoundOn);
    ApplyMusic();
    ApplySound();
    // What started before the switches were read (the menu music at creation) was never heard
    // when its switch turns out to be off: the volumes change before anything is drawn.
    std::erase_if(started_, [this](SoundName n) { return (IsMusic(n) ? IsMusicOn : IsSoundOn) != 1; });
}

void AudioManager::MusicOff() {
    // Anything but 1 counts as off, so the toggle can only yield 0 or 1, which ApplyMusic uses
    // directly as the volume.
    IsMusicOn = IsMusicOn == 1 ? 0 : 1;
    StoreSwitch(musicKey, IsMusicOn);
    ApplyMusic();
}

void AudioManager::SoundOff() {
    IsSoundOn = IsSoundOn == 1 ? 0 : 1;
    StoreSwitch(soundKey, IsSoundOn);
    ApplySound();
}

void AudioManager::ApplyMusic() {
    ShowMarker(MusicMute, IsMusicOn != 1);
    for (auto& [name, source] : soundDictionary)
        if (IsMusic(name) && source) source->SetVolume(static_cast<float>(IsMusicOn));
}

void AudioManager::ApplySound() {
    ShowMarker(SoundMute, IsSoundOn != 1);
    for (auto& [name, source] : soundDictionary)
        if (!IsMusic(name) && source) source->SetVolume(static_cast<float>(IsSoundOn));
}

void AudioManager::StopAll() {
    // Forgotten first, so AttachClips starts no tune later; a new Menu or InGame call sets it
    // again. The switches and volumes stay as they are.
    askedMusic_.reset();
    for (auto& [name, source] : soundDictionary)
        if (source) source->Stop();
}
