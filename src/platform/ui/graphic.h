#pragma once
// Graphic: the base of everything drawn on a canvas (images, rounded images, text).
#include "platform/assets.h"
#include "platform/scene.h"

namespace cr {

class Registry;

/// Something a canvas draws in its object's rect. Its colour is the game's; its tint belongs to
/// the button that targets it (state colours), so a button's transitions never overwrite a
/// colour the game set. The renderer draws with effectiveColor().
class Graphic : public Component {
 public:
  /// Linear RGBA; default opaque white.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Only the alpha of the colour, keeping red, green and blue.
  void SetAlpha(float alpha) { color_.a = alpha; }
  /// Whether the graphic catches the pointer (and hands presses to the button above it).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);
  /// State colour multiplied in by a Button's transitions; default opaque white.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  /// What the renderer draws with: colour x tint, the alpha also times every canvas group above.
  Color effectiveColor() const;

 protected:
  Graphic() = default;
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  friend void RegisterUiComponents(Registry&);
  Color color_{1.0f};
  bool raycastTarget_ = true;
  Color tint_{1.0f};
};

}  // namespace cr
