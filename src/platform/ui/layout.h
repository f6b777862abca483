#pragma once
// Rect layout: where a user-interface object's rectangle lies.
//
// Every object under a canvas has a rectangle around its pivot. An object with a UIRect takes its
// anchors, pivot and size from it; one without lays out like a default UIRect (anchors and pivot
// in the middle, 100 x 100 pixels). Sizes resolve up the parent chain: a rect's size is the span
// of its anchors over the parent's rect plus its sizeDelta. A screen canvas's rect is the screen;
// a world canvas's rect is its own sizeDelta around its pivot. The rect is then carried into the
// world by the object's transform, with its scale and rotation, so scale tweens shrink a button
// around its pivot. On a screen canvas, world units are screen pixels (origin bottom left).
#include <array>

#include "platform/scene.h"
#include "platform/ui/ui_maths.h"

namespace cr {

/// The layout values of one rect; the defaults are those of a fresh UIRect.
struct RectLayout {
  Vec2 anchorMin{0.5f};    ///< lower-left anchor, fraction of the parent rect
  Vec2 anchorMax{0.5f};    ///< upper-right anchor, fraction of the parent rect
  Vec2 pivot{0.5f};        ///< the point the object's position names, fraction of the own rect
  Vec2 sizeDelta{100.0f};  ///< pixels added to the anchors' span (the size when the anchors meet)
};

/// The layout of `object`: its UIRect's values, or the defaults.
RectLayout LayoutOf(const GameObject& object);
/// Size of the object's rect in its own local pixels.
Vec2 RectSize(const GameObject& object);
/// The object's rect around its pivot, in its own local pixels.
RectBounds LocalRect(const GameObject& object);
/// The rect the object is anchored in, in its parent's local pixels: the parent's local rect, or
/// the screen (0,0)..(width,height) for a root object.
RectBounds ParentRect(const GameObject& object);
/// The point of the parent's rect from which the anchored position is measured.
Vec2 AnchorReference(const GameObject& object);
/// Corners of the object's rect in world space (screen pixels on a screen canvas):
/// bottom-left, top-left, top-right, bottom-right.
std::array<Vec3, 4> WorldCorners(const GameObject& object);
/// Centre of the object's rect in world space (screen pixels on a screen canvas).
Vec3 WorldCenter(const GameObject& object);
/// Whether a screen point (pixels) falls inside the object's rect as drawn on a screen canvas;
/// a rect scaled to nothing contains no point.
bool ContainsScreenPoint(const GameObject& object, Vec2 point);

}  // namespace cr
