#pragma once
// Shared helpers for the game-frame and economy tests: a frame length that adds up exactly in
// binary (so "4 s later" is a whole number of frames), stepping by frames or seconds, a finger
// that taps the screen through the world's input, and a recorder of scene loads and raises.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/world.h"
#include "support/stepping.h"

namespace cr::test {

/// A finger on the screen: events queued here reach the world's input at the next frame.
class Finger final : public InputSource {
 public:
  explicit Finger(World& world) : world_(world) { world.input().SetSource(this); }
  ~Finger() override { world_.input().SetSource(nullptr); }
  Finger(const Finger&) = delete;
  Finger& operator=(const Finger&) = delete;

  void Poll(double /*now*/, std::vector<InputEvent>& out) override {
    for (auto& e : queued_) out.push_back(std::move(e));
    queued_.clear();
  }

  /// Presses in one frame and releases in the next; a screen button there clicks on the release.
  void Tap(Vec2 at = {270.0f, 480.0f}) {
    Queue(InputEvent::Kind::Down, at);
    world_.Step(kFrame);
    Queue(InputEvent::Kind::Up, at);
    world_.Step(kFrame);
  }
  /// Presses a key during the next frame.
  void Key(std::string name) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = std::move(name);
    queued_.push_back(std::move(e));
    world_.Step(kFrame);
  }

 private:
  void Queue(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    queued_.push_back(std::move(e));
  }
  World& world_;
  std::vector<InputEvent> queued_;
};

/// Records what the headless report hears: scene loads and event raises, with their times.
class Recorder final : public WorldObserver {
 public:
  explicit Recorder(World& world) : world_(world) { world.SetObserver(this); }
  ~Recorder() override { world_.SetObserver(nullptr); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void OnSceneLoaded(int index, double time) override { loads.emplace_back(index, time); }
  void OnEventRaised(std::string_view name, double time) override { raises.emplace_back(std::string(name), time); }
  int RaiseCount(std::string_view name) const {
    int n = 0;
    for (const auto& r : raises) n += r.first == name ? 1 : 0;
    return n;
  }

  std::vector<std::pair<int, double>> loads;
  std::vector<std::pair<std::string, double>> raises;

 private:
  World& world_;
};

}  // namespace cr::test
