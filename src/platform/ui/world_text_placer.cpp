/*
 * Estimates a screen box for each label, shifts it into the allowed area and clear of the boxes
 * already in placed_, then turns the pixel shift back into a world offset. Boxes are recorded as
 * the loop runs, so a label yields only to those before it in the span.
 */
#include "platform/ui/world_text_placer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/ui/world_text.h"

namespace cr {

namespace {

// Rounds of pushing a label up: each clears one label it met; a crowd beyond this is left as is.
constexpr int kClearRounds = 8;

// Relies on TextAlignment numbering its values row by row from the upper left: 5 is column 2, row
// 1.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// The label's extent around its point, in its own line heights: width and height of its text.
Vec2 TextSize(const WorldText& label) {
  // "+$" over "100" has two lines, the longest of 3 characters, giving 1.8 by 2 line heights.
  const std::string& text = label.text();
  int lines = 1, longest = 0, current = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else if ((c & 0xC0) != 0x80) {  // one per UTF-8 character, not per byte
      longest = std::max(longest, ++current);
    }
  }
  return {static_cast<float>(longest) * WorldTextPlacer::kAdvance, static_cast<float>(lines)};
}

// Shift along one axis that brings [lo, hi] inside [0, size] less the margin; centred if too big.
float IntoRange(float lo, float hi, float size) {
  const float m = WorldTextPlacer::kMargin;
  // For size 100, the range -10 to 30 moves by 16 to start at the margin of 6.
  if (hi - lo > size - 2.0f * m) return size * 0.5f - (lo + hi) * 0.5f;
  if (lo < m) return m - lo;
  if (hi > size - m) return size - m - hi;
  return 0.0f;
}

}  // namespace

void WorldTextPlacer::Place(const Camera& camera, Vec2 screenSize, std::span<const WorldText* const> labels,
                            std::span<WorldTextPlacement> out) {
  placed_.clear();
  const float tanHalf = std::tan(glm::radians(camera.verticalFieldOfView()) * 0.5f);
  const GameObject& eye = camera.gameObject();
  for (std::size_t i = 0; i < labels.size() && i < out.size(); ++i) {
    const WorldText& label = *labels[i];
    const GameObject& object = label.gameObject();
    out[i] = {object.position(), 1.0f};
    const Vec3 anchor = camera.WorldToScreenPoint(out[i].position);
    // Labels skipped here keep their own position and full scale, and leave no box for others to
    // avoid.
    if (!label.faceCamera() || anchor.z <= camera.nearClipPlane) continue;
    // At depth z the screen's height spans 2 * z * tanHalf world units: 1000 pixels, depth 10 and
    // a 90 degree view give 50 pixels per unit.
    const float pixelsPerUnit = screenSize.y / (2.0f * anchor.z * tanHalf);
    const Vec3 scale = object.lossyScale();
    Vec2 size = TextSize(label) * label.size() * Vec2(std::abs(scale.x), std::abs(scale.y)) * pixelsPerUnit;
    const float tallest = kMaxHeight * screenSize.x;
    // The limit applies to the whole text block: on a screen 540 wide it is 135 pixels, so a block
    // 270 high gets scale 0.5.
    if (size.y > tallest) {
      out[i].scale = tallest / size.y;
      size *= out[i].scale;
    }
    // Screen y grows upward, so an upper row hangs the box below the anchor and a lower row stands
    // it on top.
    const Vec2 from{-0.5f * static_cast<float>(Column(label.alignment())) * size.x,
                    (0.5f * static_cast<float>(Row(label.alignment())) - 1.0f) * size.y};
    Box box{Vec2(anchor) + from, Vec2(anchor) + from + size};
    if (box.max.x < 0.0f || box.min.x > screenSize.x || box.max.y < 0.0f || box.min.y > screenSize.y) continue;
    const float top = screenSize.y * (1.0f - kTopBand);
    Vec2 shift{IntoRange(box.min.x, box.max.x, screenSize.x), IntoRange(box.min.y, box.max.y, top)};
    box = {box.min + shift, box.max + shift};
    float move = ClearOfPlaced(box, 1.0f);
    // The downward try starts from the same box as the upward one, so its result replaces that
    // move instead of adding to it.
    if (box.max.y + move > top - kMargin) move = ClearOfPlaced(box, -1.0f);
    shift.y += move;
    box.min.y += move;
    box.max.y += move;
    placed_.push_back(box);
    // Moving along the camera's right and up axes keeps the depth, so the same pixels-per-unit
    // ratio still holds.
    out[i].position += (eye.right() * shift.x + eye.up() * shift.y) / pixelsPerUnit;
  }
}

float WorldTextPlacer::ClearOfPlaced(Box box, float direction) const {
  float moved = 0.0f;
  for (int round = 0; round < kClearRounds; ++round) {
    float push = 0.0f;
    for (const Box& other : placed_) {
      const bool apart = box.max.x + kMargin <= other.min.x || other.max.x + kMargin <= box.min.x ||
                         box.max.y + kMargin <= other.min.y || other.max.y + kMargin <= box.min.y;
      if (apart) continue;
      const float clear = direction > 0.0f ? other.max.y + kMargin - box.min.y : box.max.y + kMargin - other.min.y;
      // The largest push clears every box met this round, but may land on another, hence the next
      // round. A bottom at 100 against a top at 120 moves up 26.
      push = std::max(push, clear);
    }
    if (push <= 0.0f) break;
    box.min.y += push * direction;
    box.max.y += push * direction;
    moved += push * direction;
  }
  return moved;
}

}  // namespace cr
