#pragma once
// The JSON report of a headless run.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/world.h"
#include "sim_recorder.h"

namespace cr::app {

struct SimTotals {
  std::int64_t frames = 0;
  double wallSeconds = 0.0;
  bool untilReached = false;
  nlohmann::json timing;  ///< FrameTiming::ToJson of the run
};

/// Builds the report: scene, loads, events, analytics, haptics, sounds, store, probes, frames,
/// sim_seconds, wall_seconds, timing (and until_reached when the run had --until), and
/// missing_objects: each scene object the game looked for by name and did not find.
nlohmann::json BuildSimReport(World& world, const SimRecorder& recorder, const nlohmann::json& probes,
                              const SimTotals& totals, bool hadUntil);

/// Writes a report to `path`, or to stdout when none; false after printing why it could not.
bool WriteReport(const nlohmann::json& report, const std::optional<std::string>& path);

}  // namespace cr::app
