// What the game's sounds cost to make: all 38 clips on one thread, and as the game makes them
// at launch (every core but one), which is how long a game scene built at once would wait for
// them. The two tunes alone, since they are most of it.
#include <benchmark/benchmark.h>

#include "content/GameMusic.h"
#include "content/GameSounds.h"
#include "platform/audio/AudioClip.h"

namespace {

void Count(benchmark::State& state, const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    double seconds = 0;
    for (const auto& c : clips) seconds += c->lengthAsDouble();
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["audio_s"] = seconds;
}

void BM_GameSoundsOneThread(benchmark::State& state) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (auto _ : state) benchmark::DoNotOptimize((clips = GameSounds::MakeClips(1)).data());
    Count(state, clips);
}
BENCHMARK(BM_GameSoundsOneThread)->Unit(benchmark::kMillisecond);

void BM_GameSoundsAtLaunch(benchmark::State& state) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (auto _ : state) benchmark::DoNotOptimize((clips = GameSounds::MakeClips()).data());
    Count(state, clips);
}
BENCHMARK(BM_GameSoundsAtLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MenuTune(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::MenuTune().samples.data());
}
BENCHMARK(BM_MenuTune)->Unit(benchmark::kMillisecond);

void BM_LevelTune(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::LevelTune().samples.data());
}
BENCHMARK(BM_LevelTune)->Unit(benchmark::kMillisecond);

}  // namespace
