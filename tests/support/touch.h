#pragma once
// One finger and a keyboard for tests that drive a world's input by hand.
#include <string>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace cr::test {

/// One finger and a keyboard: events queued here reach the world's input in the next frame.
class Touch final : public InputSource {
 public:
  explicit Touch(World& world) : world_(world) { world.input().SetSource(this); }
  ~Touch() override { world_.input().SetSource(nullptr); }
  Touch(const Touch&) = delete;
  Touch& operator=(const Touch&) = delete;

  void Poll(double /*now*/, std::vector<InputEvent>& out) override {
    for (auto& e : queued_) out.push_back(std::move(e));
    queued_.clear();
  }
  void Down() { Queue(InputEvent::Kind::Down); }
  void Up() { Queue(InputEvent::Kind::Up); }
  void Key(std::string name) {
    Queue(InputEvent::Kind::Key);
    queued_.back().key = std::move(name);
  }

 private:
  void Queue(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    e.position = {270.0f, 480.0f};
    queued_.push_back(std::move(e));
  }
  World& world_;
  std::vector<InputEvent> queued_;
};

}  // namespace cr::test
