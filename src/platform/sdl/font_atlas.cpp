/*
 * Bakes the printable ASCII and Latin-1 glyphs of one font into a single square atlas, then
 * measures and places text from it. Loading tries the preferred path and then a fixed list of
 * system fonts until one file is read, checked and packed. From then on only the kept pixels, the
 * glyph records and the metrics are used, not the font file. Measuring and placing both turn a
 * code point into a record index, which works because records are packed and looked up in the same
 * range order. Sizes are scaled from the baked size.
 */
#include "platform/sdl/font_atlas.h"

#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

#include "platform/sdl/utf8.h"

namespace cr {

namespace {

// Tried in this order after the preferred path; the first one that loads wins.
constexpr std::array<const char*, 6> kFallbacks = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
};

struct GlyphRange {
  char32_t first;
  int count;
};
// 95 characters from the space to '~', then 96 from 0xA0 to 0xFF, so 191 records; the control
// codes between them are left out.
constexpr std::array<GlyphRange, 2> kRanges = {{{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}}};
constexpr int kGlyphCount = kRanges[0].count + kRanges[1].count;

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Does no bounds check, so the caller must first know that `at + bytes` lies within the file; more
// than 4 bytes would overflow the result.
std::uint32_t BigEndian(const std::vector<unsigned char>& file, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | file[at + static_cast<std::size_t>(i)];
  return value;
}

// stb_truetype trusts the file: it reads wherever the table directory points. Refuse a font
// whose directory or tables run past the end of the file (a truncated or foreign file).
bool TablesWithinFile(const std::vector<unsigned char>& file, int offset) {
  constexpr std::size_t kHeader = 12, kRecord = 16;
  if (offset < 0 || file.size() < static_cast<std::size_t>(offset) + kHeader) return false;
  const std::size_t base = static_cast<std::size_t>(offset);
  const std::size_t tables = BigEndian(file, base + 4, 2);
  // The whole directory must fit before the loop reads its records: 10 tables need 12 + 160 = 172
  // bytes from `base`.
  if (file.size() < base + kHeader + tables * kRecord) return false;
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t record = base + kHeader + t * kRecord;
    // Table offsets count from the start of the file, not from `base`. In 64 bits the sum of two
    // 32-bit values cannot wrap past the check below.
    const std::uint64_t start = BigEndian(file, record + 8, 4);
    const std::uint64_t length = BigEndian(file, record + 12, 4);
    if (start + length > file.size()) return false;
  }
  return true;
}

// Renders every glyph of kRanges into `pixels` (an atlas of `size` texels a side).
bool Pack(const std::vector<unsigned char>& file, std::vector<std::uint8_t>& pixels,
          std::array<stbtt_packedchar, kGlyphCount>& records, int size, float bakeSize) {
  std::array<stbtt_pack_range, kRanges.size()> ranges{};
  int first = 0;
  for (std::size_t r = 0; r < kRanges.size(); ++r) {
    ranges[r].font_size = bakeSize;
    ranges[r].first_unicode_codepoint_in_range = static_cast<int>(kRanges[r].first);
    ranges[r].num_chars = kRanges[r].count;
    // Each range writes its own stretch of `records`: the first starts at 0, the second at 95.
    // IndexOf relies on this layout.
    ranges[r].chardata_for_range = records.data() + first;
    first += kRanges[r].count;
  }
  stbtt_pack_context pack;
  if (stbtt_PackBegin(&pack, pixels.data(), size, size, 0, 2, nullptr) == 0) return false;
  // Gives 0 when some glyph found no room, which fails the whole load; the context is released
  // either way.
  const bool fitted = stbtt_PackFontRanges(&pack, file.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
  stbtt_PackEnd(&pack);
  return fitted;
}

}  // namespace

std::span<const char* const> FontAtlas::FallbackPaths() { return kFallbacks; }

