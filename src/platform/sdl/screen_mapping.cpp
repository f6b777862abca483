/*
 * Fits a screen into a surface by one uniform scale and converts surface points back through the
 * resulting rectangle.
 */
#include "platform/sdl/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace cr {

// Sizes are raised to at least 1, so a zero-sized surface never causes a division by zero here or
// in ToScreen.
ScreenMapping::ScreenMapping(Vec2 screenSize, int surfaceWidth, int surfaceHeight)
    : screen_(glm::max(screenSize, Vec2(1.0f))), surfaceHeight_(std::max(surfaceHeight, 1)) {
  const float width = static_cast<float>(std::max(surfaceWidth, 1));
  const float height = static_cast<float>(surfaceHeight_);
  // The tighter axis decides: a 100x200 screen on a 400x400 surface scales by 2 to 200x400, with x
  // at 100.
  const float scale = std::min(width / screen_.x, height / screen_.y);
  viewport_.width = std::max(1, static_cast<int>(std::lround(screen_.x * scale)));
  viewport_.height = std::max(1, static_cast<int>(std::lround(screen_.y * scale)));
  viewport_.x = (std::max(surfaceWidth, 1) - viewport_.width) / 2;
  viewport_.y = (surfaceHeight_ - viewport_.height) / 2;
}

Vec2 ScreenMapping::FitScreen(Vec2 design, int surfaceWidth, int surfaceHeight) {
  if (surfaceWidth <= 0 || surfaceHeight <= 0 || design.x <= 0.0f) return design;
  const float designShape = design.y / design.x;
  const float shape = static_cast<float>(surfaceHeight) / static_cast<float>(surfaceWidth);
  if (shape <= designShape) return design;
  // A 1080x1920 design on a 1000x2000 surface has shape 2, giving 1080x2160.
  return {design.x, design.x * std::min(shape, kTallest)};
}

Vec2 ScreenMapping::ToScreen(float surfaceX, float surfaceY) const {
  const float fromBottom = static_cast<float>(surfaceHeight_) - surfaceY;
  const float x = (surfaceX - static_cast<float>(viewport_.x)) * screen_.x / static_cast<float>(viewport_.width);
  const float y = (fromBottom - static_cast<float>(viewport_.y)) * screen_.y / static_cast<float>(viewport_.height);
  return {std::clamp(x, 0.0f, screen_.x), std::clamp(y, 0.0f, screen_.y)};
}

}  // namespace cr
