// The sound manager: one source per sound name, the menu and level music, sounds that are not
// restarted while they play, the click with its interstitial request, the random variants and
// the two switches kept in the settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/persist/KeyValueStore.h"
#include "support/GameWorld.h"
#include "support/TempDir.h"

namespace {

// Frames of 1/8 s are exact in binary, so the half-second clips end on frame boundaries.
constexpr float kFrame = 0.125f;

// Half a second of silence under every name: the manager only needs names and lengths.
std::vector<std::shared_ptr<const AudioClip>> ClipsNamed(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    for (const std::string& n : names) out.push_back(Synth::ToClip(n, Synth::Signal::Silence(0.5f)));
    return out;
}

std::vector<std::string> AllNames() {
    std::vector<std::string> out;
    for (int i = 0; i < kSoundNameCount; ++i) out.push_back(SoundNameText(static_cast<SoundName>(i)));
    return out;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        Log::SetQuiet(true);
        Log::SetListener([this](Log::Level level, const std::string& line) {
            if (level != Log::Level::Info) warnings.push_back(line);
        });
        AudioSystem::Configure(true);
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
        Random::InitState(11);
        KeyValueStore::Load(prefs());
    }
    ~AudioManagerTest() override {
        engine_.reset();
        AudioManager::SetInterstitialRequest({});
        KeyValueStore::Reset();
        Log::SetListener({});
        Log::SetQuiet(false);
    }

    // The settings file as the player's device holds it, then read as at start-up.
    void StoreText(const std::string& json) {
        WriteText(prefs(), json);
        KeyValueStore::Load(prefs());
    }
    std::filesystem::path prefs() const { return dir_.path() / "prefs.json"; }

