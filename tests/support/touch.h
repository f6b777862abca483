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
  /// At the middle of the default screen.
  void Down() { Down(kMiddle); }
  void Down(Vec2 at) { Queue(InputEvent::Kind::Down, at); }
  void Move(Vec2 at) { Queue(InputEvent::Kind::Move, at); }
  /// Where the finger last was.
  void Up() { Queue(InputEvent::Kind::Up, last_); }
  void Key(std::string name) {
    Queue(InputEvent::Kind::Key, last_);
    queued_.back().key = std::move(name);
  }

 private:
  static constexpr Vec2 kMiddle{270.0f, 480.0f};
  void Queue(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    last_ = at;
    queued_.push_back(std::move(e));
  }
  World& world_;
  std::vector<InputEvent> queued_;
  Vec2 last_ = kMiddle;
};

}  // namespace cr::test
