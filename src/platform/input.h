#pragma once
// Pointer and key input, sampled once at the start of every frame.
// Screen positions are pixels with the origin at the bottom left.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maths.h"

namespace cr {

/// One raw input event, as a window or an input script delivers it.
struct InputEvent {
  enum class Kind { Down, Move, Up, Key };
  double time = 0.0;  ///< game seconds at which the event happens
  Kind kind = Kind::Move;
  Vec2 position{0.0f};  ///< pixels, origin bottom left (Down and Move)
  std::string key;      ///< key name (Key), e.g. "s", "space"
};

/// Supplies the raw events that happened up to a game time.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends, in order, every event with time <= now not yet delivered.
  virtual void Poll(double now, std::vector<InputEvent>& out) = 0;
};

/// An input script: one event per line, `TIME down X Y`, `TIME move X Y`, `TIME up`,
/// `TIME key NAME`; `#` starts a comment. Times are game seconds, in non-decreasing order.
class ScriptedInput final : public InputSource {
 public:
  /// Parses a script; on error returns none and sets `error` to "FILE:LINE: reason".
  static std::unique_ptr<ScriptedInput> Parse(std::string_view text, std::string_view fileName, std::string& error);
  static std::unique_ptr<ScriptedInput> LoadFile(const std::string& path, std::string& error);
  void Poll(double now, std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
};

/// The input state of the current frame, as game code reads it.
class Input {
 public:
  /// Primary button (left mouse button or first touch) went down during this frame.
  bool primaryPressed() const { return pressed_; }
  /// Primary button is down at the end of this frame's sampling.
  bool primaryHeld() const { return held_; }
  /// Primary button was released during this frame.
  bool primaryReleased() const { return released_; }
  /// Pointer position in pixels, origin bottom left.
  Vec2 pointerPosition() const { return position_; }
  /// Number of fingers on the screen (0 or 1 for a mouse).
  int touchCount() const { return held_ ? 1 : 0; }
  /// A key with this name was pressed during this frame.
  bool KeyPressed(std::string_view name) const;

  void SetSource(InputSource* source) { source_ = source; }
  /// Engine: applies the events up to `now` to this frame's state.
  void Sample(double now);
  /// Engine and tests: applies one event directly.
  void Apply(const InputEvent& e);

 private:
  InputSource* source_ = nullptr;
  std::vector<InputEvent> pending_;
  std::vector<std::string> keys_;
  Vec2 position_{0.0f};
  bool pressed_ = false;
  bool held_ = false;
  bool released_ = false;
};

}  // namespace cr
