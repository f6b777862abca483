#pragma once
// WorldTextPlacer: where the frame's world labels are drawn, so that each is readable.
//
// A label that faces the camera is drawn at its object's position, moved across the screen where
// needed: into the screen when it would stick out of it (a "+$" near the edge), below the band at
// the top where the screen's row of money, level and sound sits, and up, clear of every label
// placed before it, when the two would overlap (a price pop-up over the runner's money label); a
// label that would be pushed up into the top band goes down instead. Labels are taken in their
// order in the draw list, so the older ones stay put. A label close to the camera is drawn no
// taller than kMaxHeight, and one wholly off the screen (a "+$" the camera has passed) stays off
// it rather than being pulled in. Only the drawing moves; the objects keep their positions.
//
// Text widths are estimated from the character count (kAdvance line heights a character), which
// is what a rounded sans-serif face gives on average: close enough to keep labels apart, with no
// font needed, so the placement is the same headless and on screen.
#include <array>
#include <span>
#include <vector>

#include "platform/maths.h"

namespace cr {

class Camera;
class WorldText;

/// Where one label is drawn: its point, and its size as a part of its own.
struct WorldTextPlacement {
  Vec3 position{0.0f};
  float scale = 1.0f;
};

class WorldTextPlacer {
 public:
  /// Average character width, in line heights.
  static constexpr float kAdvance = 0.6f;
  /// Pixels kept free between a label and the screen's edge, and between two labels.
  static constexpr float kMargin = 6.0f;
  /// Part of the screen's height, at its top, that labels keep clear of: the row of money, level
  /// and sound buttons.
  static constexpr float kTopBand = 0.1f;
  /// Tallest line a label is drawn with, as a part of the screen's width (which is the same on
  /// every portrait phone, where the height is not).
  static constexpr float kMaxHeight = 0.25f;

  /// Where to draw each of `labels` (one placement per label), seen by `camera` on a screen of
  /// `screenSize` pixels. A label behind the camera, or one turned with its object, stays at its
  /// position and size.
  void Place(const Camera& camera, Vec2 screenSize, std::span<const WorldText* const> labels,
             std::span<WorldTextPlacement> out);

 private:
  struct Box {
    Vec2 min;
    Vec2 max;
  };
  /// Moves `box` up (`direction` 1) or down (-1) until it overlaps none of those placed before;
  /// returns how far, signed.
  float ClearOfPlaced(Box box, float direction) const;

  std::vector<Box> placed_;
};

}  // namespace cr
