// The physics components as the level editor and content files see them.
#include "platform/field_codecs.h"
#include "platform/physics.h"
#include "platform/registry.h"

namespace cr {

namespace {

// A collider kind with the trigger flag every collider shares.
template <class C>
KindBuilder<C> AddCollider(Registry& registry, std::string name) {
  KindBuilder<C> kind = registry.Add<C>(std::move(name));
  kind.template Field<bool>("isTrigger", &C::isTrigger);
  return kind;
}

}  // namespace

void RegisterPhysicsComponents(Registry& registry) {
  AddCollider<BoxCollider>(registry, "BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  AddCollider<SphereCollider>(registry, "SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Enum("direction", &CapsuleCollider::direction,
            {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  registry.Add<CharacterController>("CharacterController")
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("skinWidth", &CharacterController::skinWidth);
  registry.Add<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Enum("constraints", &Rigidbody::constraints,
            {{"None", RigidbodyConstraints::None}, {"FreezeAll", RigidbodyConstraints::FreezeAll}});
}

}  // namespace cr
