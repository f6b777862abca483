#pragma once
// Text: a label drawn in its rect on a canvas.
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/text_alignment.h"

namespace cr {

/// One string drawn in its object's rect. Labels do not catch the pointer unless asked
/// (raycastTarget defaults to false here), so a caption over the screen never eats a tap meant
/// for the button beneath it.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  /// Replaces the string; reuses the storage it has, so steady relabelling does not allocate.
  void SetText(std::string_view text) { text_.assign(text); }
  /// Line height in local pixels; default 36.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float pixels) { fontSize_ = pixels; }
  /// Default MiddleCenter.
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

 private:
  friend void RegisterUiComponents(Registry&);
  std::string text_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace cr
