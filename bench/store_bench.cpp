// The save file's cost on the game thread: one "Money" write, as every landing coin makes, and
// one read. Run on the disk the player's save lives on to see that disk's figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

void BM_MoneyWrite(benchmark::State& state) {
  TemporarySave save;
  if (!save.store()) return state.SkipWithError(save.notice().c_str());
  float money = 0.0f;
  for (auto _ : state) save.store()->SetFloat("Money", money += 1.0f);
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
