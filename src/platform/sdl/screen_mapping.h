#pragma once
// Maps between the world's screen units and a window or framebuffer of any shape.
#include "platform/maths.h"

namespace cr {

/// A rectangle of whole pixels, origin at the bottom left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Letterboxes the screen (World::screenSize(), in UI units) into a surface of another size:
/// the screen keeps its aspect, scaled as large as fits, centred, with bars on the spare sides.
class ScreenMapping {
 public:
  /// `surfaceWidth` x `surfaceHeight`: window points (for the pointer) or drawable pixels (for GL).
  ScreenMapping(Vec2 screenSize, int surfaceWidth, int surfaceHeight);

  /// The screen's rectangle within the surface, origin bottom left.
  const PixelRect& viewport() const { return viewport_; }
  /// A surface point with the origin at the top left (as windows report the pointer) in screen
  /// units with the origin at the bottom left; points in the bars clamp to the screen's edge.
  Vec2 ToScreen(float surfaceX, float surfaceY) const;
  Vec2 screenSize() const { return screen_; }

  /// The screen to lay a game out on for a surface of `surfaceWidth` x `surfaceHeight`: a
  /// portrait surface from the design's own shape up to kTallest (9:21) keeps the design's width
  /// and takes the surface's shape, so it fills with no bars; a taller one gets the 9:21 screen,
  /// and a squarer or landscape one the design as it is, each shown with bars.
  static Vec2 FitScreen(Vec2 design, int surfaceWidth, int surfaceHeight);
  /// Height over width of the tallest screen a layout stretches to.
  static constexpr float kTallest = 21.0f / 9.0f;

 private:
  Vec2 screen_;
  int surfaceHeight_;
  PixelRect viewport_;
};

}  // namespace cr
