#include "content/GameSounds.h"

#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "content/GameMusic.h"
#include "content/SoundEffects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"

namespace GameSounds {
namespace {

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

std::once_flag g_started;
std::shared_future<ClipList> g_clips;

}  // namespace

ClipList MakeClips(int threads) {
    // The tunes first: they take the longest, so they start at once on their own threads while
    // the others share out the effects.
    std::vector<SoundName> order = {SoundName::BG_Music, SoundName::InGame};
    for (int i = 0; i < kSoundNameCount; ++i)
        if (!IsMusic(static_cast<SoundName>(i))) order.push_back(static_cast<SoundName>(i));
    std::vector<std::function<Synth::Signal()>> jobs;
    for (SoundName n : order) jobs.push_back([n] { return Render(n); });
    if (threads <= 0) threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1);
    const std::vector<Synth::Signal> signals = Synth::RenderAll(jobs, threads);
    ClipList clips(kSoundNameCount);
    for (size_t i = 0; i < order.size(); ++i)
        clips[static_cast<size_t>(order[i])] = Synth::ToClip(SoundNameText(order[i]), signals[i]);
    return clips;
}

Synth::Signal Render(SoundName name) {
    switch (name) {
        case SoundName::BG_Music:
            return GameMusic::MenuTune();
        case SoundName::InGame:
            return GameMusic::LevelTune();
        default:
            return SoundEffects::Render(name);
    }
}

void Prepare() {
    std::call_once(g_started, [] { g_clips = std::async(std::launch::async, [] { return MakeClips(); }).share(); });
}

const ClipList& Clips() {
    Prepare();
    return g_clips.get();
}

bool Export(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot make the folder " + dir.string() + ": " + ec.message();
        return false;
    }
    for (const auto& clip : Clips()) {
        std::string why;
        if (!WriteWav(*clip, dir / (clip->name() + ".wav"), &why)) {
            if (error) *error = why;
            return false;
        }
    }
    return true;
}

}  // namespace GameSounds
