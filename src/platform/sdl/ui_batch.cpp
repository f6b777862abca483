/*
 * Turns shapes and text into quads of four vertices, ordered bottom-left, top-left, top-right,
 * bottom-right. AddText splits text into lines and finds each baseline and left edge, AddLine
 * walks a line's characters, and AddGlyph appends a quad for each glyph the font places. Layout
 * stays in the plane's own units until the frame turns it into positions.
 */
#include "platform/sdl/ui_batch.h"

#include "platform/sdl/font_atlas.h"
#include "platform/sdl/utf8.h"

namespace cr {

namespace {

// Must keep the corner order AddShape takes, as the two are paired by index.
constexpr std::array<Vec2, 4> kCornerLocals = {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(1.0f, 0.0f)};

int LineCount(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// Alignments are numbered row by row: 5 gives column 2 and row 1, right and middle.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void UiBatch::AddShape(const std::array<Vec3, 4>& corners, Vec2 size, UiShape shape, Color color, float radius,
                       float fill, int fillCode) {
  const Vec4 params{size, radius, fill};
  const Vec2 style{static_cast<float>(shape), static_cast<float>(fillCode)};
  for (std::size_t i = 0; i < 4; ++i) vertices_.push_back({corners[i], kCornerLocals[i], color, params, style});
}

void UiBatch::AddText(const FontAtlas& font, std::string_view text, float size, TextAlignment alignment,
                      const RectBounds& box, const UiFrame& frame, Color color) {
  if (!font.loaded() || text.empty() || !(size > 0.0f)) return;
  const float blockHeight = static_cast<float>(LineCount(text)) * size;
  // Plane y grows upwards. Three lines of size 10 in a box from 0 to 100 have their top at 100
  // (upper), 65 (middle) or 30 (lower).
  float top = box.max.y;
  if (Row(alignment) == 1) top = box.center().y + blockHeight * 0.5f;
  if (Row(alignment) == 2) top = box.min.y + blockHeight;
  float baseline = top - font.Ascent(size);
  // `<=` keeps the empty line after a trailing newline, as LineCount counts it; the last line sets
  // start to size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const float width = font.Measure(line, size);
    float x = box.min.x;
    if (Column(alignment) == 1) x = box.center().x - width * 0.5f;
    if (Column(alignment) == 2) x = box.max.x - width;
    AddLine(font, line, size, x, baseline, frame, color);
    baseline -= size;
    start = end + 1;
  }
}

void UiBatch::AddLine(const FontAtlas& font, std::string_view line, float size, float x, float baseline,
                      const UiFrame& frame, Color color) {
  GlyphQuad glyph;
  // The loop has no step of its own and relies on DecodeUtf8 to move `i` on.
  for (std::size_t i = 0; i < line.size();)
    if (font.Place(DecodeUtf8(line, i), size, x, baseline, glyph)) AddGlyph(glyph, frame, color);
}

void UiBatch::AddGlyph(const GlyphQuad& g, const UiFrame& frame, Color color) {
  const Vec4 params{g.max - g.min, 0.0f, 1.0f};
  const Vec2 style{static_cast<float>(UiShape::Glyph), static_cast<float>(kFillNone)};
  vertices_.push_back({frame.At(g.min), g.uvMin, color, params, style});
  vertices_.push_back({frame.At({g.min.x, g.max.y}), {g.uvMin.x, g.uvMax.y}, color, params, style});
  vertices_.push_back({frame.At(g.max), g.uvMax, color, params, style});
  vertices_.push_back({frame.At({g.max.x, g.min.y}), {g.uvMax.x, g.uvMin.y}, color, params, style});
}

}  // namespace cr
