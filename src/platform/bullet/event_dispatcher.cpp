#include "platform/bullet/event_dispatcher.h"

namespace cr {

namespace {

bool Receives(const GameObject* object) {
  return object != nullptr && object->activeInHierarchy() && !object->destroyQueued();
}

ComponentHook HookOf(PhysicsEvent::Kind kind) {
  switch (kind) {
    case PhysicsEvent::Kind::kEnter:
      return kTriggerEnterHook;
    case PhysicsEvent::Kind::kStay:
      return kTriggerStayHook;
    case PhysicsEvent::Kind::kExit:
      return kTriggerExitHook;
    case PhysicsEvent::Kind::kCollision:
      return kCollisionEnterHook;
  }
  return kEveryHook;
}

// More components than any one object carries, so the snapshot never grows in play.
constexpr std::size_t kSnapshotRoom = 32;

}  // namespace

EventDispatcher::EventDispatcher() { snapshot_.reserve(kSnapshotRoom); }

void EventDispatcher::Deliver(const std::vector<PhysicsEvent>& events) {
  for (const PhysicsEvent& event : events) {
    const Collider* self = event.self.get();
    if (self == nullptr) continue;
    const ObjectRef own(&self->gameObject());
    DeliverTo(own, event);
    if (event.selfBody && !(event.selfBody == own)) DeliverTo(event.selfBody, event);
  }
}

void EventDispatcher::DeliverTo(const ObjectRef& target, const PhysicsEvent& event) {
  // Components whose kind keeps the base's empty hook are left out: calling them does nothing.
  const ComponentHook hook = HookOf(event.kind);
  const GameObject* object = target.get();
  if (!Receives(object) || !object->MayHandle(hook)) return;
  snapshot_.clear();
  for (const auto& component : object->components())
    if (component->MayHandle(hook)) snapshot_.emplace_back(component.get());
  for (const Ref<Component>& handle : snapshot_) {
    Collider* other = event.other.get();
    if (other == nullptr || !Receives(target.get())) return;
    Component* component = handle.get();
    if (component != nullptr && component->enabled() && !component->destroyQueued()) Call(*component, *other, event);
  }
}

void EventDispatcher::Call(Component& component, Collider& other, const PhysicsEvent& event) {
  switch (event.kind) {
    case PhysicsEvent::Kind::kEnter:
      component.OnTriggerEnter(other);
      return;
    case PhysicsEvent::Kind::kStay:
      component.OnTriggerStay(other);
      return;
    case PhysicsEvent::Kind::kExit:
      component.OnTriggerExit(other);
      return;
    case PhysicsEvent::Kind::kCollision:
      component.OnCollisionEnter(Collision{event.other, event.otherBody, event.point, event.normal});
      return;
  }
}

}  // namespace cr
