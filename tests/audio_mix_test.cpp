// What the mixer really produces, read back from the in-memory output: a sound is heard when it
// plays, however often its output source has been used before, and silence follows its end, a
// stop, a muted source and a paused listener.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

constexpr int kRate = 8000;
// Below this the mix is silent: the output's dither alone is about 1e-5.
constexpr float kSilent = 0.001f;

// A quarter-scale square wave: loud enough to find in the mix, with no steady offset.
std::shared_ptr<const AudioClip> Buzz(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 10) % 2 ? 0.25f : -0.25f;
    return AudioClip::FromFloat("buzz", std::move(s), 1, kRate);
}

class AudioMixTest : public ::testing::Test {
protected:
    AudioMixTest() {
        Log::SetQuiet(true);
        AudioSystem::ConfigureLoopback(true);
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
    }
    ~AudioMixTest() override {
        engine_.reset();
        AudioSystem::ConfigureLoopback(false);
        Log::SetQuiet(false);
    }
    AudioSystem& Audio() { return engine_->GetOrCreateSystem<AudioSystem>(); }
    AudioSource* Speaker(const std::shared_ptr<const AudioClip>& clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        return s;
    }
    // The loudness of the mix 20 ms from now, over 20 ms: the mixer ramps every change of gain
    // and every start and stop over a few milliseconds, which the first 20 ms leave behind.
    float Level() {
        Audio().Render(882);
        const std::vector<int16_t> mix = Audio().Render(882);
        double sum = 0;
        for (int16_t v : mix) sum += static_cast<double>(v) * v;
        return mix.empty() ? 0.f : static_cast<float>(std::sqrt(sum / mix.size()) / 32768.0);
    }
    void Wait(float seconds) { engine_->RunFrame(seconds); }

private:
    std::unique_ptr<Engine> engine_;
};

TEST_F(AudioMixTest, EveryPlayIsHeardAlsoOnAnOutputSourceUsedBefore) {
    ASSERT_EQ(Audio().output(), AudioSystem::Output::Loopback);
    AudioSource* a = Speaker(Buzz(0.1f));
    AudioSource* b = Speaker(Buzz(0.1f));
    EXPECT_LT(Level(), kSilent);
    for (int round = 0; round < 3; ++round) {
        a->Play();
        EXPECT_GT(Level(), 0.05f) << round;
        Wait(0.2f);  // over: its output source is free for the next sound
        EXPECT_LT(Level(), kSilent) << round;
        b->Play();
        EXPECT_GT(Level(), 0.05f) << round;
        b->Stop();
        EXPECT_LT(Level(), kSilent) << round;
    }
    EXPECT_EQ(Audio().outputSourceCount(), 1);
}

TEST_F(AudioMixTest, AMutedSourceAndAPausedListenerAreSilentAndComeBack) {
    AudioSource* tune = Speaker(Buzz(0.5f));
    tune->SetLoop(true);
    tune->Play();
    EXPECT_GT(Level(), 0.05f);
    tune->SetVolume(0);
    EXPECT_LT(Level(), kSilent);
    tune->SetVolume(1);
    EXPECT_GT(Level(), 0.05f);
    AudioListener::SetPause(true);
    EXPECT_LT(Level(), kSilent);
    AudioListener::SetPause(false);
    EXPECT_GT(Level(), 0.05f);
}

}  // namespace

namespace {

TEST_F(AudioMixTest, ALostDeviceLeavesTheSoundsTimedAndTheyAreHeardWhenOneReturns) {
    std::vector<std::string> lines;
    Audio();
    Log::SetListener([&](Log::Level, const std::string& line) { lines.push_back(line); });
    AudioSource* tune = Speaker(Buzz(10.f));
    tune->SetLoop(true);
    tune->Play();
    EXPECT_GT(Level(), 0.05f);

    Audio().SimulateDeviceLoss();
    Wait(0.02f);
    EXPECT_EQ(Audio().output(), AudioSystem::Output::Silent);
    EXPECT_LT(Level(), kSilent);
    const float lostAt = tune->time();
    // Nothing to hear for a while; the game runs on, and so does the tune's clock.
    for (int i = 0; i < 10; ++i) Wait(0.25f);
    EXPECT_EQ(Audio().output(), AudioSystem::Output::Silent);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_NEAR(tune->time(), lostAt + 2.5f, 1e-3f);

    for (int i = 0; i < 4; ++i) Wait(0.25f);  // a device is looked for again 3 s after the loss
    EXPECT_EQ(Audio().output(), AudioSystem::Output::Loopback);
    EXPECT_GT(Level(), 0.05f);
    EXPECT_NEAR(tune->time(), lostAt + 3.5f, 1e-3f);
    // A sound started afterwards plays too.
    tune->Stop();
    AudioSource* click = Speaker(Buzz(0.1f));
    click->Play();
    EXPECT_GT(Level(), 0.05f);

    Log::SetListener({});
    EXPECT_EQ(lines, (std::vector<std::string>{"Audio: the sound device was lost; sounds go on silently",
                                               "Audio: sound is back on the in-memory output"}));
}

}  // namespace
