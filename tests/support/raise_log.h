#pragma once
// Records the times of a world's success raises.
#include <string_view>
#include <vector>

#include "platform/world.h"

namespace cr::test {

/// Hears the game-status raises, with their game times.
class RaiseLog final : public WorldObserver {
 public:
  explicit RaiseLog(World& world) : world_(world) { world.SetObserver(this); }
  ~RaiseLog() override { world_.SetObserver(nullptr); }
  RaiseLog(const RaiseLog&) = delete;
  RaiseLog& operator=(const RaiseLog&) = delete;
  void OnEventRaised(std::string_view name, double time) override {
    if (name == "OnSuccess") successes.push_back(time);
  }
  std::vector<double> successes;

 private:
  World& world_;
};

}  // namespace cr::test
