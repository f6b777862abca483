#pragma once
// Singleton<T>: the one T of the loaded scene, found on demand instead of wired by hand.
//
//   if (MoneyManager* wallet = MoneyManager::Instance(world)) wallet->CreateMoney(3, false);
//
// The remembered instance is kept per world (World::Global), never in a process-wide static, so
// two worlds never see each other's managers. It is held as a Ref<T>: once the remembered
// component is destroyed (its scene was unloaded) it reads as none and the next lookup searches
// the scene again. A lookup that finds nothing returns none without a message; scenes that
// lack the kind simply pay for a search on every access.
#include "platform/scene.h"
#include "platform/world.h"

namespace cr {

/// The instance remembered for one singleton kind in one world.
template <class T>
class SingletonSlot {
 public:
  explicit SingletonSlot(World& /*world*/) {}
  Ref<T> instance;
};

/// Base of the scene-wide manager components. Adds no fields and no virtual operations.
template <class T>
class Singleton : public Component {
 public:
  /// The first T on an active object of the loaded scene, or none.
  static T* Instance(World& world) {
    auto& slot = world.Global<SingletonSlot<T>>();
    if (!slot.instance) slot.instance = world.FindFirst<T>();
    return slot.instance.get();
  }
};

}  // namespace cr
