#pragma once
// Ease curves for tweens: the standard Penner set, mapping normalised time to progress.
#include <cstdint>

namespace cr {

/// Shape of a tween's progress over its normalised time. Tweens start with OutQuad.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InExpo,
  OutExpo,
  InOutExpo,
  InElastic,
  OutElastic,
  InOutElastic,
};

/// The ease every tween gets unless it is told otherwise: out-quad, t(2 - t).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time t in [0, 1]; 0 at t = 0 and 1 at t = 1. Back and
/// elastic curves leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

}  // namespace cr
