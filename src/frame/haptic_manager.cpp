/*
 * Passes presets straight to the world's player and keeps no state, so calls need no component.
 */
#include "frame/haptic_manager.h"

#include "platform/world.h"

namespace cr {

void HapticManager::Haptic(World& world, HapticType hapticType) { world.haptics().Play(hapticType); }

void HapticManager::Awake() { world().DontDestroyOnLoad(gameObject()); }

}  // namespace cr
