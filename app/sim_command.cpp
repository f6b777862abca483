#include <chrono>
#include <cstdio>

#include "commands.h"
#include "frame_timing.h"
#include "session.h"
#include "sim_recorder.h"
#include "sim_report.h"

namespace cr::app {

namespace {

// Without --seconds a run with --until gives up after ten game minutes; a plain run lasts 10 s.
double TimeLimit(const Options& o) {
  if (o.seconds) return *o.seconds;
  return o.until ? 600.0 : 10.0;
}

nlohmann::json Probes(Session& s, const Options& o) {
  nlohmann::json probes = nlohmann::json::object();
  for (const std::string& probe : o.probes) {
    auto value = ProbeField(*s.world, s.registry, probe);
    probes[probe] = value ? *value : nlohmann::json();
  }
  return probes;
}

void ReportBuildErrors(const Content& content) {
  for (const auto& e : content.buildErrors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
}

}  // namespace

int RunSim(const Options& o) {
  auto session = OpenSession(o, StorePolicy::Ephemeral);
  if (!session) return 2;
  World& world = *session->world;
  SimRecorder recorder(o.until);
  world.SetObserver(&recorder);

  const auto wallStart = std::chrono::steady_clock::now();
  world.LoadSceneNow(o.scene);
  const double limit = TimeLimit(o);
  SimTotals totals;
  FrameTiming timing;
  timing.Reserve(static_cast<std::size_t>(limit / o.dt) + 2);
  constexpr double kEpsilon = 1e-9;
  while (world.time() + kEpsilon < limit && !recorder.untilReached()) {
    timing.Step(world, o.dt);
    ++totals.frames;
  }
  totals.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  totals.untilReached = recorder.untilReached();
  totals.timing = timing.ToJson();
  ReportBuildErrors(session->content);

  const nlohmann::json report = BuildSimReport(world, recorder, Probes(*session, o), totals, o.until.has_value());
  world.SetObserver(nullptr);
  if (!WriteReport(report, o.reportPath)) return 2;
  if (o.until && !recorder.untilReached()) {
    std::fprintf(stderr, "chainrun: '%s' did not happen within %.3f game seconds\n", o.until->c_str(), limit);
    return 3;
  }
  return 0;
}

}  // namespace cr::app
