#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "auto_player.h"
#include "commands.h"
#include "frame/key.h"
#include "frame_timing.h"
#include "hub/buy_new_thing.h"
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

/// What the store held when the run began, to tell what the run changed.
struct StoredBefore {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
};

/// Areas opened in the run: an area pad stores "IsBought" + its name as 1 when bought; a pad paid
/// in parts stores the amount paid in as a float, and opens when that reaches its price.
nlohmann::json AreasOpened(World& world, const StoredBefore& before) {
  auto areas = nlohmann::json::array();
  const std::string prefix(Key::IsBought);
  for (const auto& [key, value] : world.store().AllInts()) {
    const auto old = before.ints.find(key);
    if (key.rfind(prefix, 0) == 0 && value == 1 && (old == before.ints.end() || old->second != 1))
      areas.push_back(key.substr(prefix.size()));
  }
  std::vector<BuyNewThing*> parts;
  world.FindAll(parts);
  for (const BuyNewThing* pad : parts) {
    const auto old = before.floats.find(prefix + pad->gameObject().name());
    const float was = old == before.floats.end() ? 0.0f : old->second;
    if (pad->openPart >= pad->cost && was < pad->cost) areas.push_back(pad->gameObject().name());
  }
  return areas;
}

/// What the bot did in the run: money it earned, upgrades bought and hub areas opened, read
/// from the store as it was before and after.
nlohmann::json AutoplayJson(const AutoPlayer& bot, const StoredBefore& before, World& world) {
  Store& store = world.store();
  nlohmann::json upgrades = nlohmann::json::object();
  for (const auto& [key, value] : store.AllInts()) {
    const auto old = before.ints.find(key);
    const int was = old == before.ints.end() ? 0 : old->second;
    if (key.rfind("Button", 0) == 0 && key.find("_Level") != std::string::npos && value > std::max(was, 1))
      upgrades[key] = value - std::max(was, 1);
  }
  return {{"money_earned", bot.moneyEarned()},
          {"money_end", store.GetFloat("Money", 0.0f)},
          {"upgrades_bought", upgrades},
          {"areas_opened", AreasOpened(world, before)}};
}

int RunSim(const Options& o) {
  auto session = OpenSession(o, StorePolicy::Ephemeral);
  if (!session) return 2;
  World& world = *session->world;
  const StoredBefore storedBefore{world.store().AllInts(), world.store().AllFloats()};
  AutoPlayer bot(world);
  if (o.autoplay) world.input().SetSource(&bot);
  SimRecorder recorder(o.until);
  const auto wallStart = std::chrono::steady_clock::now();
  // The launch scene built for its survivors is the run's set-up, not one of its loads.
  const int firstScene = PrepareFirstScene(*session, o);
  world.SetObserver(&recorder);
  world.LoadSceneNow(firstScene);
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

  nlohmann::json report = BuildSimReport(world, recorder, Probes(*session, o), totals, o.until.has_value());
  if (o.autoplay) report["autoplay"] = AutoplayJson(bot, storedBefore, world);
  world.input().SetSource(nullptr);
  world.SetObserver(nullptr);
  if (!WriteReport(report, o.reportPath)) return 2;
  if (o.until && !recorder.untilReached()) {
    std::fprintf(stderr, "chainrun: '%s' did not happen within %.3f game seconds\n", o.until->c_str(), limit);
    return 3;
  }
  return 0;
}

}  // namespace cr::app
