/*
 * Gathers what a headless run left behind into one JSON object and writes it out as text.
 * BuildSimReport reads the world, the recorder and the caller's totals once stepping is over, with
 * a small helper for each list that needs names looked up or fields picked. WriteReport takes the
 * finished object and knows nothing of its contents.
 */
#include "sim_report.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "frame/named_objects.h"

namespace cr::app {

namespace {

nlohmann::json AnalyticsJson(const Analytics& analytics) {
  // Starting from an explicit array makes an empty list print as [] and not null.
  auto list = nlohmann::json::array();
  for (const AnalyticsReport& r : analytics.reports()) {
    nlohmann::json entry{{"time", r.time}, {"event", AnalyticsEventName(r.event)}};
    // Without a level the key is left out, so readers must test for it.
    if (r.level) entry["level"] = *r.level;
    list.push_back(std::move(entry));
  }
  return list;
}

nlohmann::json HapticsJson(const Haptics& haptics) {
  auto list = nlohmann::json::array();
  // Each inner pair begins with a string, so the library builds an object with two keys, not
  // nested arrays.
  for (const HapticPlay& p : haptics.played()) list.push_back({{"time", p.time}, {"preset", HapticTypeName(p.type)}});
  return list;
}

nlohmann::json SoundsJson(const Sounds& sounds) {
  auto list = nlohmann::json::array();
  for (const SoundPlay& p : sounds.played()) list.push_back({{"time", p.time}, {"sound", SoundEffectName(p.effect)}});
  return list;
}

nlohmann::json MissingObjectsJson(const NamedObjects& names) {
  auto list = nlohmann::json::array();
  for (const NamedObjects::Missing& m : names.missing()) list.push_back({{"scene", m.scene}, {"name", m.name}});
  return list;
}

}  // namespace

nlohmann::json BuildSimReport(World& world, const SimRecorder& recorder, const nlohmann::json& probes,
                              const SimTotals& totals, bool hadUntil) {
  // Objects of this JSON type keep their keys sorted, so the order of assignments here does not
  // shape the output.
  nlohmann::json report;
  report["scene"] = world.sceneIndex();
  auto loads = nlohmann::json::array();
  for (const auto& l : recorder.loads()) loads.push_back({{"time", l.time}, {"index", l.index}});
  report["loads"] = std::move(loads);
  auto events = nlohmann::json::array();
  for (const auto& e : recorder.events()) events.push_back({{"time", e.time}, {"event", e.name}});
  report["events"] = std::move(events);
  report["analytics"] = AnalyticsJson(world.analytics());
  report["haptics"] = HapticsJson(world.haptics());
  report["sounds"] = SoundsJson(world.sounds());
  report["store"] = {{"ints", world.store().AllInts()}, {"floats", world.store().AllFloats()}};
  report["probes"] = probes;
  report["frames"] = totals.frames;
  report["sim_seconds"] = world.time();
  report["wall_seconds"] = totals.wallSeconds;
  report["timing"] = totals.timing;
  // An absent key means no stop condition was given; false means it was given but not met.
  if (hadUntil) report["until_reached"] = totals.untilReached;
  report["missing_objects"] = MissingObjectsJson(world.Global<NamedObjects>());
  return report;
}

bool WriteReport(const nlohmann::json& report, const std::optional<std::string>& path) {
  // Serialising comes before the file is opened: dump throws on invalid UTF-8, and an existing
  // report is then left untouched.
  const std::string text = report.dump(2) + "\n";
  if (!path) {
    std::cout << text;
    return true;
  }
  std::ofstream out(*path);
  out << text;
  // A failed open also lands here, since writing to a failed stream does nothing and keeps its
  // error state.
  if (!out) {
    std::fprintf(stderr, "chainrun: cannot write the report to %s\n", path->c_str());
    return false;
  }
  return true;
}

}  // namespace cr::app
