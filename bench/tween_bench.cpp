// Cost of the tween phase: 10,000 running tweens advanced once per frame.
//
// Each benchmark starts the tweens once with durations far longer than the run, so every
// iteration is one steady-state frame of the tween phase with every tween still running. The
// `per_tween` counter is the time of one advance divided by the number of tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween.h"
#include "platform/world.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kLong = 1.0e6f;  // seconds: never ends during a run

struct Scene {
  cr::World world;
  std::vector<cr::GameObject*> objects;
  std::vector<float> numbers = std::vector<float>(kTweens, 0.0f);
  int updates = 0;
  Scene() {
    world.tweens().Reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) objects.push_back(&world.CreateObject("o"));
  }
};

void ReportPerTween(benchmark::State& state) {
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(kTweens),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// World-position moves on root objects, the game's commonest tween, with an update callback.
void BM_AdvanceMoves(benchmark::State& state) {
  Scene scene;
  cr::Tweens& tw = scene.world.tweens();
  for (cr::GameObject* o : scene.objects)
    tw.Move(*o, {1.0f, 2.0f, 3.0f}, kLong).OnUpdate([&scene] { ++scene.updates; });
  for (auto _ : state) tw.Advance(kDt);
  benchmark::DoNotOptimize(scene.updates);
  ReportPerTween(state);
}
BENCHMARK(BM_AdvanceMoves);

// A mix of every kind the game uses, with eases other than the default.
void BM_AdvanceMixed(benchmark::State& state) {
  Scene scene;
  cr::Tweens& tw = scene.world.tweens();
  for (int i = 0; i < kTweens; ++i) {
    cr::GameObject& o = *scene.objects[static_cast<std::size_t>(i)];
    float* number = &scene.numbers[static_cast<std::size_t>(i)];
    switch (i % 5) {
      case 0: tw.Move(o, {1.0f, 2.0f, 3.0f}, kLong).SetEase(cr::Ease::Linear); break;
      case 1: tw.MoveX(o, 4.0f, kLong).SetEase(cr::Ease::InOutSine); break;
      case 2: tw.LocalRotate(o, {0.0f, 90.0f, 0.0f}, kLong).SetEase(cr::Ease::OutBack); break;
      case 3: tw.Jump(o, {0.0f, 0.0f, 5.0f}, 5.0f, 1, kLong); break;
      default:
        tw.Number([number] { return *number; }, [number](float v) { *number = v; }, 100.0f, kLong);
        break;
    }
  }
  for (auto _ : state) tw.Advance(kDt);
  benchmark::DoNotOptimize(scene.numbers.data());
  ReportPerTween(state);
}
BENCHMARK(BM_AdvanceMixed);

// A whole frame of a world whose only work is the 10,000 moves, for scale.
void BM_WorldStepWithMoves(benchmark::State& state) {
  Scene scene;
  cr::Tweens& tw = scene.world.tweens();
  for (cr::GameObject* o : scene.objects) tw.Move(*o, {1.0f, 2.0f, 3.0f}, kLong);
  for (auto _ : state) scene.world.Step(kDt);
  ReportPerTween(state);
}
BENCHMARK(BM_WorldStepWithMoves);

}  // namespace

BENCHMARK_MAIN();
