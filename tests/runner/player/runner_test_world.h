#pragma once
// Shared set-up for the runner player and chain tests: a headless world with the physics and
// service systems, a finger whose events reach the next frame, and frames of one physics step.
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/world.h"

namespace cr::test {

/// One frame per physics step (the default 0.02 s), so every frame runs exactly one step.
constexpr float kStep = 0.02f;

/// A finger for headless frames: events queued now are sampled at the next frame's start.
class Finger final : public InputSource {
 public:
  void Down(float x) { Queue(InputEvent::Kind::Down, x); }
  void MoveTo(float x) { Queue(InputEvent::Kind::Move, x); }
  void Up() { Queue(InputEvent::Kind::Up, 0.0f); }
  void Poll(double /*now*/, std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }

 private:
  void Queue(InputEvent::Kind kind, float x) {
    InputEvent e;
    e.kind = kind;
    e.position = Vec2{x, 100.0f};
    queued_.push_back(e);
  }
  std::vector<InputEvent> queued_;
};

struct RunnerWorld {
  World world;
  Finger finger;

  RunnerWorld() {
    InstallServices(world);
    InstallPhysics(world);
    world.input().SetSource(&finger);
  }
  RunnerWorld(const RunnerWorld&) = delete;
  RunnerWorld& operator=(const RunnerWorld&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }
  /// Builds objects as a scene load does: every set-up runs once all of them exist.
  template <class Fill>
  void Build(Fill&& fill) {
    world.BeginSetupBatch();
    std::forward<Fill>(fill)();
    world.EndSetupBatch();
  }
};

}  // namespace cr::test
