#include "platform/sdl/rgba_image.h"

#include <stb_image_write.h>

namespace cr {

bool WritePng(const RgbaImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = path + ": nothing to write (empty picture)";
    return false;
  }
  const int stride = image.width * 4;
  // Start at the last row and step back a row at a time: the file gets the top row first.
  const std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.height - 1);
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, top, -stride) == 0) {
    error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace cr
