// Speed of every shipped level played headless, as `chainrun sim` plays it: the level loaded in a
// fresh world from the content folder, stepped at 60 frames a second by its input script (the
// bot where the level has none) until the level is won or two game minutes pass.
//
// One iteration is one whole play of the level, its scene load included. The `x_real_time`
// counter is game seconds per second of the process's CPU time, which on an idle machine is its
// wall time; `game_seconds` says how long the play lasted. The world is built and the content
// parsed outside the timed part. Run as `level_bench --benchmark_filter=runner_level1` for one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "auto_player.h"
#include "game/game_setup.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLongestPlay = 120.0;
const std::string kContent = CHAINRUN_CONTENT_DIR;

/// Stops the play at the level's win.
class WinWatch final : public cr::WorldObserver {
 public:
  void OnEventRaised(std::string_view name, double) override { won_ = won_ || name == "OnSuccess"; }
  bool won() const { return won_; }

 private:
  bool won_ = false;
};

/// A fresh world with the whole game and the content folder loaded, as a headless run has it.
struct LevelWorld {
  cr::Registry registry;
  std::unique_ptr<cr::World> world;
  cr::Content content;
  std::unique_ptr<cr::ScriptedInput> script;
  std::unique_ptr<cr::app::AutoPlayer> bot;
  WinWatch watch;

  /// `scriptPath` empty: the bot plays. False with `error` when the content or script fails.
  bool Open(const std::string& scriptPath, std::string& error) {
    cr::RegisterGame(registry);
    world = std::make_unique<cr::World>(cr::WorldConfig{});
    cr::InstallEngine(*world);
    std::vector<cr::ContentError> errors;
    if (!content.Load(kContent, registry, world->assets(), errors)) {
      error = errors.empty() ? "content does not load" : errors.front().ToString();
      return false;
    }
    world->SetSceneSource(&content);
    if (scriptPath.empty()) {
      bot = std::make_unique<cr::app::AutoPlayer>(*world);
      world->input().SetSource(bot.get());
    } else {
      script = cr::ScriptedInput::LoadFile(scriptPath, error);
      if (!script) return false;
      world->input().SetSource(script.get());
    }
    world->SetObserver(&watch);
    return true;
  }

  /// Plays scene `index` to its win or the time limit; returns the game seconds played.
  double Play(int index) {
    world->LoadSceneNow(index);
    while (!watch.won() && world->time() < kLongestPlay) world->Step(kFrame);
    return world->time();
  }

  ~LevelWorld() {
    if (!world) return;
    world->input().SetSource(nullptr);
    world->SetObserver(nullptr);
  }
};

void PlayLevel(benchmark::State& state, int index, const std::string& scriptPath) {
  double gameSeconds = 0.0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<LevelWorld>();
    std::string error;
    if (!level->Open(scriptPath, error)) {
      state.SkipWithError(error.c_str());
      state.ResumeTiming();
      break;
    }
    state.ResumeTiming();
    gameSeconds += level->Play(index);
    won = won && level->watch.won();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["won"] = won ? 1.0 : 0.0;
}

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

/// One benchmark per scene of the build after the launch scene, named after its file.
bool RegisterLevels() {
  LevelWorld probe;
  std::string error;
  if (!probe.Open("", error)) {
    std::fprintf(stderr, "level_bench: %s\n", error.c_str());
    return false;
  }
  for (int index = 1; index < probe.content.sceneCount(); ++index) {
    const std::string stem = Stem(probe.content.sceneFile(index));
    std::string script = kContent + "/inputs/" + stem + ".txt";
    if (!std::filesystem::exists(script)) script.clear();
    const std::string name = "BM_Level/" + stem + (script.empty() ? "/autoplay" : "/script");
    benchmark::RegisterBenchmark(name.c_str(), [index, script](benchmark::State& s) { PlayLevel(s, index, script); })
        ->Unit(benchmark::kMillisecond);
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
