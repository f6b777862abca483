/*
 * Times each world step and counts the heap allocations made in it, then condenses the samples
 * into a JSON report. Step appends one sample per call, and ToJson only reads them, so a report
 * can be taken at any point in a run. Times stay in seconds until Spread turns them into
 * milliseconds.
 */
#include "frame_timing.h"

#include <algorithm>
#include <chrono>

#include "platform/heap_counter.h"

namespace cr::app {

namespace {

constexpr double kSettleSeconds = 1.0;

const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// Mean, median, 99th percentile and maximum of `values`, in milliseconds.
nlohmann::json Spread(std::vector<double> values) {
  if (values.empty()) return {{"mean", 0.0}, {"p50", 0.0}, {"p99", 0.0}, {"max", 0.0}};
  std::sort(values.begin(), values.end());
  double sum = 0.0;
  for (double v : values) sum += v;
  // Takes the rank rounded down, without interpolation: of 10 values, p99 reads index 8 (0.99 * 9
  // = 8.91), the second largest.
  auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))]; };
  constexpr double kMs = 1000.0;
  return {{"mean", kMs * sum / static_cast<double>(values.size())},
          {"p50", kMs * at(0.5)},
          {"p99", kMs * at(0.99)},
          {"max", kMs * values.back()}};
}

}  // namespace

std::chrono::steady_clock::time_point ProgramStart() { return kProgramStart; }

void FrameTiming::Step(World& world, float dt) {
  using Clock = std::chrono::steady_clock;
  // Read before the step because the step may load a scene; line up with the comparison
  // afterwards, which then finds a different load time.
  const double loadBefore = world.sceneLoadTime();
  const bool settled = world.time() - loadBefore >= kSettleSeconds;
  const std::uint64_t allocationsBefore = HeapAllocationCount();
  const Clock::time_point start = Clock::now();
  world.Step(dt);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::uint64_t allocations = HeapAllocationCount() - allocationsBefore;
  const bool steady = settled && world.sceneLoadTime() == loadBefore;
  // Recorded after the second count is read, so growth of samples_ is not charged to the frame.
  samples_.push_back({seconds, world.physicsSeconds(), allocations, steady});
}

nlohmann::json FrameTiming::ToJson() const {
  std::vector<double> steps;
  std::vector<double> physics;
  std::uint64_t total = 0;
  std::uint64_t most = 0;
  std::uint64_t steadyMost = 0;
  for (const Sample& s : samples_) {
    steps.push_back(s.stepSeconds);
    physics.push_back(s.physicsSeconds);
    total += s.allocations;
    most = std::max(most, s.allocations);
    if (s.steady) steadyMost = std::max(steadyMost, s.allocations);
  }
  const double mean = samples_.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(samples_.size());
  return {{"frame_ms", Spread(std::move(steps))},
          {"physics_ms", Spread(std::move(physics))},
          {"allocations_per_frame", {{"mean", mean}, {"max", most}, {"steady_max", steadyMost}}}};
}

}  // namespace cr::app
