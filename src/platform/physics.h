#pragma once
// Physics for game code: colliders, rigid bodies, the character controller, raycasts and gravity.
// Install the physics system once per world with InstallPhysics(world); its implementation (on
// Bullet) lives in platform/bullet/ and game code never includes it.
//
// The step. Physics steps in the fixed phase, after that step's FixedUpdate callbacks (world.h).
// Before the step it takes over what changed in the scene since the last one: colliders added,
// enabled, disabled, destroyed, moved or resized, kinematic bodies moved, dynamic bodies moved by
// code (they are teleported). After the step it writes dynamic bodies back to their objects, then
// delivers the step's trigger and collision events.
//
// Ownership. A collider belongs to the Rigidbody or CharacterController on its own object or on
// its nearest parent; the solid colliders of one rigid body move together as one compound body.
// A collider with no such owner is static, though code and tweens may still move it.
//
// Trigger events. A pair of enabled colliders on active objects that overlap, at least one a
// trigger and at least one owned by a body, gets OnTriggerEnter in the first step of the overlap,
// OnTriggerStay in every later step and OnTriggerExit in the first step after it ends. Disabling,
// deactivating or destroying either collider ends the overlap silently: no exit is sent. Each
// side's event goes to every enabled component on the collider's object, and on the owning body's
// object too when that is another object (a child trigger of a rigid body reports to both).
//
// Collision events. OnCollisionEnter, on both sides, when two solid colliders begin to touch and
// at least one belongs to a dynamic (non-kinematic) rigid body.
//
// Units: world units (metres), seconds, kilograms; forces in newtons.
#include <limits>

#include "platform/scene.h"
#include "platform/world.h"

namespace cr {

class Physics;
class PhysicsScene;
class Registry;
class Rigidbody;

/// The local axis a capsule's length runs along.
enum class CapsuleAxis { X, Y, Z };

/// What a rigid body may do: move freely, or neither move nor turn under physics.
enum class RigidbodyConstraints { None, FreezeAll };

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
  Force,          ///< newtons, applied continuously over the next physics step
  Impulse,        ///< newton-seconds, added as a change of momentum at the next step
  VelocityChange  ///< units per second, added to the velocity at the next step, mass ignored
};

/// Whether a query hits trigger colliders.
enum class TriggerQuery { Ignore, Collide };

/// A collider's shape in its object's local space, before the object's scale applies.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center{0.0f};  ///< offset from the object's origin, local units
  Vec3 size{1.0f};    ///< box edge lengths, local units
  float radius = 0.5f;
  float height = 2.0f;  ///< capsule length including both caps
  CapsuleAxis axis = CapsuleAxis::Y;
  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

/// Ties a physics component to its record in the physics system; engine bookkeeping only.
struct PhysicsLink {
  Physics* physics = nullptr;
  int slot = -1;      ///< collider or body record, -1 while not attached
  int bodySlot = -1;  ///< a character controller's own body record
};

/// Base of every collider. Enable or disable it with Component::SetEnabled; a disabled collider,
/// or one on an inactive object, takes no part in physics, queries or events.
class Collider : public Component {
 public:
  /// A trigger reports overlaps and blocks nothing. Default false. Ignored on a
  /// CharacterController, which is always solid.
  bool isTrigger = false;

  /// The shape in local space, before the object's scale.
  virtual ColliderShape shape() const = 0;

  void Awake() final;
  void OnDestroy() final;

 private:
  friend class PhysicsScene;
  PhysicsLink link_;
};

/// A box. The object's scale multiplies the size and the centre offset.
class BoxCollider final : public Collider {
 public:
  Vec3 center{0.0f};  ///< local units, default (0, 0, 0)
  Vec3 size{1.0f};    ///< edge lengths, local units, default (1, 1, 1)
  ColliderShape shape() const override;
};

/// A sphere. Its radius scales by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  Vec3 center{0.0f};    ///< local units, default (0, 0, 0)
  float radius = 0.5f;  ///< local units, default 0.5
  ColliderShape shape() const override;
};

/// A capsule along one local axis. The height scales with that axis, the radius with the
/// larger of the other two.
class CapsuleCollider final : public Collider {
 public:
  Vec3 center{0.0f};    ///< local units, default (0, 0, 0)
  float radius = 0.5f;  ///< local units, default 0.5
  float height = 2.0f;  ///< length including both caps, local units, default 2
  CapsuleAxis direction = CapsuleAxis::Y;
  ColliderShape shape() const override;
};

/// A kinematic capsule, always upright, moved by Move, which collides with solid geometry and
/// slides along it. It is its own body: it and the colliders below it report trigger events,
/// and dynamic bodies collide with it.
class CharacterController final : public Collider {
 public:
  Vec3 center{0.0f};        ///< capsule centre from the object's origin, local units, default 0
  float radius = 0.5f;      ///< local units, default 0.5
  float height = 2.0f;      ///< length including both caps, local units, default 2
  float skinWidth = 0.08f;  ///< gap kept to solid geometry, world units, default 0.08

  /// Moves by `displacement` (world units) at once, stopping at solid colliders (not triggers)
  /// and sliding along them. Does nothing while disabled or inactive. Without a physics system
  /// the object simply moves.
  void Move(Vec3 displacement);
  /// Whether the last Move touched ground below (a surface facing upward, at most 45 degrees
  /// from level).
  bool isGrounded() const { return grounded_; }

