#pragma once
// Screen boxes of what a frame shows, for tests of what overlaps what: the world labels a frame
// draws, worked out from the draw list as the renderer lays text out (the line height from the
// label's size, its drawn scale and its depth, the width from the placer's estimate per
// character, both placed around the drawn point by the label's alignment), models, and rects on
// a screen canvas.
#include <cmath>
#include <vector>

#include "platform/camera.h"
#include "platform/render.h"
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

/// The screen box of `object`'s mesh (none without one), from points around its surface: the
/// corners of a cube or cylinder, points on the round of a sphere or capsule.
inline ScreenBox MeshBox(const Camera& camera, const GameObject& object) {
  ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
  const auto* renderer = object.GetComponent<MeshRenderer>();
  if (renderer == nullptr || !renderer->enabled()) return box;
  const bool tall = renderer->mesh == Mesh::Cylinder || renderer->mesh == Mesh::Capsule;  // 2 high, 1 across
  const bool round = renderer->mesh == Mesh::Sphere || renderer->mesh == Mesh::Capsule;
  const Vec3 half = object.lossyScale() * Vec3(0.5f, tall ? 1.0f : 0.5f, 0.5f);
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        if (x == 0 && y == 0 && z == 0) continue;
        const Vec3 d = (round ? glm::normalize(Vec3(x, y, z)) : Vec3(x, y, z)) * half;
        const Vec3 at = object.position() + object.right() * d.x + object.up() * d.y + object.forward() * d.z;
        const Vec2 p = Vec2(camera.WorldToScreenPoint(at));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
  return box;
}

/// The screen box of every mesh in `root`'s tree that is shown.
inline ScreenBox ModelBox(const Camera& camera, const GameObject& root) {
  ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
  if (!root.activeInHierarchy()) return box;
  const ScreenBox own = MeshBox(camera, root);
  box = {glm::min(box.min, own.min), glm::max(box.max, own.max)};
  for (const GameObject* child : root.children()) {
    const ScreenBox below = ModelBox(camera, *child);
    box = {glm::min(box.min, below.min), glm::max(box.max, below.max)};
  }
  return box;
}

/// The screen-pixel rect of an object on a screen canvas.
inline ScreenBox RectBox(const GameObject& object) {
  const auto corners = WorldCorners(object);
  return {Vec2(corners[0]), Vec2(corners[2])};
}

/// The part of its rect a one-line screen text covers, its width estimated as the placer does.
inline ScreenBox TextBox(const Text& text) {
  const ScreenBox rect = RectBox(text.gameObject());
  int characters = 0;
  for (unsigned char c : text.text()) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  const Vec2 size{static_cast<float>(characters) * WorldTextPlacer::kAdvance * text.fontSize(), text.fontSize()};
  const int column = static_cast<int>(text.alignment()) % 3;
  const int row = static_cast<int>(text.alignment()) / 3;
  const Vec2 room = rect.max - rect.min - size;
  const Vec2 min{rect.min.x + room.x * 0.5f * static_cast<float>(column),
                 rect.max.y - size.y - room.y * 0.5f * static_cast<float>(row)};
  return {min, min + size};
}

}  // namespace cr::test
