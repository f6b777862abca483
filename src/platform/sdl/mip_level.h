#pragma once
// Mipmap levels of a one-channel image, made on the CPU.
#include <cstdint>
#include <span>
#include <vector>

namespace cr {

/// The next mipmap level of the `width` x `height` one-byte-per-pixel image `pixels` (rows packed):
/// half the size in each direction, rounded down but at least 1, each pixel the rounded mean of
/// the 2x2 block it covers. An odd last row or column falls outside every block; a side one pixel
/// long counts its pixels twice.
///
/// The driver's glGenerateMipmap makes the same levels, but a software renderer compiles a
/// blitting shader for it on first use, which cost a start-up over a tenth of a second.
std::vector<std::uint8_t> HalveImage(std::span<const std::uint8_t> pixels, int width, int height);

}  // namespace cr
