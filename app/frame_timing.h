#pragma once
// Per-frame cost of a run, for the reports of `sim` and `play`: wall time of the whole step and
// of its physics steps, and heap allocations made inside the step.
//
// A frame is steady when it starts at least a second after the latest scene load and loads no
// scene itself; the report gives the allocation peak over steady frames apart, since loads and
// the first second of a level (its first copies, pools growing) allocate by design.
#include <chrono>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/world.h"

namespace cr::app {

/// When the program's own code began (its static set-up, after the shared libraries loaded).
std::chrono::steady_clock::time_point ProgramStart();

class FrameTiming {
 public:
  /// Room for `frames` samples, so recording never allocates during a run of known length.
  void Reserve(std::size_t frames) { samples_.reserve(frames); }
  /// Steps the world once by `dt` and records what the step cost.
  void Step(World& world, float dt);
  std::size_t frames() const { return samples_.size(); }

  /// {"frame_ms": {mean, p50, p99, max}, "physics_ms": {...},
  ///  "allocations_per_frame": {mean, max, steady_max}}.
  nlohmann::json ToJson() const;

 private:
  struct Sample {
    double stepSeconds;
    double physicsSeconds;
    std::uint64_t allocations;
    bool steady;
  };
  std::vector<Sample> samples_;
};

}  // namespace cr::app
