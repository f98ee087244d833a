// Taking effects and numbers from the object pool: the cost of one take, and how many heap
// allocations it makes: none once the engine's lists have grown (steady_allocs_per_take).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "content/EffectsFactory.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of this program is counted (this binary only). Kept out of line, so the
// compiler never sees a malloc'd pointer reach free through an inlined pair.
__attribute__((noinline)) void* CountedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void CountedFree(void* p) noexcept { std::free(p); }

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace {

constexpr float kFrame = 1.f / 60.f;

// A scene with the game's pool, warmed up: every copy of `tag` has been taken and has played out
// once, so the engine's lists have grown to their working size.
ObjectPool* WarmPool(Engine& engine, const std::string& tag) {
    engine.SetSimulatedClock(true);
    EffectsFactory::AddObjectPool();
    ObjectPool* pool = ObjectPool::Instance();
    engine.RunFrame(kFrame);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < EffectsFactory::PoolSize(tag); ++i) pool->SpawnFx({float(i), 1, 0}, {}, tag);
        for (int f = 0; f < 240; ++f) engine.RunFrame(kFrame);
    }
    return pool;
}

// Allocations once the engine's lists have grown to fit what the takes switch on: the takes
// after the first four turns of the ring.
struct Steady {
    long allocations = 0, takes = 0;
    void Count(long take, int ringSize, long made) {
        if (take < 4L * ringSize) return;
        allocations += made;
        ++takes;
    }
    void Report(benchmark::State& state) const {
        state.counters["steady_allocs_per_take"] = double(allocations) / double(takes ? takes : 1);
    }
};

// One effect taken per iteration; a frame runs after each full turn of the ring, so copies come
// back both still playing and switched off.
void BM_SpawnFx(benchmark::State& state, const char* tag) {
    Engine engine;
    ObjectPool* pool = WarmPool(engine, tag);
    const int size = EffectsFactory::PoolSize(tag);
    long allocations = 0, takes = 0;
    Steady steady;
    int i = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(pool->SpawnFx({float(i % 7), 1, float(i % 5)}, {}, tag));
        const long made = g_allocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        steady.Count(takes, size, made);
        ++takes;
        if (++i % size == 0) {
            state.PauseTiming();
            for (int f = 0; f < 30; ++f) engine.RunFrame(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_take"] = double(allocations) / double(takes ? takes : 1);
    steady.Report(state);
}
BENCHMARK_CAPTURE(BM_SpawnFx, splash, "FxMauToe")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpawnFx, lightning, "FxThunder")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpawnFx, gate, "FxGate")->Unit(benchmark::kMicrosecond);

// Numbers: the pool's part is the same, then the label sets its text and starts its own
// animation.
void BM_SpawnDamageTxt(benchmark::State& state) {
    Engine engine;
    ObjectPool* pool = WarmPool(engine, "FxMauToe");
    long allocations = 0, takes = 0;
    Steady steady;
    int i = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        pool->SpawnDamageTxtFromPool({float(i % 7), 1, 0}, {}, -(i % 300), "DamageTxt");
        const long made = g_allocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        steady.Count(takes, 32, made);
        ++takes;
        if (++i % 32 == 0) {
            state.PauseTiming();
            for (int f = 0; f < 70; ++f) engine.RunFrame(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_take"] = double(allocations) / double(takes ? takes : 1);
    steady.Report(state);
}
BENCHMARK(BM_SpawnDamageTxt)->Unit(benchmark::kMicrosecond);

}  // namespace
