#pragma once
// The screen boxes of the world labels a frame draws, worked out from the draw list as the
// renderer lays text out: the line height from the label's size, its drawn scale and its depth,
// the width from the placer's estimate per character, both placed around the drawn point by the
// label's alignment.
#include <cmath>
#include <vector>

#include "platform/camera.h"
#include "platform/ui.h"

namespace cr::test {

struct ScreenBox {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool Overlaps(const ScreenBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool OnScreen(Vec2 screen) const { return max.x > 0.0f && min.x < screen.x && max.y > 0.0f && min.y < screen.y; }
};

struct DrawnLabel {
  const WorldText* label = nullptr;
  ScreenBox box;
};

/// Every camera-facing world label of `list` in front of `camera`, with its box in pixels.
inline std::vector<DrawnLabel> DrawnLabels(const Camera& camera, const UiDrawList& list) {
  std::vector<DrawnLabel> out;
  const float tanHalf = std::tan(glm::radians(camera.verticalFieldOfView()) * 0.5f);
  for (const UiDrawItem& item : list.items()) {
    const WorldText* label = item.worldText;
    if (label == nullptr || !label->faceCamera()) continue;
    const Vec3 p = camera.WorldToScreenPoint(item.corners[0]);
    if (p.z <= camera.nearClipPlane) continue;
    const float pixelsPerUnit = camera.screenSize().y / (2.0f * p.z * tanHalf);
    const Vec3 scale = label->gameObject().lossyScale();
    int characters = 0;
    for (unsigned char c : label->text()) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    const Vec2 size = Vec2(static_cast<float>(characters) * WorldTextPlacer::kAdvance, 1.0f) * label->size() *
                      item.textScale * Vec2(std::abs(scale.x), std::abs(scale.y)) * pixelsPerUnit;
    const int column = static_cast<int>(label->alignment()) % 3;
    const int row = static_cast<int>(label->alignment()) / 3;
    const Vec2 from{-0.5f * static_cast<float>(column) * size.x, (0.5f * static_cast<float>(row) - 1.0f) * size.y};
    out.push_back({label, {Vec2(p) + from, Vec2(p) + from + size}});
  }
  return out;
}

/// The screen box of the unit sphere (diameter 1) drawn at `object`'s transform, from points
/// around its surface: close to its outline seen from any side.
inline ScreenBox SphereBox(const Camera& camera, const GameObject& object) {
  ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
  const Vec3 half = object.lossyScale() * 0.5f;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        if (x == 0 && y == 0 && z == 0) continue;
        const Vec3 d = glm::normalize(Vec3(x, y, z)) * half;
        const Vec3 at = object.position() + object.right() * d.x + object.up() * d.y + object.forward() * d.z;
        const Vec2 p = Vec2(camera.WorldToScreenPoint(at));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
  return box;
}

}  // namespace cr::test
