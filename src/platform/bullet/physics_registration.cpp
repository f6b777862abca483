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

// Sizes in world units: far past any level, short of where the physics loses its precision.
constexpr double kMaxLength = 1e5;

void RegisterPhysicsComponents(Registry& registry) {
  AddCollider<BoxCollider>(registry, "BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Within({0, kMaxLength});
  AddCollider<SphereCollider>(registry, "SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius)
      .Within({0, kMaxLength});
  AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Within({0, kMaxLength})
      .Field("height", &CapsuleCollider::height)
      .Within({0, kMaxLength})
      .Enum("direction", &CapsuleCollider::direction,
            {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  registry.Add<CharacterController>("CharacterController")
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Within({0, kMaxLength})
      .Field("height", &CharacterController::height)
      .Within({0, kMaxLength})
      .Field("skinWidth", &CharacterController::skinWidth)
      .Within({0, kMaxLength});
  registry.Add<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Within({0, 1e6})
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Enum("constraints", &Rigidbody::constraints,
            {{"None", RigidbodyConstraints::None}, {"FreezeAll", RigidbodyConstraints::FreezeAll}});
}

}  // namespace cr
