#pragma once
// WorldText: a label standing in the 3D scene at its object's position.
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/ui/text_alignment.h"

namespace cr {

class Registry;

/// A string drawn at its object's world position (money labels over the runner, price pop-ups,
/// multiplier pins). It faces the camera, or, with faceCamera off, turns with its object.
class WorldText : public Component {
 public:
  const std::string& text() const { return text_; }
  /// Replaces the string; reuses the storage it has, so steady relabelling does not allocate.
  void SetText(std::string_view text) { text_.assign(text); }
  /// Line height in world units before the object's scale; default 1.
  float size() const { return size_; }
  void SetSize(float worldUnits) { size_ = worldUnits; }
  /// Linear RGBA; default opaque white.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Placement of the text around the object's position; default MiddleCenter.
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  /// Drawn turned toward the camera when set; default true.
  bool faceCamera() const { return faceCamera_; }
  void SetFaceCamera(bool on) { faceCamera_ = on; }

  /// What the renderer draws with: the colour, its alpha times every canvas group above.
  Color effectiveColor() const;

  void Awake() override;

 private:
  friend void RegisterUiComponents(Registry&);
  std::string text_;
  float size_ = 1.0f;
  Color color_{1.0f};
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool faceCamera_ = true;
};

}  // namespace cr
