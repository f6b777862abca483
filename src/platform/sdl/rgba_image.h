#pragma once
// A picture read back from the GPU, and its PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace cr {

/// 8-bit RGBA pixels, rows from the bottom up as OpenGL reads them.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes

  /// The pixel at (x, y), origin at the bottom left; four bytes R, G, B, A.
  const std::uint8_t* At(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

/// Writes `image` as a PNG, top row first as image files expect. On failure returns false and
/// sets `error` to a message naming the path.
bool WritePng(const RgbaImage& image, const std::string& path, std::string& error);

}  // namespace cr
