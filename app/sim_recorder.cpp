#include "sim_recorder.h"

namespace cr::app {

namespace {

// The game-status event each `--until` word stops at.
const char* EventFor(const std::string& until) {
  if (until == "start") return "OnStart";
  if (until == "success") return "OnSuccess";
  if (until == "fail") return "OnFail";
  return "";
}

}  // namespace

void SimRecorder::OnSceneLoaded(int index, double time) {
  // The load that opens the run is not an event "after the run begins".
  if (!loads_.empty() && until_ == "load") reached_ = true;
  loads_.push_back({time, index});
}

void SimRecorder::OnEventRaised(std::string_view name, double time) {
  events_.push_back({time, std::string(name)});
  if (until_ && name == EventFor(*until_)) reached_ = true;
}

}  // namespace cr::app
