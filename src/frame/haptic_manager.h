#pragma once
// HapticManager: the one entry through which the game plays a vibration preset.
//
// Haptic() is static in the sense that it needs no HapticManager object: it goes straight to the
// world's haptics player. The component itself only sits beside the LevelManager in the launch
// scene and survives every scene load with it.
#include "platform/haptics.h"
#include "platform/scene.h"

namespace cr {

class World;

class HapticManager : public Component {
 public:
  /// Plays `hapticType` once on the world's haptics player and returns at once.
  static void Haptic(World& world, HapticType hapticType);

  void Awake() override;
};

}  // namespace cr
