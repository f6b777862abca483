#pragma once
// Vibrations: one-word shortcuts for the haptic presets, each exactly one HapticManager::Haptic.
// Never instantiated.

namespace cr {

class World;

class Vibrations {
 public:
  Vibrations() = delete;
  static void Selection(World& world);
  static void Succes(World& world);
  static void Warning(World& world);
  static void Failure(World& world);
  static void Light(World& world);
  static void Medium(World& world);
  static void Heavy(World& world);
  static void Rigid(World& world);
  static void Soft(World& world);
};

}  // namespace cr
