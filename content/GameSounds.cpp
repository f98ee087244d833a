#include "content/GameSounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "content/GameMusic.h"
#include "content/SoundEffects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/BackgroundPriority.h"

namespace GameSounds {
namespace {

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

// The process's one set of clips, made once.
struct Library {
    std::once_flag started;
    std::atomic<bool> abandoned{false};
    std::shared_future<ClipList> clips;
    bool standIns = false;
    // A run that ends before it needed the clips (a short headless run, say) must not wait for
    // all of them at exit: the sounds not yet begun are skipped, and only those under way are
    // waited for, by the future's destructor, which runs after this.
    ~Library() { abandoned = true; }
};
Library g_library;

ClipList Make(int threads, const std::atomic<bool>* abandoned) {
    // The tunes first: they take the longest, so they start at once on their own threads while
    // the others share out the effects.
    std::vector<SoundName> order = {SoundName::BG_Music, SoundName::InGame};
    for (int i = 0; i < kSoundNameCount; ++i)
        if (!IsMusic(static_cast<SoundName>(i))) order.push_back(static_cast<SoundName>(i));
    std::vector<std::function<Synth::Signal()>> jobs;
    for (SoundName n : order)
        jobs.push_back([n, abandoned] {
            // The background synthesis runs while the game starts: it must not slow the first
            // frame down.
            if (abandoned) BackgroundPriority::LowerCurrentThread();
            return abandoned && *abandoned ? Synth::Signal{} : Render(n);
        });
    if (threads <= 0) threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1);
    const std::vector<Synth::Signal> signals = Synth::RenderAll(jobs, threads);
    ClipList clips(kSoundNameCount);
    for (size_t i = 0; i < order.size(); ++i)
        clips[static_cast<size_t>(order[i])] = Synth::ToClip(SoundNameText(order[i]), signals[i]);
    return clips;
}

}  // namespace

ClipList MakeClips(int threads) { return Make(threads, nullptr); }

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
    std::call_once(g_library.started, [] {
        g_library.clips = std::async(std::launch::async, [] { return Make(0, &g_library.abandoned); }).share();
    });
}

void UseStandIns(bool standIns) { g_library.standIns = standIns; }

bool UsingStandIns() { return g_library.standIns; }

bool Ready() {
    if (g_library.standIns) return true;
    Prepare();
    return g_library.clips.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const ClipList& Clips() {
    if (g_library.standIns) {
        static const ClipList silence = [] {
            ClipList out;
            for (int i = 0; i < kSoundNameCount; ++i)
                out.push_back(Synth::ToClip(SoundNameText(static_cast<SoundName>(i)), Synth::Signal::Silence(0.1f)));
            return out;
        }();
        return silence;
    }
    Prepare();
    return g_library.clips.get();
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
