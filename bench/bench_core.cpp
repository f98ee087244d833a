// Per-frame cost of the engine core: behaviours with an Update each, and routines waiting.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

// About the least an Update can do, so that the frame's figure is mostly the cost of calling it.
class Spinner : public Behaviour {
    RINGFALL_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

// Its routine never ends: it sleeps half a second, counts and sleeps again. At 60 frames a second
// that is some 30 frames of waiting for each one that resumes it.
class Waiter : public Behaviour {
    RINGFALL_COMPONENT(Waiter)
public:
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            ++ticks;
        }
    }
    void Start() override { StartCoroutine(Tick()); }
};

void BM_FrameWithUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("s")->AddComponent<Spinner>();
    // One frame before timing, so that first-frame work on the new objects is not measured.
    engine.RunFrame(1.f / 60);
    for (auto _ : state) engine.RunFrame(1.f / 60);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->SetEnabled(true);
    }
    // Run untimed so that Start has launched the routines and the loop measures frames in which
    // they wait.
    engine.RunFrame(1.f / 60);
    for (auto _ : state) engine.RunFrame(1.f / 60);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace
