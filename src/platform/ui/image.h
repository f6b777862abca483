#pragma once
// Image: a sprite drawn in its rect, whole or partly filled.
#include "platform/assets.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_maths.h"

namespace cr {

/// Whether an image is drawn whole or up to its fill amount.
enum class ImageType { Simple, Filled };

/// How a Filled image grows with its fill amount.
enum class FillMethod {
  Horizontal,  ///< a bar growing sideways
  Vertical,    ///< a bar growing up or down
  Radial360,   ///< a pie sweeping a full turn around the centre
};

/// Where a fill starts. Horizontal fills from the left unless Right; Vertical from the bottom
/// unless Top; Radial360 from the named side of the centre.
enum class FillOrigin { Bottom, Right, Top, Left };

/// A sprite in its object's rect (a plain colour rect without a sprite).
class Image : public Graphic {
 public:
  /// Default none: a plain rectangle of the colour.
  SpriteRef sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = sprite; }
  /// Default Simple.
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  /// Part drawn when Filled, in [0, 1] (values outside are clamped, NaN reads as 0); default 1.
  float fillAmount() const { return ClampFraction(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = ClampFraction(amount); }
  /// Default Horizontal.
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  /// Default Bottom (so Horizontal starts at the left, Vertical and Radial360 at the bottom).
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  /// Radial360 sweeps clockwise when set; default true.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// The fraction actually drawn: the fill amount when Filled, 1 when Simple.
  float drawnFraction() const { return type_ == ImageType::Filled ? fillAmount() : 1.0f; }

 private:
  friend void RegisterUiComponents(Registry&);
  SpriteRef sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  bool fillClockwise_ = true;
};

}  // namespace cr
