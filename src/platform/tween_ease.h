#pragma once
// Ease curves for tweens: the standard Penner set, mapping normalised time to progress.
#include <cmath>
#include <cstdint>
#include <numbers>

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

// The curves are defined here, in the header, so the tween advance inlines the ease it runs.
namespace ease_curves {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kBack = 1.70158f;           // overshoot of the back curves, about 10 %
inline constexpr float kBackInOut = kBack * 1.525f;
inline constexpr float kElastic = 2.0f * kPi / 3.0f;        // period 0.3
inline constexpr float kElasticInOut = 2.0f * kPi / 4.5f;   // period 0.45

inline float Sine(Ease ease, float t) {
  switch (ease) {
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    default: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
  }
}

inline float Quad(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    default: {
      const float u = -2.0f * t + 2.0f;
      return t < 0.5f ? 2.0f * t * t : 1.0f - u * u / 2.0f;
    }
  }
}

inline float Cubic(Ease ease, float t) {
  switch (ease) {
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    default: {
      const float u = -2.0f * t + 2.0f;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - u * u * u / 2.0f;
    }
  }
}

inline float Back(Ease ease, float t) {
  switch (ease) {
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    default: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      const float v = u - 2.0f;
      return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }
  }
}

inline float Expo(Ease ease, float t) {
  switch (ease) {
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    default:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
  }
}

inline float Elastic(Ease ease, float t) {
  switch (ease) {
    case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    default: {
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
  }
}

}  // namespace ease_curves

/// Progress of `ease` at normalised time t in [0, 1]; 0 at t = 0 and 1 at t = 1. Back and
/// elastic curves leave [0, 1] in between.
inline float ApplyEase(Ease ease, float t) {
  // The exponential forms only approach their ends; pin both so every curve starts and lands.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine: return ease_curves::Sine(ease, t);
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad: return ease_curves::Quad(ease, t);
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic: return ease_curves::Cubic(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: return ease_curves::Back(ease, t);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo: return ease_curves::Expo(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return ease_curves::Elastic(ease, t);
  }
  return t;
}

}  // namespace cr
