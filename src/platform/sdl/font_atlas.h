#pragma once
// A TrueType font packed into one greyscale atlas, with the metrics text layout needs.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maths.h"

namespace cr {

/// One glyph placed for drawing: a quad in layout units (y up) and its atlas coordinates.
struct GlyphQuad {
  Vec2 min{0.0f};    ///< bottom-left
  Vec2 max{0.0f};    ///< top-right
  Vec2 uvMin{0.0f};  ///< atlas coordinates of `min` (v grows downward in the atlas)
  Vec2 uvMax{0.0f};
};

/// Printable Latin-1 glyphs (U+0020..U+007E, U+00A0..U+00FF) baked at one size; text at any line
/// height scales them. Characters outside the set draw as '?'.
class FontAtlas {
 public:
  /// Loads `preferred` if set and readable, else the first readable font of FallbackPaths().
  /// On failure returns false with `error` naming every path tried.
  bool Load(const std::string& preferred, std::string& error);
  /// Fonts tried after the preferred one, in order; DejaVu Sans first.
  static std::span<const char* const> FallbackPaths();

  bool loaded() const { return !pixels_.empty(); }
  /// The font file in use.
  const std::string& path() const { return path_; }
  int width() const { return kAtlasSize; }
  int height() const { return kAtlasSize; }
  /// Coverage, one byte per texel, rows from the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  /// Height above the baseline of the tallest glyphs at line height `size`.
  float Ascent(float size) const { return ascent_ * size; }
  /// Depth below the baseline (negative) at line height `size`.
  float Descent(float size) const { return descent_ * size; }
  /// Width of `line` (no line breaks) at line height `size`.
  float Measure(std::string_view line, float size) const;
  /// Places `cp` with its pen at (penX, baseline), y up, and moves the pen on. Returns false for
  /// glyphs that draw nothing (a space), still advancing the pen.
  bool Place(char32_t cp, float size, float& penX, float baseline, GlyphQuad& out) const;

 private:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakeSize = 64.0f;
  bool LoadFile(const std::string& path);
  int IndexOf(char32_t cp) const;

  struct PackedGlyph {
    int x0, y0, x1, y1;                      // atlas texels
    float xoff, yoff, xoff2, yoff2, xadvance;  // baked pixels, y down
  };

  std::string path_;
  std::vector<std::uint8_t> pixels_;
  std::vector<PackedGlyph> glyphs_;
  float ascent_ = 0.0f;               // per unit of line height
  float descent_ = 0.0f;
};

}  // namespace cr
