// The game's synthesised sounds as the player hears them: every clip there, heard, below full
// scale, free of clicks, the tunes seamless, no two alike, the same on every run, exported as
// the game plays them, and in the game scene's sound manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "game/characters/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavWriter.h"
#include "support/GameWorld.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::shared_ptr<const AudioClip>>& Clips() { return GameSounds::Clips(); }

// Channel `c` of a clip, or the mean of its channels with c = -1.
std::vector<float> Samples(const AudioClip& clip, int c = -1) {
    std::vector<float> out(static_cast<size_t>(clip.samples()));
    for (int i = 0; i < clip.samples(); ++i) {
        if (c >= 0) {
            out[static_cast<size_t>(i)] = clip.Sample(i, c);
            continue;
        }
        float sum = 0;
        for (int ch = 0; ch < clip.channels(); ++ch) sum += clip.Sample(i, ch);
        out[static_cast<size_t>(i)] = sum / static_cast<float>(clip.channels());
    }
    return out;
}

float PeakOf(const AudioClip& clip) {
    float peak = 0;
    for (int c = 0; c < clip.channels(); ++c)
        for (float v : Samples(clip, c)) peak = std::max(peak, std::abs(v));
    return peak;
}

float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.f;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(GameSounds, ExportWritesEveryClipAsTheGamePlaysItAndExits) {
    TempDir dir;
    const fs::path out = dir.path() / "sounds";
    RunResult r = RunRingfall("--export-sounds '" + out.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Wrote 38 sounds"), std::string::npos) << r.output;
    int files = 0;
    for (const auto& e : fs::directory_iterator(out)) files += e.path().extension() == ".wav";
    EXPECT_EQ(files, kSoundNameCount);
    for (int i = 0; i < kSoundNameCount; ++i) {
        const char* name = SoundNameText(static_cast<SoundName>(i));
        const fs::path wav = out / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(wav)) << wav;
        EXPECT_EQ(ReadBytes(wav), EncodeWav(*Clips()[static_cast<size_t>(i)])) << name;
    }

    // A folder that cannot be made is one error and exit code 1.
    std::ofstream(dir.path() / "file") << "x";
    RunResult bad = RunRingfall("--export-sounds '" + (dir.path() / "file" / "sounds").string() + "'");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("[error] Cannot export the sounds"), std::string::npos) << bad.output;
}

TEST(GameSounds, EveryClipIsNamedHeardAndBelowFullScale) {
    ASSERT_EQ(Clips().size(), static_cast<size_t>(kSoundNameCount));
    for (int i = 0; i < kSoundNameCount; ++i) {
        const SoundName n = static_cast<SoundName>(i);
        const AudioClip& clip = *Clips()[static_cast<size_t>(i)];
        EXPECT_EQ(clip.name(), SoundNameText(n));
        const std::vector<float> s = Samples(clip);
        EXPECT_GT(Rms(s, 0, s.size()), 0.01f) << clip.name();
        const float peak = PeakOf(clip);
        EXPECT_GT(peak, 0.2f) << clip.name();
        EXPECT_LE(peak, 0.99f) << clip.name();
        if (IsMusic(n)) {
            EXPECT_GE(clip.length(), 30.f) << clip.name();
        } else {
            // Effects are short; the stingers and the explosion ring longest.
            EXPECT_LE(clip.length(), 5.f) << clip.name();
        }
    }
}

TEST(GameSounds, OneShotsStartAndEndInSilence) {
    const size_t fiveMs = 44100 * 5 / 1000;
    for (int i = 0; i < kSoundNameCount; ++i) {
        if (IsMusic(static_cast<SoundName>(i))) continue;
        const AudioClip& clip = *Clips()[static_cast<size_t>(i)];
        const float peak = PeakOf(clip);
        for (int c = 0; c < clip.channels(); ++c) {
            const std::vector<float> s = Samples(clip, c);
            ASSERT_GT(s.size(), 4 * fiveMs) << clip.name();
            // It rises out of silence: no step at the first sample, and the first half
            // millisecond stays well under the peak.
            EXPECT_LT(std::abs(s.front()), 0.002f) << clip.name();
            float onset = 0;
            for (size_t k = 0; k < fiveMs / 10; ++k) onset = std::max(onset, std::abs(s[k]));
            EXPECT_LE(onset, 0.3f * peak) << clip.name();
            // It has died away by its last 5 ms instead of being cut off, and ends at zero.
            EXPECT_LT(Rms(s, s.size() - fiveMs, s.size()), 0.02f * peak) << clip.name();
            EXPECT_LT(std::abs(s.back()), 0.002f) << clip.name();
        }
    }
}

TEST(GameSounds, TheTunesLoopWithoutASeamAndNeverFallSilent) {
    for (SoundName n : {SoundName::BG_Music, SoundName::InGame}) {
        const AudioClip& clip = *Clips()[static_cast<size_t>(n)];
        EXPECT_EQ(clip.channels(), 2) << clip.name();
        for (int c = 0; c < clip.channels(); ++c) {
            const std::vector<float> s = Samples(clip, c);
            // The step from the last sample to the first, as the loop plays it, is no bigger
            // than the music's own steps from sample to sample.
            std::vector<float> steps;
            for (size_t k = 1; k < s.size(); ++k) steps.push_back(std::abs(s[k] - s[k - 1]));
            std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                             steps.end());
            const float usual = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(s.front() - s.back()), std::max(usual, 0.005f)) << clip.name() << " channel " << c;
            // Music all the way through: no second of it is quiet.
            for (size_t from = 0; from + 44100 <= s.size(); from += 22050)
                EXPECT_GT(Rms(s, from, from + 44100), 0.02f) << clip.name() << " at " << from / 44100.f << " s";
        }
    }
}

