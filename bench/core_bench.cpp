// Engine core costs: per-frame dispatch against a plain loop, sleeping routines, and heap
// allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/heap_counter.h"
#include "platform/world.h"

namespace cr {
namespace {

constexpr int kCount = 10'000;
constexpr float kDt = 1.0f / 60.0f;

struct Counter : Component {
  float value = 0.0f;
  void Update() override { value += deltaStep; }
  float deltaStep = 1.0f;
};

void BM_EngineDispatch(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("c").AddComponent<Counter>();
  world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineDispatch);

// The same components, laid out in memory by the same world, updated by a bare loop of virtual
// calls: the difference to BM_EngineDispatch is what the engine's dispatch costs.
void BM_PlainLoop(benchmark::State& state) {
  World world;
  std::vector<Counter*> items;
  for (int i = 0; i < kCount; ++i) items.push_back(&world.CreateObject("c").AddComponent<Counter>());
  for (auto _ : state) {
    for (Counter* item : items) static_cast<Component*>(item)->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLoop);


struct Sleeper : Component {
  Routine Nap() {
    for (;;) co_await Wait(1000.0f);
  }
};

void BM_SleepingRoutines(benchmark::State& state) {
  World world;
  GameObject& o = world.CreateObject("host");
  auto& host = o.AddComponent<Sleeper>();
  for (int i = 0; i < kCount; ++i) host.StartRoutine(host.Nap());
  world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  state.counters["routines"] = static_cast<double>(world.routines().runningCount());
}
BENCHMARK(BM_SleepingRoutines);

void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_EmptyFrame);

// Heap allocations per frame over ten seconds of frames, once the benchmark has warmed up.
double AllocationsPerFrame(World& world) {
  const std::uint64_t before = HeapAllocationCount();
  constexpr int kFrames = 600;
  for (int i = 0; i < kFrames; ++i) world.Step(kDt);
  return static_cast<double>(HeapAllocationCount() - before) / kFrames;
}

void BM_HeapAllocationsPerFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < 100; ++i) world.CreateObject("counter").AddComponent<Counter>();
  for (auto _ : state) world.Step(kDt);
  state.counters["allocs_per_frame"] = AllocationsPerFrame(world);
}
BENCHMARK(BM_HeapAllocationsPerFrame);

void BM_RoutineStartAndResumeAllocations(benchmark::State& state) {
  World world;
  struct Starter : Component {
    void Update() override { StartRoutine(Blink()); }
    Routine Blink() { co_await NextFrame(); }
  };
  for (int i = 0; i < 100; ++i) world.CreateObject("s").AddComponent<Starter>();
  for (auto _ : state) world.Step(kDt);
  state.counters["allocs_per_frame"] = AllocationsPerFrame(world);
}
BENCHMARK(BM_RoutineStartAndResumeAllocations);

}  // namespace
}  // namespace cr

BENCHMARK_MAIN();
