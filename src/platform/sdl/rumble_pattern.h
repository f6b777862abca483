#pragma once
// What each haptic preset feels like on a game controller's two rumble motors.
#include <cstdint>

#include "platform/haptics.h"

namespace cr {

/// Motor strengths (0..65535) and how long they run.
struct RumblePattern {
  std::uint16_t low = 0;   ///< the heavy, low-frequency motor
  std::uint16_t high = 0;  ///< the light, high-frequency motor
  std::uint32_t milliseconds = 0;

  bool silent() const { return milliseconds == 0 || (low == 0 && high == 0); }
};

/// The preset's rumble; None is silent. Ticks (Selection, LightImpact) are short and light so a
/// burst of eleven coin ticks in one frame stays a buzz; notifications (Success, Warning,
/// Failure) run longer; impacts grow with their weight.
RumblePattern RumbleFor(HapticType type);

}  // namespace cr
