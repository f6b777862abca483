/*
 * Turns a UI draw list into quads, in list order, for a world batch and a screen batch. Build
 * picks a helper by the item's kind; the helper reads size, fill and text from the item's
 * component, skips what would not show and passes the rest to UiBatch. AddNotice and AddPanel
 * write to the screen batch in pixels and measure their text first: a notice shrinks to fit, a
 * panel wraps. Nothing here clears a batch, so quads add to those it already holds.
 */
#include "platform/sdl/ui_builder.h"

#include <algorithm>
#include <string>

#include "platform/sdl/font_atlas.h"
#include "platform/ui.h"

namespace cr {

namespace {

// The plane of an item's rect: local (0, 0) at its bottom-left corner, one local unit along each
// side per unit of the rect's own size.
UiFrame RectFrame(const UiDrawItem& item, Vec2 size) {
  UiFrame frame;
  frame.origin = item.corners[0];
  // Divides by the size, so callers check Drawable first. A rect 200 units wide that spans 2 world
  // units gets an xAxis of length 0.01.
  frame.xAxis = (item.corners[3] - item.corners[0]) / size.x;
  frame.yAxis = (item.corners[1] - item.corners[0]) / size.y;
  return frame;
}

int FillCode(const Image& image) {
  // A full image needs no cut, whatever its fill method.
  if (image.drawnFraction() >= 1.0f) return kFillNone;
  switch (image.fillMethod()) {
    case FillMethod::Horizontal: return image.fillOrigin() == FillOrigin::Right ? kFillRight : kFillLeft;
    case FillMethod::Vertical: return image.fillOrigin() == FillOrigin::Top ? kFillTop : kFillBottom;
    case FillMethod::Radial360:
      // An origin value of 1 filled counter-clockwise gives 5 + 2 + 1 = 8.
      return kFillRadialBase + 2 * static_cast<int>(image.fillOrigin()) + (image.fillClockwise() ? 0 : 1);
  }
  return kFillNone;
}

bool Drawable(Vec2 size) { return size.x > 0.0f && size.y > 0.0f; }

// Drops the space a line was broken after, which would otherwise shift centred or right-aligned
// text.
std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

// Calls `emit` with each line of one paragraph, broken after a space or a '/' where the next
// piece would pass `width`; a piece wider than the width on its own runs over.
template <class Emit>
void WrapParagraph(const FontAtlas& font, std::string_view paragraph, float size, float width, Emit& emit) {
  std::size_t lineStart = 0;
  float lineWidth = 0.0f;
  for (std::size_t pos = 0; pos < paragraph.size();) {
    const std::size_t brk = paragraph.find_first_of(" /", pos);
    // The space or '/' stays with the piece before it, so its width counts towards the fit.
    const std::size_t pieceEnd = brk == std::string_view::npos ? paragraph.size() : brk + 1;
    const float pieceWidth = font.Measure(paragraph.substr(pos, pieceEnd - pos), size);
    // The first test stops a piece that is too wide by itself from emitting an empty line before
    // it. At width 100, pieces of 60, 30 and 20 become one line of 90 and one of 20.
    if (pos > lineStart && lineWidth + pieceWidth > width) {
      emit(TrimEnd(paragraph.substr(lineStart, pos - lineStart)));
      lineStart = pos;
      lineWidth = 0.0f;
    }
    lineWidth += pieceWidth;
    pos = pieceEnd;
  }
  // Runs for an empty paragraph too, so blank lines in the text keep their height.
  emit(TrimEnd(paragraph.substr(lineStart)));
}

template <class Emit>
void ForEachWrappedLine(const FontAtlas& font, std::string_view text, float size, float width, Emit emit) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    WrapParagraph(font, text.substr(start, end - start), size, width, emit);
    start = end + 1;
  }
}

}  // namespace

// A missing sprite or an unknown shape name falls back to a plain rectangle.
UiShape UiBuilder::ShapeOf(const Sprite* sprite) {
  if (!sprite) return UiShape::Rect;
  if (sprite->shape == "circle") return UiShape::Ellipse;
  if (sprite->shape == "rounded") return UiShape::Rounded;
  if (sprite->shape == "arrow") return UiShape::Arrow;
  if (sprite->shape == "ring") return UiShape::Ring;
  return UiShape::Rect;
}

void UiBuilder::Build(const UiDrawList& list, const SceneFrame& scene, UiBatch& worldBatch,
                      UiBatch& screenBatch) const {
  for (const UiDrawItem& item : list.items()) {
    // World items are dropped when the scene has no camera; screen items do not depend on one.
    if (item.inWorld && !scene.hasCamera) continue;
    UiBatch& batch = item.inWorld ? worldBatch : screenBatch;
    switch (item.kind) {
      case UiDrawItem::Kind::Image: AddImage(item, batch); break;
      case UiDrawItem::Kind::RoundedImage: AddRounded(item, batch); break;
      case UiDrawItem::Kind::Text: AddText(item, batch); break;
      case UiDrawItem::Kind::WorldText: AddWorldText(item, scene.camera, batch); break;
    }
  }
}

