#pragma once
// RoundedImage: a rectangle with rounded corners, used for fill bars and pad backgrounds.
#include "platform/ui/graphic.h"
#include "platform/ui/ui_maths.h"

namespace cr {

/// A rounded rectangle of one colour in its rect, filled from the left up to its fill amount.
class RoundedImage : public Graphic {
 public:
  /// Part drawn from the left, in [0, 1] (values outside are clamped, NaN reads as 0); default 1.
  float fillAmount() const { return ClampFraction(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = ClampFraction(amount); }
  /// Corner radius in local pixels, never below 0; default 10.
  float cornerRadius() const { return cornerRadius_ > 0.0f ? cornerRadius_ : 0.0f; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }

 private:
  friend void RegisterUiComponents(Registry&);
  float fillAmount_ = 1.0f;
  float cornerRadius_ = 10.0f;
};

}  // namespace cr
