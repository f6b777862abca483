#pragma once
// BotFinger: the autoplay bot's one finger. It turns "touch here", "drag to there" and "lift"
// into the pointer events a real finger makes, stamped with the frame's time, and keeps a tap
// (down in one frame, up in the next) going across frames.
#include <vector>

#include "platform/input.h"
#include "platform/maths.h"

namespace cr::app {

class BotFinger {
 public:
  /// Starts collecting the events of the frame at game time `now`.
  void BeginFrame(double now, std::vector<InputEvent>& out) {
    now_ = now;
    out_ = &out;
    lifted_ = tapping_;
    if (tapping_) {
      Up();
      tapping_ = false;
    }
  }

  bool down() const { return down_; }
  Vec2 position() const { return position_; }
  /// A tap is under way: its touch was made this frame or it is released in this one. The
  /// screen reads a frame's touches together, so nothing else may touch in the same frame.
  bool tapping() const { return tapping_ || lifted_; }

  void Down(Vec2 at) {
    Emit(InputEvent::Kind::Down, at);
    down_ = true;
  }
  void MoveTo(Vec2 at) { Emit(InputEvent::Kind::Move, at); }
  void Up() {
    Emit(InputEvent::Kind::Up, position_);
    down_ = false;
  }
  /// Touches `at` now and lifts in the next frame, as a button press.
  void Tap(Vec2 at) {
    if (down_) Up();
    Down(at);
    tapping_ = true;
  }

 private:
  void Emit(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.time = now_;
    e.kind = kind;
    e.position = at;
    position_ = at;
    out_->push_back(e);
  }

  double now_ = 0.0;
  std::vector<InputEvent>* out_ = nullptr;
  Vec2 position_{0.0f};
  bool down_ = false;
  bool tapping_ = false;
  bool lifted_ = false;
};

}  // namespace cr::app