  ColliderShape shape() const override;

 private:
  friend class PhysicsScene;
  bool grounded_ = false;
};

/// What AddForce and velocity writes leave for the next physics step; engine bookkeeping only.
struct RigidbodyInputs {
  Vec3 velocity{0.0f};         ///< units per second, as of the last step or the last write
  Vec3 angularVelocity{0.0f};  ///< radians per second, world axes
  Vec3 force{0.0f};            ///< newtons for the next step
  Vec3 impulse{0.0f};          ///< newton-seconds for the next step
  Vec3 velocityChange{0.0f};   ///< units per second for the next step
  bool velocitySet = false;
  bool angularVelocitySet = false;
  bool sleeping = false;       ///< as of the last step
};

/// A body moved by physics (dynamic) or by the scene (kinematic). Rigid bodies have no enabled
/// state: a body on an active object always takes part.
///
/// Sleep. A dynamic body that has barely moved for two seconds sleeps: it stays where it is and
/// costs nothing until it wakes. It wakes when an awake body, a kinematic body or a character
/// controller touches it, when code moves it, sets a velocity or adds a force, when its mass,
/// gravity, kinematic flag, constraints or colliders change, and when a solid collider it rests
/// on goes away. A static collider moved into it does not wake it. Triggers report a sleeping
/// body as they report an awake one.
class Rigidbody final : public Component {
 public:
  float mass = 1.0f;        ///< kilograms, default 1; values below 1e-4 count as 1e-4
  bool useGravity = true;   ///< default true
  bool isKinematic = false; ///< follows its object's transform and pushes dynamic bodies
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  /// Units per second, as of the last physics step or the last SetVelocity.
  Vec3 velocity() const { return inputs_.velocity; }
  /// Takes effect at the next physics step.
  void SetVelocity(Vec3 velocity);
  /// Radians per second about world axes, as of the last physics step or the last write.
  Vec3 angularVelocity() const { return inputs_.angularVelocity; }
  void SetAngularVelocity(Vec3 velocity);
  /// Pushes the body's centre during the next physics step only. Ignored on kinematic and
  /// frozen bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Whether the body slept through the last physics step.
  bool isSleeping() const { return inputs_.sleeping; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;
  PhysicsLink link_;
  RigidbodyInputs inputs_;
};

/// A solid contact that began, as the receiving side sees it. Valid during the call.
struct Collision {
  Ref<Collider> collider;    ///< the other side's collider
  Ref<Rigidbody> rigidbody;  ///< the other side's rigid body, none when it has none
  Vec3 point{0.0f};          ///< a contact point, world units
  Vec3 normal{0.0f};         ///< unit, pointing from the other side toward this one
  GameObject& gameObject() const { return collider->gameObject(); }
};

/// Where a ray met a collider.
struct RaycastHit {
  Vec3 point{0.0f};        ///< world units
  Vec3 normal{0.0f};       ///< unit surface normal at the point, facing the ray's origin side
  float distance = 0.0f;   ///< from the ray's origin to the point, world units
  Ref<Collider> collider;  ///< the collider hit
};

/// Time spent in each phase of the last physics step, milliseconds.
struct PhysicsProfile {
  double sync = 0.0;       ///< scene changes pushed into the simulation
  double simulate = 0.0;   ///< collision detection and integration
  double writeBack = 0.0;  ///< dynamic bodies written to their objects
  double contacts = 0.0;   ///< overlaps compared with the last step
  double events = 0.0;     ///< trigger and collision callbacks
};

/// The physics system of a world. Queries see the scene as it is now: they first take over any
/// changes since the last step.
class Physics : public System {
 public:
  /// The physics system of `world`, or none before InstallPhysics.
  static Physics* Of(const World& world);

  /// World gravity, units per second squared; default (0, -9.81, 0).
  virtual Vec3 gravity() const = 0;
  /// Applies from the next physics step to every body that uses gravity.
  virtual void SetGravity(Vec3 acceleration) = 0;

  /// The nearest collider along the ray from `origin` in `direction` (any length but zero)
  /// within `maxDistance` world units. Triggers are skipped unless `triggers` is Collide.
  /// Fills `hit` and returns true on a hit; leaves `hit` alone and returns false otherwise.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               TriggerQuery triggers = TriggerQuery::Ignore) {
    return CastRay(origin, direction, hit, maxDistance, triggers);
  }

  virtual const PhysicsProfile& profile() const = 0;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  virtual bool CastRay(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                       TriggerQuery triggers) = 0;
  virtual void Attach(Collider& collider) = 0;
  virtual void Detach(Collider& collider) = 0;
  virtual void Attach(Rigidbody& body) = 0;
  virtual void Detach(Rigidbody& body) = 0;
  virtual void Move(CharacterController& controller, Vec3 displacement) = 0;
};

/// Adds the physics system to `world` (once; later calls return the same one) and takes in the
/// colliders and bodies already in the scene.
Physics& InstallPhysics(World& world);

/// Declares BoxCollider, SphereCollider, CapsuleCollider, CharacterController and Rigidbody with
/// their level-editor fields.
void RegisterPhysicsComponents(Registry& registry);

}  // namespace cr
