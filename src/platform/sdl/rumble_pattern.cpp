/*
 * Maps each haptic preset to a fixed pair of motor strengths and a duration.
 */
#include "platform/sdl/rumble_pattern.h"

namespace cr {

RumblePattern RumbleFor(HapticType type) {
  switch (type) {
    // Values are low motor, high motor, milliseconds: this one leaves the heavy motor off.
    case HapticType::Selection: return {0, 12000, 20};
    case HapticType::Success: return {20000, 30000, 150};
    case HapticType::Warning: return {30000, 20000, 200};
    case HapticType::Failure: return {45000, 25000, 300};
    case HapticType::LightImpact: return {8000, 18000, 30};
    case HapticType::MediumImpact: return {22000, 28000, 50};
    case HapticType::HeavyImpact: return {48000, 32000, 80};
    case HapticType::RigidImpact: return {15000, 50000, 40};
    case HapticType::SoftImpact: return {26000, 6000, 70};
    case HapticType::None: return {};
  }
  // Reached for a value outside the listed presets, which stays silent.
  return {};
}

}  // namespace cr
