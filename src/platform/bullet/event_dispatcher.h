#pragma once
// Delivers a step's buffered physics events to the components of the objects involved. Handlers
// may destroy or deactivate objects and add components or colliders: each object's components are
// walked from a snapshot of handles, and every handle is checked again before each call.
#include <vector>

#include "platform/bullet/physics_event.h"

namespace cr {

class EventDispatcher {
 public:
  EventDispatcher();
  void Deliver(const std::vector<PhysicsEvent>& events);

 private:
  void DeliverTo(const ObjectRef& target, const PhysicsEvent& event);
  static void Call(Component& component, Collider& other, const PhysicsEvent& event);

  std::vector<Ref<Component>> snapshot_;
};

}  // namespace cr
