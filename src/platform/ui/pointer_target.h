#pragma once
// PointerTarget: a component that handles presses routed by the UI system.
#include "platform/maths.h"

namespace cr {

/// A component that takes the pointer: Button and FloatingJoystick. An object carrying one
/// catches presses on its own rect; presses caught by graphics below it are handed to it too.
/// Positions are screen pixels, origin bottom left.
class PointerTarget {
 public:
  /// The primary button went down on this target.
  virtual void OnPointerDown(Vec2 /*position*/) {}
  /// Each frame while the press that began on this target is held, and on its release frame.
  virtual void OnPointerDrag(Vec2 /*position*/) {}
  /// The press that began on this target ended; `over` tells whether it ended over this target.
  /// Also sent (with `over` false) when the target stops taking input in the middle of a press.
  virtual void OnPointerUp(Vec2 position, bool over) = 0;

 protected:
  PointerTarget() = default;
  PointerTarget(const PointerTarget&) = default;
  PointerTarget& operator=(const PointerTarget&) = default;
  ~PointerTarget() = default;
};

}  // namespace cr
