// The save file's cost on the game thread: one "Money" write, as every landing coin makes, and
// one read. Run on the disk the player's save lives on to see that disk's figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// A fresh save file in its own temporary folder, removed afterwards.
class TemporarySave {
 public:
  TemporarySave() {
    std::string pattern = (fs::temp_directory_path() / "chainrun-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = OpenSaveFile((dir_ / "save.db").string(), notice_);
  }
  ~TemporarySave() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Store* store() const { return store_.get(); }
  const std::string& notice() const { return notice_; }

 private:
  fs::path dir_;
  std::string notice_;
  std::unique_ptr<Store> store_;
};

// Each write is timed on its own, so the writes that land on a log checkpoint show in the tail:
// p99, p99.9 and max are reported next to the mean. Run it long enough to cross several checkpoints
// (--benchmark_min_time=2s).
void BM_MoneyWrite(benchmark::State& state) {
  TemporarySave save;
  if (!save.store()) return state.SkipWithError(save.notice().c_str());
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  float money = 0.0f;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    save.store()->SetFloat("Money", money += 1.0f);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
  state.counters["max_us"] = micros.back();
  state.SetLabel(save.store()->writeProblem().empty() ? "written" : "writes failing");
}
BENCHMARK(BM_MoneyWrite)->Unit(benchmark::kMicrosecond);

void BM_MoneyRead(benchmark::State& state) {
  TemporarySave save;
  if (!save.store()) return state.SkipWithError(save.notice().c_str());
  save.store()->SetFloat("Money", 1.0f);
  for (auto _ : state) benchmark::DoNotOptimize(save.store()->GetFloat("Money", 0.0f));
}
BENCHMARK(BM_MoneyRead);

}  // namespace
}  // namespace cr

BENCHMARK_MAIN();