    // A manager as the game scene makes it, with its two off markers, after its first frame.
    AudioManager* Make(std::vector<std::string> names = AllNames()) {
        settings = GameObject::Create("Settings");
        musicMute = GameObject::Create("MusicMute", settings->transform());
        soundMute = GameObject::Create("SoundMute", settings->transform());
        GameObject* go = GameObject::Create("AudioManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<AudioManager>();
        manager->audioClips = ClipsNamed(names);
        manager->MusicMute = musicMute->transform();
        manager->SoundMute = soundMute->transform();
        go->SetActive(true);
        Frames(1);
        return manager;
    }
    // A manager whose clips are still being made, asked for as the game scene asks: they come
    // once `clipsDone` is set. askedAtFrames counts the frames from its creation.
    AudioManager* MakePending(bool atFrameEnd) {
        GameObject* go = GameObject::Create("AudioManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<AudioManager>();
        manager->waitForClipsAtSecondFrameEnd = atFrameEnd;
        const uint64_t before = Time::frameCount();
        manager->pendingClips = [this, before]() -> const AudioManager::ClipList* {
            askedAtFrames.push_back(static_cast<int>(Time::frameCount() - before));
            return clipsDone ? &madeClips : nullptr;
        };
        go->SetActive(true);
        return manager;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
    }
    static bool Playing(AudioManager* m, SoundName n) { return m->Source(n)->isPlaying(); }

    std::vector<std::string> warnings;
    AudioManager::ClipList madeClips = ClipsNamed(AllNames());
    bool clipsDone = false;
    std::vector<int> askedAtFrames;
    GameObject* settings = nullptr;
    GameObject* musicMute = nullptr;
    GameObject* soundMute = nullptr;

private:
    TempDir dir_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(AudioManagerTest, CreationMakesOneSourcePerNameAndStartsTheMenuMusic) {
    AudioManager* m = Make();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(AudioManager::Instance(), m);
    // The child objects in the order they are made: the death cries after the two strikes.
    std::vector<std::string> order;
    for (const auto& child : m->gameObject()->children()) order.push_back(child->name);
    std::vector<std::string> expected = AllNames();
    std::rotate(expected.begin() + 11, expected.begin() + 13, expected.begin() + 15);
    EXPECT_EQ(order, expected);
    ASSERT_EQ(m->soundDictionary.size(), static_cast<size_t>(kSoundNameCount));
    for (int i = 0; i < kSoundNameCount; ++i) {
        const SoundName n = static_cast<SoundName>(i);
        AudioSource* s = m->Source(n);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->clip(), nullptr);
        EXPECT_EQ(s->clip()->name(), SoundNameText(n));
        EXPECT_EQ(s->gameObject()->name, SoundNameText(n));
        EXPECT_EQ(s->loop(), IsMusic(n)) << SoundNameText(n);
        EXPECT_EQ(s->isPlaying(), n == SoundName::BG_Music) << SoundNameText(n);
    }
}

TEST_F(AudioManagerTest, ClipsStillBeingMadeAreAskedForEachFrameAndTheAskedMusicStartsWhenTheyCome) {
    AudioManager* m = MakePending(false);
    Frames(3);
    // The manager is up and its frames run without the clips; what is asked for meanwhile is
    // silent and warns of nothing.
    EXPECT_EQ(AudioManager::Instance(), m);
    EXPECT_FALSE(m->hasClips());
    EXPECT_EQ(askedAtFrames, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(m->soundDictionary.size(), static_cast<size_t>(kSoundNameCount));
    for (auto& [name, source] : m->soundDictionary) EXPECT_EQ(source->clip(), nullptr) << SoundNameText(name);
    m->PlaySound(SoundName::Hit2, false);
    m->UiButtonSound();
    m->InGame();
    EXPECT_FALSE(Playing(m, SoundName::Hit2));
    EXPECT_FALSE(Playing(m, SoundName::UI_Button));
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    clipsDone = true;
    Frames(1);
    EXPECT_TRUE(m->hasClips());
    for (auto& [name, source] : m->soundDictionary) {
        ASSERT_NE(source->clip(), nullptr) << SoundNameText(name);
        EXPECT_EQ(source->clip()->name(), SoundNameText(name));
    }
    // The music asked for last plays; the effects asked for before were simply not heard.
    EXPECT_TRUE(Playing(m, SoundName::InGame));
    EXPECT_FALSE(Playing(m, SoundName::BG_Music));
    EXPECT_FALSE(Playing(m, SoundName::Hit2));
    Frames(2);
    EXPECT_EQ(askedAtFrames.size(), 4u);  // no more asking once they are there
    m->PlaySound(SoundName::Hit2, false);
    EXPECT_TRUE(Playing(m, SoundName::Hit2));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AudioManagerTest, ARepeatableRunTakesTheClipsOnceAtTheEndOfTheSecondFrame) {
    clipsDone = true;  // done from the start, yet not taken before the first frame was drawn
    AudioManager* m = MakePending(true);
    EXPECT_FALSE(m->hasClips());
    EXPECT_FALSE(Playing(m, SoundName::BG_Music));
    Frames(1);
    EXPECT_TRUE(askedAtFrames.empty());
    EXPECT_FALSE(m->hasClips());
    Frames(2);
    EXPECT_EQ(askedAtFrames, (std::vector<int>{2}));
    EXPECT_TRUE(m->hasClips());
    EXPECT_TRUE(Playing(m, SoundName::BG_Music));  // the menu music, asked for at creation
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AudioManagerTest, StoppingEverythingBeforeTheClipsComeKeepsTheMusicOff) {
    AudioManager* m = MakePending(false);
    Frames(1);
    m->StopAll();
    clipsDone = true;
    Frames(1);
    EXPECT_TRUE(m->hasClips());
    EXPECT_FALSE(Playing(m, SoundName::BG_Music));
    EXPECT_FALSE(Playing(m, SoundName::InGame));
}

TEST_F(AudioManagerTest, ASoundWithoutAClipIsOneWarningAndPlaysNothing) {
    std::vector<std::string> names = AllNames();
    names[static_cast<size_t>(SoundName::step1)] = "Step1";  // names match case and all
    AudioManager* m = Make(names);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "the sound step1 not found");
    EXPECT_EQ(m->Source(SoundName::step1)->gameObject()->name, "step1");
    for (int i = 0; i < 5; ++i) {
        m->PlaySound(SoundName::step1, false);
        Frames(1);
    }
    EXPECT_FALSE(Playing(m, SoundName::step1));
    m->PlaySound(SoundName::step1, true);
    EXPECT_EQ(warnings.size(), 1u);
    // The rest is unharmed.
    m->PlaySound(SoundName::cucgachxoay, false);
    EXPECT_TRUE(Playing(m, SoundName::cucgachxoay));
}

TEST_F(AudioManagerTest, APlayingSoundIsNotRestartedSoCallsEveryStepPlayItBackToBack) {
    AudioManager* m = Make();
    AudioSource* step = m->Source(SoundName::step1);
    std::vector<float> times;
    for (int i = 0; i < 10; ++i) {
        m->PlaySound(SoundName::step1, false);
        times.push_back(step->time());
        Frames(1);
    }
    // Half-second clips, frames of an eighth: each pass plays to its end before the next starts.
    EXPECT_EQ(times, (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0, 0.125f, 0.25f, 0.375f, 0, 0.125f}));
    m->PlaySound(SoundName::step1, true);
    EXPECT_FALSE(step->isPlaying());
}

TEST_F(AudioManagerTest, TheMusicChangesBetweenTheMenuAndTheLevelAndLoops) {
    AudioManager* m = Make();
    m->InGame();
    EXPECT_TRUE(Playing(m, SoundName::InGame));
    EXPECT_FALSE(Playing(m, SoundName::BG_Music));
    Frames(3);
    m->InGame();  // a second call keeps the tune where it is
    EXPECT_FLOAT_EQ(m->Source(SoundName::InGame)->time(), 3 * kFrame);
    Frames(40);  // far past the clip's end
    EXPECT_TRUE(Playing(m, SoundName::InGame));
    m->Menu();
    EXPECT_TRUE(Playing(m, SoundName::BG_Music));
    EXPECT_FALSE(Playing(m, SoundName::InGame));
    m->StopAll();
    for (int i = 0; i < kSoundNameCount; ++i) EXPECT_FALSE(Playing(m, static_cast<SoundName>(i)));
}

TEST_F(AudioManagerTest, AButtonAsksForAnInterstitialThenRestartsTheClick) {
    AudioManager* m = Make();
    AudioSource* click = m->Source(SoundName::UI_Button);
    m->UiButtonSound();  // nothing installed yet: the click alone
    EXPECT_TRUE(click->isPlaying());

    std::vector<bool> clickPlayingWhenAsked;
    AudioManager::SetInterstitialRequest([&] { clickPlayingWhenAsked.push_back(click->isPlaying()); });
    Frames(2);
    m->UiButtonSound();
    EXPECT_EQ(clickPlayingWhenAsked, std::vector<bool>{true});  // asked before the click restarts
    EXPECT_EQ(click->time(), 0.f);
    Frames(2);
    m->UiButtonSound(false);  // a click before a rewarded ad: no interstitial
    EXPECT_EQ(clickPlayingWhenAsked.size(), 1u);
    EXPECT_EQ(click->time(), 0.f);
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(AudioManagerTest, TheRandomSoundsPlayOneVariantInTheirShares) {
    AudioManager* m = Make();
    std::map<SoundName, int> counts;
    auto record = [&](std::initializer_list<SoundName> names) {
        int playing = 0;
        for (SoundName n : names)
            if (Playing(m, n)) {
                ++counts[n];
                ++playing;
            }
        m->StopAll();
        return playing;
    };
    for (int i = 0; i < 600; ++i) {
        m->TakeDamage();
        EXPECT_TRUE(Playing(m, SoundName::Hit2));
        EXPECT_EQ(record({SoundName::TakeDamage, SoundName::TakeDamage2}), 1);
        m->Die();
        EXPECT_EQ(record({SoundName::keukhichet, SoundName::keukhichet1}), 1);
        m->Thunder();
        EXPECT_EQ(record({SoundName::ChainLightning1, SoundName::ChainLightning2, SoundName::ChainLightning3}), 1);
    }
    // 60 / 40, 50 / 50 and thirds, within a few standard deviations.
    EXPECT_NEAR(counts[SoundName::TakeDamage2], 360, 45);
    EXPECT_NEAR(counts[SoundName::keukhichet], 300, 45);
    for (SoundName n : {SoundName::ChainLightning1, SoundName::ChainLightning2, SoundName::ChainLightning3})
        EXPECT_NEAR(counts[n], 200, 40) << SoundNameText(n);
}

TEST_F(AudioManagerTest, TheSwitchesAreReadFromTheSettingsFile) {
    struct Case {
        const char* file;  // prefs.json as found at start-up
        int music, sound;  // the switches read, and stored back
    };
    const Case cases[] = {
        {"{}", 1, 1},                                            // a fresh install
        {R"({"sfxSound": 1})", 0, 1},                            // one key alone: the other is off
        {R"({"soundBgSource": 1})", 1, 0},                       //
        {R"({"soundBgSource": 0, "sfxSound": 1})", 0, 1},        //
        {R"({"soundBgSource": 2, "sfxSound": -1})", 0, 0},       // only 1 is on
        {R"({"soundBgSource": 1.0, "sfxSound": 0.5})", 1, 0},    // written as decimals
        {R"({"soundBgSource": "on", "sfxSound": true})", 1, 1},  // not numbers: as if absent
        {R"({"soundBgSource": 1, "sfxSound": null})", 1, 0},     //
    };
    for (const Case& c : cases) {
        StoreText(c.file);
        AudioManager* m = Make();
        EXPECT_EQ(m->IsMusicOn, c.music) << c.file;
        EXPECT_EQ(m->IsSoundOn, c.sound) << c.file;
        EXPECT_EQ(KeyValueStore::GetInt("soundBgSource", -1), c.music) << c.file;
        EXPECT_EQ(KeyValueStore::GetInt("sfxSound", -1), c.sound) << c.file;
        EXPECT_EQ(musicMute->activeSelf(), c.music == 0) << c.file;
        EXPECT_EQ(soundMute->activeSelf(), c.sound == 0) << c.file;
        for (int i = 0; i < kSoundNameCount; ++i) {
            const SoundName n = static_cast<SoundName>(i);
            EXPECT_EQ(m->Source(n)->volume(), static_cast<float>(IsMusic(n) ? c.music : c.sound))
                << c.file << " " << SoundNameText(n);
        }
        EXPECT_TRUE(Playing(m, SoundName::BG_Music)) << c.file;  // silently when off
        Destroy(m->gameObject());
        Destroy(settings);
        Frames(1);
    }
    // The settings store names the values it cannot use when it reads them; the sound manager
    // itself adds nothing.
    std::erase_if(warnings, [](const std::string& w) { return w.rfind("The settings file ", 0) == 0; });
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AudioManagerTest, TogglesAreStoredAppliedAndKeptForTheNextStart) {
    AudioManager* m = Make();
    m->PlaySound(SoundName::Gold, false);
    m->SoundOff();
    EXPECT_EQ(m->IsSoundOn, 0);
    EXPECT_TRUE(soundMute->activeSelf());
    for (int i = 0; i < kSoundNameCount; ++i) {
        const SoundName n = static_cast<SoundName>(i);
        EXPECT_EQ(m->Source(n)->volume(), IsMusic(n) ? 1.f : 0.f) << SoundNameText(n);
    }
    EXPECT_TRUE(Playing(m, SoundName::Gold));  // on, silently
    m->SoundOff();
    EXPECT_FALSE(soundMute->activeSelf());
    for (int i = 0; i < kSoundNameCount; ++i) EXPECT_EQ(m->Source(static_cast<SoundName>(i))->volume(), 1.f);

    m->MusicOff();
    EXPECT_TRUE(musicMute->activeSelf());
    EXPECT_EQ(m->Source(SoundName::BG_Music)->volume(), 0.f);
    EXPECT_EQ(m->Source(SoundName::InGame)->volume(), 0.f);
    EXPECT_EQ(m->Source(SoundName::UI_Button)->volume(), 1.f);
    EXPECT_TRUE(Playing(m, SoundName::BG_Music));
    const auto onDisk = nlohmann::json::parse(ReadText(prefs()));
    EXPECT_EQ(onDisk["soundBgSource"], 0);
    EXPECT_EQ(onDisk["sfxSound"], 1);

    // The next start (a reload, or the next run reading the same file).
    Destroy(m->gameObject());
    Destroy(settings);
    Frames(1);
    KeyValueStore::Load(prefs());
    AudioManager* next = Make();
    EXPECT_EQ(next->IsMusicOn, 0);
    EXPECT_EQ(next->IsSoundOn, 1);
    EXPECT_TRUE(musicMute->activeSelf());
    EXPECT_EQ(next->Source(SoundName::BG_Music)->volume(), 0.f);
}

}  // namespace

namespace {
std::vector<std::string> PlayedIn(const nlohmann::ordered_json& audio) {
    std::vector<std::string> out;
    for (const auto& n : audio["played"]) out.push_back(n.get<std::string>());
    return out;
}
}  // namespace

// The trace tells what the player hears: a switch that is off hides its sounds and its tune.
TEST_F(AudioManagerTest, TheTraceListsWhatIsHeardSinceItsLastLine) {
    AudioManager* m = Make();
    nlohmann::ordered_json line = m->TraceAudio();
    EXPECT_EQ(line["music"], "BG_Music");
    EXPECT_EQ(PlayedIn(line), std::vector<std::string>{"BG_Music"});
    EXPECT_TRUE(PlayedIn(m->TraceAudio()).empty());  // each line starts a new list

    m->InGame();
    m->UiButtonSound();
    m->UiButtonSound();  // every click is a start
    m->PlaySound(SoundName::step1, false);
    m->PlaySound(SoundName::step1, false);  // still playing: not started again
    m->PlaySound(SoundName::GhepDo, true);  // a stop is no start
    line = m->TraceAudio();
    EXPECT_EQ(line["music"], "InGame");
    EXPECT_EQ(PlayedIn(line), (std::vector<std::string>{"InGame", "UI_Button", "UI_Button", "step1"}));

    m->MusicOff();
    m->Menu();
    m->PlaySound(SoundName::win, false);
    line = m->TraceAudio();
    EXPECT_TRUE(line["music"].is_null());  // the tune goes on, silently
    EXPECT_EQ(PlayedIn(line), std::vector<std::string>{"win"});
    m->MusicOff();
    m->SoundOff();
    m->UiButtonSound();
    m->PlaySound(SoundName::failed, false);
    line = m->TraceAudio();
    EXPECT_EQ(line["music"], "BG_Music");
    EXPECT_TRUE(PlayedIn(line).empty());

    // A run without a trace file never reads the list: it stays bounded.
    m->SoundOff();
    for (int i = 0; i < 1000; ++i) m->UiButtonSound();
    EXPECT_EQ(PlayedIn(m->TraceAudio()).size(), AudioManager::kTracedStarts);
}

TEST_F(AudioManagerTest, ClicksInsideANoInterstitialScopeAskForNoAd) {
    AudioManager* m = Make();
    int asked = 0;
    AudioManager::SetInterstitialRequest([&] { ++asked; });
    {
        AudioManager::NoInterstitial outer;
        {
            AudioManager::NoInterstitial inner;
            m->UiButtonSound();
        }
        m->UiButtonSound();  // the outer scope still holds
        EXPECT_TRUE(m->Source(SoundName::UI_Button)->isPlaying());
    }
    EXPECT_EQ(asked, 0);
    m->UiButtonSound();
    EXPECT_EQ(asked, 1);
}