// A coarse spectrogram: energy in half-octave bands from 63 Hz to 16 kHz over time slices that
// widen from 25 ms at the attack to 0.8 s at 0.8-1.6 s, in decibels below the loudest cell,
// floored at -40 dB. It tells a click from a chime and one cry from another, but not a sound
// from itself played a little faster or with other noise.
std::vector<float> Spectrogram(const std::vector<float>& samples) {
    constexpr int kBands = 17;
    const size_t edges[] = {0, 1102, 2205, 4410, 8820, 17640, 35280, 70560};  // 0, 25, 50 ... 1600 ms
    std::vector<double> cells;
    for (int band = 0; band < kBands; ++band) {
        Synth::Signal s;
        s.samples.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(
                                                                samples.size(), edges[std::size(edges) - 1])));
        Synth::Filter(s, Synth::FilterMode::BandPass, 63.f * std::exp2(0.5f * static_cast<float>(band)), 2.8f);
        for (size_t t = 0; t + 1 < std::size(edges); ++t) {
            double e = 0;
            for (size_t k = edges[t]; k < std::min(edges[t + 1], s.samples.size()); ++k)
                e += static_cast<double>(s.samples[k]) * s.samples[k];
            cells.push_back(e / static_cast<double>(edges[t + 1] - edges[t]));
        }
    }
    const double loudest = *std::max_element(cells.begin(), cells.end());
    std::vector<float> db;
    for (double e : cells) db.push_back(std::max(10.f * static_cast<float>(std::log10(e / loudest + 1e-12)), -40.f));
    return db;
}

float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    for (size_t k = 0; k < a.size(); ++k) sum += std::pow(a[k] - b[k], 2.0);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(a.size())));
}

// Near copies: a little faster (as if replayed at pitch 1.03) or with some hiss added.
std::vector<float> Faster(const std::vector<float>& s) {
    std::vector<float> out;
    for (double x = 0; x + 1 < static_cast<double>(s.size()); x += 1.03) {
        const size_t i = static_cast<size_t>(x);
        const float f = static_cast<float>(x - static_cast<double>(i));
        out.push_back(s[i] * (1 - f) + s[i + 1] * f);
    }
    return out;
}
std::vector<float> Hissing(std::vector<float> s) {
    uint32_t state = 12345;
    for (float& v : s) {
        state = state * 1664525u + 1013904223u;
        v += 0.003f * (static_cast<float>(state >> 8) / 8388608.f - 1.f);
    }
    return s;
}

// Near copies come within 1 dB a cell of their original; the closest two of the game's sounds
// (the two stingers) are 4 dB apart.
constexpr float kAlike = 2.f;

TEST(GameSounds, NoTwoClipsSoundAlike) {
    std::vector<std::vector<float>> spectra;
    for (const auto& clip : Clips()) spectra.push_back(Spectrogram(Samples(*clip)));
    // The measure sees a near copy for what it is.
    for (SoundName n : {SoundName::step1, SoundName::keukhichet, SoundName::ChainLightning2, SoundName::Gold}) {
        const std::vector<float> s = Samples(*Clips()[static_cast<size_t>(n)]);
        EXPECT_LT(Distance(spectra[static_cast<size_t>(n)], Spectrogram(Faster(s))), kAlike / 2) << SoundNameText(n);
        EXPECT_LT(Distance(spectra[static_cast<size_t>(n)], Spectrogram(Hissing(s))), kAlike / 2) << SoundNameText(n);
    }
    for (size_t a = 0; a < spectra.size(); ++a) {
        for (size_t b = a + 1; b < spectra.size(); ++b) {
            const float distance = Distance(spectra[a], spectra[b]);
            EXPECT_GT(distance, kAlike) << Clips()[a]->name() << " / " << Clips()[b]->name() << " differ by "
                                        << distance << " dB a cell";
        }
    }
}

TEST(GameSounds, TheSameSamplesOnAnyNumberOfThreads) {
    const std::vector<std::shared_ptr<const AudioClip>> two = GameSounds::MakeClips(2);
    ASSERT_EQ(two.size(), Clips().size());
    for (size_t i = 0; i < two.size(); ++i) {
        ASSERT_EQ(two[i]->samples(), Clips()[i]->samples()) << two[i]->name();
        EXPECT_TRUE(std::ranges::equal(two[i]->int16Data(), Clips()[i]->int16Data())) << two[i]->name();
    }
}

TEST(GameSounds, TheGameSceneHasItsSoundManagerWithEveryClip) {
    GameWorld world;
    GameSounds::UseStandIns(false);
    world.LoadGame();
    // A repeatable run takes the clips at the end of its second frame.
    world.Frames(2);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(world.Logged("the sound "));
    for (int i = 0; i < kSoundNameCount; ++i) {
        AudioSource* source = audio->Source(static_cast<SoundName>(i));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip(), Clips()[static_cast<size_t>(i)]);
    }
    EXPECT_TRUE(audio->Source(SoundName::BG_Music)->isPlaying());
    EXPECT_EQ(KeyValueStore::GetInt("soundBgSource"), 1);
    EXPECT_EQ(KeyValueStore::GetInt("sfxSound"), 1);
}

}  // namespace
