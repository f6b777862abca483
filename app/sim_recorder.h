#pragma once
// Hears scene loads and game-status events during a headless run, for its report and for
// `--until`.
#include <optional>
#include <string>
#include <vector>

#include "platform/world.h"

namespace cr::app {

class SimRecorder final : public WorldObserver {
 public:
  struct Load {
    double time;
    int index;
  };
  struct Event {
    double time;
    std::string name;
  };

  /// `until` is start, success, fail or load; none runs to the time limit.
  explicit SimRecorder(std::optional<std::string> until) : until_(std::move(until)) {
    // Room for a long run's loads and events, so that recording stays out of the frames' costs.
    loads_.reserve(kRoom);
    events_.reserve(kRoom);
  }

  void OnSceneLoaded(int index, double time) override;
  void OnEventRaised(std::string_view name, double time) override;

  bool untilReached() const { return reached_; }
  const std::vector<Load>& loads() const { return loads_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  static constexpr std::size_t kRoom = 1024;
  std::optional<std::string> until_;
  bool reached_ = false;
  std::vector<Load> loads_;
  std::vector<Event> events_;
};

}  // namespace cr::app
