/*
 * Shrinks a packed one-byte image into a newly allocated buffer, one 2x2 block per output pixel.
 */
#include "platform/sdl/mip_level.h"

#include <algorithm>
#include <cstddef>

namespace cr {

std::vector<std::uint8_t> HalveImage(std::span<const std::uint8_t> pixels, int width, int height) {
  const int halfWidth = std::max(width / 2, 1);
  const int halfHeight = std::max(height / 2, 1);
  std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * static_cast<std::size_t>(halfHeight));
  // The clamp matters for a side of length 1, where 2 * x + 1 would step outside the image.
  const auto at = [&](int x, int y) {
    return static_cast<int>(pixels[static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(std::min(x, width - 1))]);
  };
  for (int y = 0; y < halfHeight; ++y) {
    for (int x = 0; x < halfWidth; ++x) {
      const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      // Adding 2 rounds to nearest: a sum of 6 gives 2, and four 255s give 1022 / 4 = 255, which
      // still fits.
      half[static_cast<std::size_t>(y) * static_cast<std::size_t>(halfWidth) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((sum + 2) / 4);
    }
  }
  return half;
}

}  // namespace cr
