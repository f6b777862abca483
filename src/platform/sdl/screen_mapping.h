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

 private:
  Vec2 screen_;
  int surfaceHeight_;
  PixelRect viewport_;
};

}  // namespace cr
