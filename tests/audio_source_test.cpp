/*
 * Checks when sounds start, hold and end, using the null output and a simulated clock so that
 * nothing depends on hardware or real time. Tests make a speaker, start it, step the engine by
 * eighths of a second and then compare the source's own state with the number of active voices in
 * the audio system. That count shows sounds which a source has left behind even when the source
 * itself reports silence. The last test covers clip data alone and needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// Frames of 1/8 s are exact in binary, so clip ends fall on frame boundaries without rounding.
constexpr float kFrame = 0.125f;

// Makes a mono clip of constant level whose length is set by its sample count: 0.5 s is 4000
// samples at 8000 a second, which is four frames of playback at pitch 1.
std::shared_ptr<const AudioClip> Clip(float seconds, const std::string& name = "clip") {
    const int rate = 8000;
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f), 1, rate);
}

// Gives each test a fresh engine. Audio() is also what brings the audio system into being if
// nothing has asked for it yet.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The engine member is already built when this body runs, but the audio system is made on
        // first request, so the choice of output has to be made here, before a test touches audio.
        AudioSystem::Configure(true);
        engine.SetSimulatedClock(true);
    }
    ~AudioSourceTest() override { engine.SetSimulatedClock(false); }

    // Play-on-awake is switched off so that a test decides the exact frame on which playback
    // begins. The clip may be null for a source that plays only one-shots.
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
    // Advances the clock by frames / 8 seconds, so Run(4) is half a second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }
    AudioSystem& Audio() { return engine.GetOrCreateSystem<AudioSystem>(); }

    Engine engine;
};

TEST_F(AudioSourceTest, NullOutputIsAnnouncedOnceAndUploadsEachClipOnce) {
    std::vector<std::pair<Log::Level, std::string>> lines;
    // The listener must be in place before the first Audio() call, which creates the system and
    // logs the line. It is removed straight afterwards because it holds a reference to the local
    // vector.
    Log::SetListener([&](Log::Level l, const std::string& m) { lines.emplace_back(l, m); });
    AudioSystem& audio = Audio();
    Log::SetListener({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Log::Level::Info);
    EXPECT_EQ(lines[0].second, "Audio: null output (headless)");
    EXPECT_EQ(audio.output(), AudioSystem::Output::Null);

    auto clip = Clip(0.5f);
    AudioSource* a = MakeSource(clip);
    AudioSource* b = MakeSource(clip);
    a->Play();
    b->Play();
    a->Play();
    b->PlayOneShot(clip);
    // Four starts on two sources, a one-shot among them, share one upload because they use the
    // same clip object. The different clip below adds the second.
    EXPECT_EQ(audio.bufferUploadCount(), 1);
    MakeSource(Clip(0.5f, "other"))->Play();
    EXPECT_EQ(audio.bufferUploadCount(), 2);
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthAtItsPitchOnUnscaledTime) {
    struct Case {
        float pitch, timeScale;
        int framesPlaying;  // frames after which it still plays; it has stopped one frame later
    };
    // Frames to the end are 0.5 s / pitch / 0.125 s: pitch 2 ends on frame 2, pitch 0.5 on frame
    // 8, and pitch 1 on frame 4 at each time scale, even 0.
    const Case cases[] = {{1.f, 1.f, 3}, {2.f, 1.f, 1}, {0.5f, 1.f, 7}, {1.f, 0.f, 3}, {1.f, 0.25f, 3}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = MakeSource(Clip(0.5f));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Run(c.framesPlaying);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch << " scale " << c.timeScale;
        // time() is the place in the clip, not the time elapsed: at pitch 0.5, seven frames are
        // 0.875 s but only 0.4375 s of the clip.
        EXPECT_FLOAT_EQ(s->time(), c.framesPlaying * kFrame * c.pitch);
        Run(1);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch << " scale " << c.timeScale;
        EXPECT_EQ(s->time(), 0.f);
        Destroy(s->gameObject());
        Run(1);
    }
    EXPECT_EQ(Audio().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndWraps) {
    AudioSource* s = MakeSource(Clip(0.5f), true);
    s->Play();
    Run(21);  // 2.625 s
    EXPECT_TRUE(s->isPlaying());
    // 2.625 s is five full passes of 0.5 s and 0.125 s of the sixth, which leaves three frames to
    // run once looping is switched off.
    EXPECT_FLOAT_EQ(s->time(), 0.125f);
    s->SetLoop(false);  // the pass under way is the last
    Run(3);
    EXPECT_FALSE(s->isPlaying());

    s->SetLoop(true);
    s->Play();
    // Five frames go past the clip's end, so the sound is in its second pass when Stop cuts it
    // off.
    Run(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    Run(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    AudioSource* s = MakeSource(Clip(0.5f));
    s->Play();
    Run(3);
    s->Play();
    EXPECT_EQ(s->time(), 0.f);
    // Without the restart the sound would end one frame after the second Play; still playing three
    // frames later shows that it began again.
    Run(3);
    EXPECT_TRUE(s->isPlaying());
    Run(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirClipLength) {
    AudioSource* s = MakeSource(nullptr);
    auto shortClip = Clip(0.25f);
    s->PlayOneShot(shortClip);
    Run(1);
    s->PlayOneShot(shortClip, 0.5f);
    EXPECT_EQ(Audio().activeVoiceCount(), 2);
    Run(1);  // the first has played its 0.25 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Audio().activeVoiceCount(), 1);
    Run(1);
    EXPECT_FALSE(s->isPlaying());

    // Stop silences one-shots too.
    s->PlayOneShot(Clip(1.f));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio().activeVoiceCount(), 0);
}

// A start on an inactive object or a disabled component is dropped: it creates no voice, for the
// clip or for a one-shot.
TEST_F(AudioSourceTest, DisabledSourcesDoNotPlay) {
    AudioSource* onInactive = MakeSource(Clip(0.5f));
    onInactive->gameObject()->SetActive(false);
    AudioSource* disabled = MakeSource(Clip(0.5f));
    disabled->SetEnabled(false);
    for (AudioSource* s : {onInactive, disabled}) {
        s->Play();
        s->PlayOneShot(Clip(0.5f));
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_EQ(Audio().activeVoiceCount(), 0);
}

// Each round starts a looping clip and a 1 s one-shot. Neither could have ended by itself after
// two frames, so a voice count of zero must come from the action. DeactivateParent reaches the
// source through the hierarchy, without a call on its own object.
TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsEverySound) {
    enum class Action { Disable, Deactivate, DeactivateParent, Destroy };
    for (Action action : {Action::Disable, Action::Deactivate, Action::DeactivateParent, Action::Destroy}) {
        GameObject* parent = GameObject::Create("parent");
        auto* s = GameObject::Create("speaker", parent->transform())->AddComponent<AudioSource>();
        s->SetClip(Clip(0.5f));
        s->SetLoop(true);
        s->Play();
        s->PlayOneShot(Clip(1.f));
        Run(1);
        switch (action) {
            case Action::Disable:
                s->SetEnabled(false);
                break;
            case Action::Deactivate:
                s->gameObject()->SetActive(false);
                break;
            case Action::DeactivateParent:
                parent->SetActive(false);
                break;
            case Action::Destroy:
                Destroy(parent);
                break;
        }
        Run(1);
        EXPECT_EQ(Audio().activeVoiceCount(), 0) << static_cast<int>(action);
        // In the Destroy round the parent has already gone, so it must not be touched again.
        if (action != Action::Destroy) Destroy(parent);
        Run(1);
    }
}

// The prototype never sets play-on-awake, so this also relies on its being on by default. A copy
// starts within Instantiate, before a frame has run.
TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceComesUpAndCopiesStartSilent) {
    GameObject* tpl = GameObject::CreateTemplate("jingle");
    auto* proto = tpl->AddComponent<AudioSource>();
    proto->SetClip(Clip(0.5f));
    proto->SetVolume(0.5f);
    proto->SetLoop(true);

    AudioSource* copy = Instantiate(tpl)->GetComponent<AudioSource>();
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_FLOAT_EQ(copy->volume(), 0.5f);
    EXPECT_TRUE(copy->loop());
    Run(2);
    // After two frames the copy stands at 0.25 s; switching it off and on starts it afresh at 0
    // instead of resuming.
    copy->gameObject()->SetActive(false);
    copy->gameObject()->SetActive(true);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0.f);

    // A copy of a playing source has its own (fresh) playback.
    copy->SetPlayOnAwake(false);
    AudioSource* second = Instantiate(copy->gameObject())->GetComponent<AudioSource>();
    EXPECT_FALSE(second->isPlaying());
    // Stopping the second copy must not reach the voice of the first.
    second->Stop();
    EXPECT_TRUE(copy->isPlaying());
}

// The pause comes at 0.25 s of a 0.5 s clip. Ten paused frames use up none of it, so exactly two
// frames remain after UnPause.
TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(Clip(0.5f));
    s->Play();
    Run(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Run(10);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Run(1);
    EXPECT_TRUE(s->isPlaying());
    Run(1);
    EXPECT_FALSE(s->isPlaying());
}

// Zero volume and mute affect loudness only: the voice still ends on its fourth frame, just as an
// audible one does.
TEST_F(AudioSourceTest, MutedOrSilentSourcesKeepTheirTiming) {
    AudioSource* s = MakeSource(Clip(0.5f));
    s->SetVolume(0.f);
    s->Play();
    s->SetMute(true);
    Run(3);
    EXPECT_TRUE(s->isPlaying());
    Run(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->volume(), 0.f);
    // Volume is clamped to 1 at the top.
    s->SetVolume(7.f);
    EXPECT_EQ(s->volume(), 1.f);
}

// Unlike Pause on a source, a listener pause leaves isPlaying() true while the place in the clip
// stands still. The switch is static and so belongs to no single source; it is turned back here so
// that the remaining 0.25 s can play out.
TEST_F(AudioSourceTest, ListenerPauseHoldsEverySound) {
    AudioSource* s = MakeSource(Clip(0.5f));
    s->Play();
    Run(2);
    AudioListener::SetPause(true);
    Run(10);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    AudioListener::SetPause(false);
    Run(2);
    EXPECT_FALSE(s->isPlaying());
    AudioListener::SetVolume(2.f);
    EXPECT_EQ(AudioListener::volume(), 1.f);
}

// Starts more sounds than there are output sources. The surplus still counts as active voices and
// ends on time, so a sound's life does not depend on getting an output source. After two frames
// the 0.25 s one-shots are over and only the looping music is left.
TEST_F(AudioSourceTest, SoundsBeyondTheOutputSourcesStillPlayAndEnd) {
    AudioSource* music = MakeSource(Clip(0.5f), true);
    music->Play();
    AudioSource* s = MakeSource(nullptr);
    const int extra = AudioSystem::kMaxOutputSources + 5;
    for (int i = 0; i < extra; ++i) s->PlayOneShot(Clip(0.25f));
    EXPECT_LE(Audio().outputSourceCount(), AudioSystem::kMaxOutputSources);
    EXPECT_EQ(Audio().activeVoiceCount(), extra + 1);
    Run(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Audio().activeVoiceCount(), 1);
}

TEST(AudioClip, ChecksItsShapeAndSharesItsData) {
    Log::SetQuiet(true);
    // Three channels and a sample rate of 0 are refused with a null result. The log is kept quiet
    // around these two expected failures.
    EXPECT_EQ(AudioClip::FromFloat("bad", {0.f, 0.f, 0.f}, 3, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromInt16("bad", {0, 0}, 1, 0), nullptr);
    Log::SetQuiet(false);

    // Five values in two channels make two whole frames, and the trailing 7 is dropped. At 10
    // frames a second that lasts 0.2 s, and 16384 / 32768 reads back as 0.5.
    auto stereo = AudioClip::FromInt16("s", {16384, -16384, 100, 200, 7}, 2, 10);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->samples(), 2);  // the odd sample is a partial frame
    EXPECT_FLOAT_EQ(stereo->length(), 0.2f);
    EXPECT_FLOAT_EQ(stereo->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(stereo->Sample(0, 1), -0.5f);
    // Reading past the last frame gives silence.
    EXPECT_EQ(stereo->Sample(5, 0), 0.f);

    auto renamed = stereo->Renamed("t");
    EXPECT_EQ(renamed->name(), "t");
    // Equal pointers show that renaming shares the sample data instead of copying it, although the
    // new clip gets an id of its own.
    EXPECT_EQ(renamed->int16Data().data(), stereo->int16Data().data());
    EXPECT_NE(renamed->id(), stereo->id());
}

}  // namespace
