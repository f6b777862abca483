/*
 * Checks how a font is loaded, measured and placed glyph by glyph, and how UTF-8 text is decoded.
 * The font tests share a fixture that loads a font before each one and skips them where the first
 * fallback file can't be read. The loading tests give a second atlas a bad path or file and expect
 * it to end up on that same fallback. The measuring and placing tests use the fixture's own font,
 * while the decoder test needs no font at all.
 */
#include "platform/sdl/font_atlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/sdl/utf8.h"

namespace cr {
namespace {

bool Readable(const char* path) { return std::ifstream(path).good(); }

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test goes on with an unloaded
    // font.
    if (!Readable(FontAtlas::FallbackPaths()[0])) GTEST_SKIP() << "DejaVu Sans is not installed";
    std::string error;
    ASSERT_TRUE(font.Load("", error)) << error;
  }
  FontAtlas font;
};

TEST_F(FontAtlasTest, AnUnreadablePreferredFontFallsBackToDejaVuSans) {
  FontAtlas other;
  std::string error;
  ASSERT_TRUE(other.Load("/nonexistent/font.ttf", error)) << error;
  EXPECT_EQ(other.path(), FontAtlas::FallbackPaths()[0]);
}

TEST_F(FontAtlasTest, AFileThatIsNotAFontIsSkipped) {
  const std::string path = ::testing::TempDir() + "not_a_font.ttf";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // Load opens the file.
  std::ofstream(path) << "plain text";
  FontAtlas other;
  std::string error;
  ASSERT_TRUE(other.Load(path, error)) << error;
  EXPECT_EQ(other.path(), FontAtlas::FallbackPaths()[0]);
}

TEST_F(FontAtlasTest, ATruncatedFontIsRefusedRatherThanReadPastItsEnd) {
  std::ifstream whole(FontAtlas::FallbackPaths()[0], std::ios::binary);
  // Keeps only the first 4096 bytes, so the file begins like a real font but ends before the data
  // its header points to.
  std::string head(4096, '\0');
  whole.read(head.data(), static_cast<std::streamsize>(head.size()));
  const std::string path = ::testing::TempDir() + "truncated.ttf";
  std::ofstream(path, std::ios::binary) << head;
  FontAtlas other;
  std::string error;
  ASSERT_TRUE(other.Load(path, error)) << error;
  EXPECT_EQ(other.path(), FontAtlas::FallbackPaths()[0]);
}

TEST_F(FontAtlasTest, WidthsScaleWithLineHeightAndDifferByGlyph) {
  EXPECT_NEAR(font.Measure("LVL 12", 72.0f), 2.0f * font.Measure("LVL 12", 36.0f), 0.01f);
  EXPECT_GT(font.Measure("WWW", 36.0f), font.Measure("iii", 36.0f));
  EXPECT_EQ(font.Measure("", 36.0f), 0.0f);
  // Descent is negative, measured down from the baseline, so subtracting it gives the full line
  // height.
  EXPECT_NEAR(font.Ascent(36.0f) - font.Descent(36.0f), 36.0f, 0.01f);
}

TEST_F(FontAtlasTest, CharactersOutsideTheAtlasDrawAsQuestionMarks) {
  EXPECT_FLOAT_EQ(font.Measure("\xE2\x82\xAC", 36.0f), font.Measure("?", 36.0f));  // the euro sign
  EXPECT_NE(font.Measure("\xC3\xA9", 36.0f), font.Measure("??", 36.0f));  // é is one glyph, not two
}

TEST_F(FontAtlasTest, GlyphsSitOnTheBaselineAndASpaceDrawsNothing) {
  GlyphQuad quad;
  float pen = 10.0f;
  ASSERT_TRUE(font.Place(U'H', 40.0f, pen, 100.0f, quad));
  // y grows upwards here: the foot of the H is at the baseline, 100, and its top lies above 120.
  EXPECT_NEAR(quad.min.y, 100.0f, 1.5f);  // H has no descender
  EXPECT_GT(quad.max.y, 120.0f);
  EXPECT_GT(pen, 10.0f);
  const float before = pen;
  // A false result means there is no quad to draw, yet the pen still moves on, so a caller must
  // keep the new pen position either way.
  EXPECT_FALSE(font.Place(U' ', 40.0f, pen, 100.0f, quad));
  EXPECT_GT(pen, before);
}

TEST(Utf8Test, DecodesSequencesAndReplacesBrokenOnes) {
  // The sequences take 1, 2, 3 and 4 bytes, which brings `i` to 10. The stray byte makes it 11,
  // and the two bytes of the cut sequence are replaced over two calls, ending at 13.
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82\x80\xE2\x82";
  std::size_t i = 0;
  EXPECT_EQ(DecodeUtf8(text, i), U'a');
  EXPECT_EQ(DecodeUtf8(text, i), U'\u00E9');
  EXPECT_EQ(DecodeUtf8(text, i), U'\u20AC');
  EXPECT_EQ(DecodeUtf8(text, i), U'\U0001F642');
  EXPECT_EQ(DecodeUtf8(text, i), U'\uFFFD');  // a stray continuation byte
  EXPECT_EQ(DecodeUtf8(text, i), U'\uFFFD');  // a sequence cut short
  EXPECT_EQ(DecodeUtf8(text, i), U'\uFFFD');
  EXPECT_EQ(i, text.size());
}

}  // namespace
}  // namespace cr
