#pragma once
// Where text sits in its box.

namespace cr {

/// Vertical then horizontal placement of text in its rect (or around a world label's point).
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace cr
