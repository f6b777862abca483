#pragma once
// Quads of the user-interface pass, built on the CPU and drawn in one call per batch.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/maths.h"
#include "platform/ui/text_alignment.h"
#include "platform/ui/ui_maths.h"

namespace cr {

class FontAtlas;
struct GlyphQuad;

/// What the fragment shader cuts out of a quad.
enum class UiShape { Rect = 0, Rounded = 1, Ellipse = 2, Glyph = 3, Arrow = 4, Ring = 5 };

/// Which part of a shape a fill amount keeps. Radial fills add 2 x origin (Bottom, Right, Top,
/// Left) and 1 when counter-clockwise to RadialBase.
enum UiFill : int { kFillNone = 0, kFillLeft = 1, kFillRight = 2, kFillBottom = 3, kFillTop = 4, kFillRadialBase = 5 };

/// One corner of a quad, as the UI shaders read it.
struct UiVertex {
  Vec3 position;  ///< world units, or screen pixels on a screen batch
  Vec2 local;     ///< 0..1 across the rect; atlas coordinates for glyphs
  Vec4 color;     ///< straight (not premultiplied) alpha
  Vec4 shape;     ///< rect width and height in its own units, corner radius, fill amount
  Vec2 style;     ///< UiShape, UiFill
};

/// A plane to lay a rect out in: local point (x, y) lands at origin + x * xAxis + y * yAxis.
struct UiFrame {
  Vec3 origin{0.0f};
  Vec3 xAxis{kRight};
  Vec3 yAxis{kUp};
  Vec3 At(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
};

/// A growing list of quads; Clear keeps the storage, so steady frames allocate nothing.
class UiBatch {
 public:
  void Clear() { vertices_.clear(); }
  /// A shape over the quad with corners bottom-left, top-left, top-right, bottom-right; `size`
  /// is the rect's size in the units `radius` is measured in.
  void AddShape(const std::array<Vec3, 4>& corners, Vec2 size, UiShape shape, Color color, float radius = 0.0f,
                float fill = 1.0f, int fillCode = kFillNone);
  /// Lines of `text` (split at '\n') at line height `size`, placed in `box` of the plane `frame`
  /// by `alignment`. A box of zero size is a point the text is placed around.
  void AddText(const FontAtlas& font, std::string_view text, float size, TextAlignment alignment,
               const RectBounds& box, const UiFrame& frame, Color color);

  std::span<const UiVertex> vertices() const { return vertices_; }
  std::size_t quadCount() const { return vertices_.size() / 4; }

 private:
  void AddGlyph(const GlyphQuad& glyph, const UiFrame& frame, Color color);
  void AddLine(const FontAtlas& font, std::string_view line, float size, float x, float baseline,
               const UiFrame& frame, Color color);

  std::vector<UiVertex> vertices_;
};

}  // namespace cr
