#pragma once
// Delivers a step's buffered physics events to the components of the objects involved. Handlers
// may destroy or deactivate objects and add components or colliders: each object's components are
// walked from a snapshot of handles, and every handle is checked again before each call.
#include <span>
#include <vector>

#include "platform/bullet/physics_event.h"

namespace cr {

class EventDispatcher {
 public:
  explicit EventDispatcher(const World& world);
  void Deliver(std::span<const PhysicsEvent> events);

 private:
  /// What one side of an event receives.
  struct Delivery {
    PhysicsEvent::Kind kind;
    ComponentHook hook;
    const ContactSide& self;
    const ContactSide& other;
    Vec3 point;
    Vec3 normal;  ///< from the other side toward this one
  };

  void DeliverSide(const Delivery& delivery);
  void DeliverTo(const ObjectRef& target, const Delivery& delivery);
  static void Call(Component& component, Collider& other, const Delivery& delivery);

  const World& world_;
  std::vector<Ref<Component>> snapshot_;
};

}  // namespace cr
