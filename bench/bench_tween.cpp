// Per-frame cost of the tween system with many live tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Value : Behaviour {
    RINGFALL_COMPONENT(Value)
public:
    float v = 0;
};

enum Kind { kMove, kLocalMoveAxis, kRotateIncremental, kScale, kFloat, kMixed };

// `count` objects, each with one endless tween of the chosen kind (mixed: kinds in turn).
void StartTweens(int count, int kind) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("T");
        Transform* t = go->transform();
        const int k = kind == kMixed ? i % kMixed : kind;
        switch (k) {
            case kMove:
                Tween::Move(t, {10.f, 0, static_cast<float>(i)}, 2.f).SetLoops(-1, LoopType::Yoyo);
                break;
            case kLocalMoveAxis:
                Tween::LocalMoveX(t, 268.f, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
                break;
            case kRotateIncremental:
                Tween::LocalRotate(t, {0, 10, 0}, 0.1f, RotateMode::LocalAxisAdd)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
                break;
            case kScale:
                Tween::Scale(t, 2.f, 1.5f).SetLoops(-1, LoopType::Restart);
                break;
            case kFloat: {
                auto* v = go->AddComponent<Value>();
                Tween::To(
                    v, [v] { return v->v; }, [v](float x) { v->v = x; }, 1.f, 1.f)
                    .SetLoops(-1);
                break;
            }
        }
    }
}

void BM_TweenFrame(benchmark::State& state) {
    Engine engine;
    engine.SetSimulatedClock(true);
    StartTweens(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine.RunFrame(kFrame);  // every tween has read its start value
    for (auto _ : state) engine.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
}
BENCHMARK(BM_TweenFrame)
    ->ArgNames({"tweens", "kind"})
    ->Args({10000, kMove})
    ->Args({10000, kLocalMoveAxis})
    ->Args({10000, kRotateIncremental})
    ->Args({10000, kScale})
    ->Args({10000, kFloat})
    ->Args({10000, kMixed})
    ->Args({1000, kMixed})
    ->Unit(benchmark::kMicrosecond);

// The same frame with the objects but no tweens: what the frame costs without them.
void BM_FrameWithoutTweens(benchmark::State& state) {
    Engine engine;
    engine.SetSimulatedClock(true);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("T");
    engine.RunFrame(kFrame);
    for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_FrameWithoutTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making 10,000 short tweens, letting them finish and clearing them: the churn of a busy fight.
void BM_TweenChurn(benchmark::State& state) {
    Engine engine;
    engine.SetSimulatedClock(true);
    std::vector<Transform*> ts;
    for (int i = 0; i < 10000; ++i) ts.push_back(GameObject::Create("T")->transform());
    for (auto _ : state) {
        for (Transform* t : ts) Tween::Scale(t, 0.f, kFrame);
        engine.RunFrame(kFrame);
        engine.RunFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