bool FontAtlas::Load(const std::string& preferred, std::string& error) {
  std::string tried;
  const auto attempt = [&](const std::string& path) {
    if (LoadFile(path)) return true;
    tried += (tried.empty() ? "" : ", ") + path;
    return false;
  };
  if (!preferred.empty() && attempt(preferred)) return true;
  for (const char* path : kFallbacks)
    if (attempt(path)) return true;
  error = "no usable font (tried " + tried + ")";
  return false;
}

bool FontAtlas::LoadFile(const std::string& path) {
  const std::vector<unsigned char> file = ReadFile(path);
  constexpr std::size_t kSmallestFont = 16;  // the collection header stb reads first
  // Also catches a file that could not be opened, since ReadFile returns it as empty.
  if (file.size() < kSmallestFont) return false;
  const int fontStart = stbtt_GetFontOffsetForIndex(file.data(), 0);
  stbtt_fontinfo info;
  if (!TablesWithinFile(file, fontStart) || stbtt_InitFont(&info, file.data(), fontStart) == 0) return false;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  std::array<stbtt_packedchar, kGlyphCount> records{};
  if (!Pack(file, pixels, records, kAtlasSize, kBakeSize)) return false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Scales the metrics so that ascent minus descent is 1: 1900 and -500 font units become about
  // 0.79 and -0.21. Callers multiply by the text size.
  const float unit = 1.0f / static_cast<float>(ascent - descent);
  ascent_ = static_cast<float>(ascent) * unit;
  descent_ = static_cast<float>(descent) * unit;
  // Members change only from here on, after every check has passed, so a failed attempt leaves an
  // earlier font in place.
  pixels_ = std::move(pixels);
  glyphs_.clear();
  for (const stbtt_packedchar& g : records)
    glyphs_.push_back({g.x0, g.y0, g.x1, g.y1, g.xoff, g.yoff, g.xoff2, g.yoff2, g.xadvance});
  path_ = path;
  return true;
}

int FontAtlas::IndexOf(char32_t cp) const {
  int offset = 0;
  for (const GlyphRange& range : kRanges) {
    // 'A' (0x41) gives 33; 0xE9 lies in the second range and gives 95 + 73 = 168.
    if (cp >= range.first && cp < range.first + static_cast<char32_t>(range.count))
      return offset + static_cast<int>(cp - range.first);
    offset += range.count;
  }
  // Characters outside both ranges show as '?', index 31, so the result is a valid index for any
  // input.
  return static_cast<int>('?' - kRanges[0].first);
}

float FontAtlas::Measure(std::string_view line, float size) const {
  if (!loaded()) return 0.0f;
  float width = 0.0f;
  // The loop has no step of its own: DecodeUtf8 moves `i` past each character it reads.
  for (std::size_t i = 0; i < line.size();)
    width += glyphs_[static_cast<std::size_t>(IndexOf(DecodeUtf8(line, i)))].xadvance;
  return width * size / kBakeSize;
}

bool FontAtlas::Place(char32_t cp, float size, float& penX, float baseline, GlyphQuad& out) const {
  if (!loaded()) return false;
  const PackedGlyph& g = glyphs_[static_cast<std::size_t>(IndexOf(cp))];
  const float scale = size / kBakeSize;
  const float atlas = static_cast<float>(kAtlasSize);
  // Glyph offsets grow downwards while the quad's y grows upwards, so they are subtracted and swap
  // ends: with baseline 100, scale 1, yoff -10 and yoff2 2, y runs from 98 to 110. The v
  // coordinates below are swapped to match.
  out.min = {penX + g.xoff * scale, baseline - g.yoff2 * scale};
  out.max = {penX + g.xoff2 * scale, baseline - g.yoff * scale};
  out.uvMin = {static_cast<float>(g.x0) / atlas, static_cast<float>(g.y1) / atlas};
  out.uvMax = {static_cast<float>(g.x1) / atlas, static_cast<float>(g.y0) / atlas};
  penX += g.xadvance * scale;
  // False for a glyph without pixels, such as a space: nothing to draw, yet the pen has already
  // advanced.
  return g.x1 > g.x0 && g.y1 > g.y0;
}

}  // namespace cr
