/*
 * Forwards each shortcut to HapticManager::Haptic with one fixed preset and the caller's world.
 * Nothing is stored here, so the shortcuts need no set-up of their own and can be called in any
 * order.
 */
#include "frame/vibrations.h"

#include "frame/haptic_manager.h"

namespace cr {

void Vibrations::Selection(World& world) { HapticManager::Haptic(world, HapticType::Selection); }
void Vibrations::Succes(World& world) { HapticManager::Haptic(world, HapticType::Success); }
void Vibrations::Warning(World& world) { HapticManager::Haptic(world, HapticType::Warning); }
void Vibrations::Failure(World& world) { HapticManager::Haptic(world, HapticType::Failure); }
// From here on the names drop the Impact suffix that their HapticType values carry.
void Vibrations::Light(World& world) { HapticManager::Haptic(world, HapticType::LightImpact); }
void Vibrations::Medium(World& world) { HapticManager::Haptic(world, HapticType::MediumImpact); }
void Vibrations::Heavy(World& world) { HapticManager::Haptic(world, HapticType::HeavyImpact); }
void Vibrations::Rigid(World& world) { HapticManager::Haptic(world, HapticType::RigidImpact); }
void Vibrations::Soft(World& world) { HapticManager::Haptic(world, HapticType::SoftImpact); }

}  // namespace cr