void UiBuilder::AddImage(const UiDrawItem& item, UiBatch& batch) const {
  const Image& image = *item.image;
  const Vec2 size = RectSize(image.gameObject());
  const float fill = image.drawnFraction();
  // Written as a negated test so that a NaN fill is skipped along with zero and negative ones.
  if (!Drawable(size) || !(fill > 0.0f)) return;
  const Sprite* sprite = image.sprite().get();
  const Color color = sprite ? item.color * sprite->color : item.color;
  const UiShape shape = ShapeOf(sprite);
  // A quarter of the shorter side: an 80 by 40 rect gets a radius of 10.
  const float radius = shape == UiShape::Rounded ? std::min(size.x, size.y) * 0.25f : 0.0f;
  batch.AddShape(item.corners, size, shape, color, radius, fill, FillCode(image));
}

void UiBuilder::AddRounded(const UiDrawItem& item, UiBatch& batch) const {
  const RoundedImage& image = *item.roundedImage;
  const Vec2 size = RectSize(image.gameObject());
  const float fill = image.fillAmount();
  if (!Drawable(size) || !(fill > 0.0f)) return;
  // A partly filled rounded image keeps its left part; it has no other fill direction.
  batch.AddShape(item.corners, size, UiShape::Rounded, item.color, image.cornerRadius(), fill,
                 fill < 1.0f ? kFillLeft : kFillNone);
}

void UiBuilder::AddText(const UiDrawItem& item, UiBatch& batch) const {
  const Text& text = *item.text;
  const Vec2 size = RectSize(text.gameObject());
  if (!Drawable(size)) return;
  // The box runs from (0, 0) to the rect's size, the same local units RectFrame maps onto the
  // corners.
  batch.AddText(font_, text.text(), text.fontSize(), text.alignment(), RectBounds{Vec2(0.0f), size},
                RectFrame(item, size), item.color);
}

void UiBuilder::AddWorldText(const UiDrawItem& item, const CameraFrame& camera, UiBatch& batch) const {
  const WorldText& label = *item.worldText;
  const GameObject& object = label.gameObject();
  const Vec3 scale = object.lossyScale();
  UiFrame frame;
  frame.origin = item.corners[0];
  // A label facing the camera borrows the camera's axes, others lie in their object's plane. The
  // object's scale stretches both kinds.
  frame.xAxis = (label.faceCamera() ? camera.right : object.right()) * scale.x;
  frame.yAxis = (label.faceCamera() ? camera.up : object.up()) * scale.y;
  batch.AddText(font_, label.text(), label.size() * item.textScale, label.alignment(), RectBounds{}, frame, item.color);
}

void UiBuilder::AddNotice(std::string_view text, Vec2 screenSize, UiBatch& screenBatch) const {
  if (text.empty()) return;
  // 2.5% of the height, so 27 pixels at 1080; the limits take over below 480 and above 1280.
  const float size = std::clamp(screenSize.y * 0.025f, 12.0f, 32.0f);
  const float height = size * 3.0f;
  const float bottom = screenSize.y * 0.5f - height * 0.5f;
  const std::array<Vec3, 4> band = {Vec3(0.0f, bottom, 0.0f), Vec3(0.0f, bottom + height, 0.0f),
                                    Vec3(screenSize.x, bottom + height, 0.0f), Vec3(screenSize.x, bottom, 0.0f)};
  screenBatch.AddShape(band, {screenSize.x, height}, UiShape::Rect, Color(0.0f, 0.0f, 0.0f, 0.75f));
  // Long notices shrink to fit the width.
  const float width = font_.Measure(text, size);
  // Takes width to grow in step with size, so one correction is enough: on a 1000-pixel screen,
  // text 1880 wide at size 24 drops to 12, which is 940 wide.
  const float fitted = width > screenSize.x * 0.94f ? size * screenSize.x * 0.94f / width : size;
  UiFrame frame;
  frame.origin = band[0];
  screenBatch.AddText(font_, text, fitted, TextAlignment::MiddleCenter,
                      RectBounds{Vec2(0.0f), Vec2(screenSize.x, height)}, frame, Color(1.0f));
}

// Returns the panel's bottom edge, which can serve as `top` for a panel below it. Empty text draws
// nothing and returns `top` unchanged, leaving no gap.
float UiBuilder::AddPanel(std::string_view text, Vec2 screenSize, float top, Color band, UiBatch& screenBatch) const {
  if (text.empty()) return top;
  const float size = std::clamp(screenSize.y * 0.018f, 11.0f, 24.0f);
  const float margin = size * 0.5f;
  const float width = screenSize.x - 2.0f * margin;
  int lines = 0;
  // A first pass only counts lines, because the band's height is needed before the text goes in on
  // top of it. Both passes must use the same size and width, or the band would not match its text.
  ForEachWrappedLine(font_, text, size, width, [&](std::string_view) { ++lines; });
  // Three lines of size 20 have margins of 10 and make a band 80 high.
  const float bottom = top - static_cast<float>(lines) * size - 2.0f * margin;
  const std::array<Vec3, 4> corners = {Vec3(0.0f, bottom, 0.0f), Vec3(0.0f, top, 0.0f), Vec3(screenSize.x, top, 0.0f),
                                       Vec3(screenSize.x, bottom, 0.0f)};
  screenBatch.AddShape(corners, {screenSize.x, top - bottom}, UiShape::Rect, band);
  float lineTop = top - margin;
  // The default frame starts at zero, so box coordinates are screen positions.
  UiFrame frame;
  ForEachWrappedLine(font_, text, size, width, [&](std::string_view line) {
    const RectBounds box{Vec2(margin, lineTop - size), Vec2(screenSize.x - margin, lineTop)};
    screenBatch.AddText(font_, line, size, TextAlignment::UpperLeft, box, frame, Color(1.0f));
    lineTop -= size;
  });
  return bottom;
}

}  // namespace cr
