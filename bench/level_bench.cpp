// Speed of every shipped level played headless, as `chainrun sim` plays it: the level loaded in a
// fresh world from the content folder, stepped at 60 frames a second by its input script (the
// bot where the level has none) until the level is won or two game minutes pass.
//
// One iteration is one whole play of the level, its scene load included. The `x_real_time`
// counter is game seconds per second of the process's CPU time, which on an idle machine is its
// wall time; `game_seconds` says how long the play lasted. The world is built and the content
// parsed outside the timed part. Run as `level_bench --benchmark_filter=runner_level1` for one.
//
// BM_LoadScene/<scene> times the load alone: the scene built in a fresh world and its first
// frame, where Start fills the level's pools of copies, as the level's figure counts them.
// BM_LoadContent times what every start of the game does before any scene: the engine set up and
// the content folder loaded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "level_play.h"

namespace {

constexpr double kLongestPlay = 120.0;

void PlayLevel(benchmark::State& state, int index, const std::string& scriptPath) {
  double gameSeconds = 0.0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<cr::bench::LevelPlay>();
    std::string error;
    if (!level->Open(scriptPath, error)) {
      state.SkipWithError(error.c_str());
      state.ResumeTiming();
      break;
    }
    state.ResumeTiming();
    gameSeconds += level->Play(index, kLongestPlay);
    won = won && level->watch.won();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["won"] = won ? 1.0 : 0.0;
}

void LoadScene(benchmark::State& state, int index) {
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<cr::bench::LevelPlay>();
    std::string error;
    if (!level->Open("", error)) {
      state.SkipWithError(error.c_str());
      state.ResumeTiming();
      break;
    }
    state.ResumeTiming();
    level->world->LoadSceneNow(index);
    level->world->Step(cr::bench::kFrame);
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}

void LoadContent(benchmark::State& state) {
  for (auto _ : state) {
    auto level = std::make_unique<cr::bench::LevelPlay>();
    std::string error;
    if (!level->Open("", error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}

/// BM_LoadContent, then two benchmarks per scene of the build after the launch scene, named after
/// its file: its play and its load.
bool RegisterLevels() {
  cr::bench::LevelPlay probe;
  std::string error;
  if (!probe.Open("", error)) {
    std::fprintf(stderr, "level_bench: %s\n", error.c_str());
    return false;
  }
  benchmark::RegisterBenchmark("BM_LoadContent", LoadContent)->Unit(benchmark::kMillisecond);
  for (int index = 1; index < probe.content.sceneCount(); ++index) {
    const std::string script = probe.ScriptOf(index);
    const std::string name = "BM_Level/" + probe.SceneName(index) + (script.empty() ? "/autoplay" : "/script");
    benchmark::RegisterBenchmark(name.c_str(), [index, script](benchmark::State& s) { PlayLevel(s, index, script); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LoadScene/" + probe.SceneName(index)).c_str(),
                                 [index](benchmark::State& s) { LoadScene(s, index); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv) || !RegisterLevels()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
