#include "platform/bullet/event_dispatcher.h"

#include "platform/world.h"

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

EventDispatcher::EventDispatcher(const World& world) : world_(world) { snapshot_.reserve(kSnapshotRoom); }

void EventDispatcher::Deliver(std::span<const PhysicsEvent> events) {
  for (const PhysicsEvent& event : events) {
    const ComponentHook hook = HookOf(event.kind);
    // Most trigger pairs last for the whole run and no component of a level may handle their
    // stays. Asked again for every event, since a handler may add a component that does.
    if (!world_.MayHandle(hook)) continue;
    const Contact& contact = *event.contact;
    DeliverSide({event.kind, hook, contact.a, contact.b, contact.point, contact.normal});
    DeliverSide({event.kind, hook, contact.b, contact.a, contact.point, -contact.normal});
  }
}

void EventDispatcher::DeliverSide(const Delivery& delivery) {
  const Collider* self = delivery.self.collider.get();
  if (self == nullptr) return;
  const ObjectRef own(&self->gameObject());
  DeliverTo(own, delivery);
  if (delivery.self.body && !(delivery.self.body == own)) DeliverTo(delivery.self.body, delivery);
}

void EventDispatcher::DeliverTo(const ObjectRef& target, const Delivery& delivery) {
  // Components whose kind keeps the base's empty hook are left out: calling them does nothing.
  const GameObject* object = target.get();
  if (!Receives(object) || !object->MayHandle(delivery.hook)) return;
  snapshot_.clear();
  for (const auto& component : object->components())
    if (component->MayHandle(delivery.hook)) snapshot_.emplace_back(component.get());
  for (const Ref<Component>& handle : snapshot_) {
    Collider* other = delivery.other.collider.get();
    if (other == nullptr || !Receives(target.get())) return;
    Component* component = handle.get();
    if (component != nullptr && component->enabled() && !component->destroyQueued()) Call(*component, *other, delivery);
  }
}

void EventDispatcher::Call(Component& component, Collider& other, const Delivery& delivery) {
  switch (delivery.kind) {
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
      component.OnCollisionEnter(Collision{delivery.other.collider, delivery.other.rigidbody, delivery.point, delivery.normal});
      return;
  }
}

}  // namespace cr
