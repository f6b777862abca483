#include "platform/bullet/body_sync.h"

#include <algorithm>
#include <cstring>

#include "platform/bullet/bt_convert.h"

namespace cr {

namespace {

// Bullet divides by mass; a massless dynamic body would be static.
constexpr float kMinMass = 1e-4f;

bool IsIdentity(const btTransform& t) {
  return t.getOrigin() == btVector3(0, 0, 0) && t.getBasis() == btMatrix3x3::getIdentity();
}

// Bitwise, so a cached result is only reused for inputs that give it bit for bit.
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) { return std::memcmp(&a, &b, sizeof(btMatrix3x3)) == 0; }

bool Frozen(const Rigidbody& body) { return body.constraints == RigidbodyConstraints::FreezeAll; }

// Whether code left a velocity or a push for the next step.
bool Stirred(const RigidbodyInputs& inputs) {
  return inputs.velocitySet || inputs.angularVelocitySet || inputs.force != Vec3{0.0f} ||
         inputs.impulse != Vec3{0.0f} || inputs.velocityChange != Vec3{0.0f};
}

bool Live(const BodyRecord& record) {
  if (record.rigidbody != nullptr)
    return record.rigidbody->gameObject().activeInHierarchy() && !record.rigidbody->destroyQueued();
  return record.controller != nullptr && record.controller->isActiveAndEnabled() &&
         !record.controller->destroyQueued();
}

}  // namespace

void BodySync::Prepare() {
  auto& bodies = scene_.bodies();
  for (int slot = 0; slot < bodies.size(); ++slot)
    if (bodies.used(slot)) PrepareOne(bodies[slot]);
}

void BodySync::PrepareOne(BodyRecord& record) {
  record.live = Live(record);
  if (!record.live && record.inWorld) {
    scene_.bullet().Remove(*record.body);
    record.inWorld = false;
  }
  if (!record.live || record.rigidbody == nullptr) return;
  const Rigidbody& rigidbody = *record.rigidbody;
  const float mass = std::max(rigidbody.mass, kMinMass);
  if (rigidbody.isKinematic != record.kinematic || mass != record.mass) {
    record.kinematic = rigidbody.isKinematic;
    record.mass = mass;
    record.compoundDirty = true;  // the rebuild sets mass, inertia and flags afresh
  }
  // An object whose placement was not touched since the last push has not moved.
  std::uint64_t stamp = 0;
  const WorldPose& pose = rigidbody.gameObject().worldPose(stamp);
  if (stamp == record.poseStamp) return;
  record.poseStamp = stamp;
  if (pose == record.pose) return;
  record.pose = pose;
  if (!record.body) return;
  const btTransform transform = ToBt(pose.position, pose.rotation);
  record.body->setWorldTransform(transform);
  record.posePlaced = true;
  // A kinematic body's step velocity comes from where it was; a teleported dynamic body has no
  // such motion, and wakes where it lands.
  if (record.kinematic) return;
  record.body->setInterpolationWorldTransform(transform);
  record.body->activate();
}

void BodySync::Build() {
  auto& bodies = scene_.bodies();
  for (int slot = 0; slot < bodies.size(); ++slot) {
    if (!bodies.used(slot)) continue;
    BodyRecord& record = bodies[slot];
    if (!record.live || record.rigidbody == nullptr) continue;
    if (record.compoundDirty) {
      Rebuild(slot);
    } else if (!record.inWorld) {
      scene_.bullet().Add(*record.body);
      record.inWorld = true;
    }
  }
}

void BodySync::Rebuild(int slot) {
  BodyRecord& record = scene_.bodies()[slot];
  if (record.inWorld) scene_.bullet().Remove(*record.body);
  record.inWorld = false;

  // Few children per body: a plain list is cheaper than a bounds tree.
  auto compound = std::make_unique<btCompoundShape>(false);
  record.children.clear();
  // Room for a few colliders taken on in play (an item stacked on), made when the body is built
  // at load; a body set up in play has a spare list of this room.
  if (record.children.capacity() < PhysicsScene::kBodyChildRoom) record.children.reserve(PhysicsScene::kBodyChildRoom);
  auto& colliders = scene_.colliders();
  for (int i = 0; i < colliders.size(); ++i) {
    if (!colliders.used(i)) continue;
    ColliderRecord& child = colliders[i];
    if (child.role != ColliderRole::kCompound || child.tag.owner != slot) continue;
    child.childIndex = static_cast<int>(record.children.size());
    compound->addChildShape(child.childTransform, child.shape.get());
    record.children.push_back(i);
  }

  const bool empty = record.children.empty();
  // A body whose one collider sits exactly at its origin collides through that collider's own
  // shape, so Bullet runs the shape's own pair test without the compound around it. The compound
  // still gives the mass properties, so the body moves as it would with it.
  record.single = record.children.size() == 1 && IsIdentity(colliders[record.children[0]].childTransform);
  btCollisionShape* shape = empty             ? &scene_.emptyShape()
                            : record.single ? colliders[record.children[0]].shape.get()
                                            : compound.get();
  const float mass = record.kinematic ? 0.0f : record.mass;
  btVector3 inertia(0, 0, 0);
  if (!empty && mass > 0.0f) compound->calculateLocalInertia(mass, inertia);
  if (!record.body) {
    const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    record.body = std::make_unique<btRigidBody>(info);
  } else {
    record.body->setCollisionShape(shape);
    record.body->setMassProps(mass, inertia);
    record.body->updateInertiaTensor();
  }
  record.body->setCollisionFlags(record.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
  const btTransform transform = ToBt(record.pose.position, record.pose.rotation);
  record.body->setWorldTransform(transform);
  record.body->setInterpolationWorldTransform(transform);
  record.restSaved = false;

  int flags = record.single ? ObjectTag::kHasBody : ObjectTag::kCompound | ObjectTag::kHasBody;
  if (!record.kinematic) flags |= ObjectTag::kDynamic;
  if (empty) flags |= ObjectTag::kEmpty;
  ObjectTag{record.single ? record.children[0] : slot, slot, flags}.ApplyTo(*record.body);
  record.tagFlags = flags;
  record.compound = std::move(compound);  // the old compound goes only now, out of the world
  record.compoundDirty = false;
  scene_.bullet().Add(*record.body);
  record.inWorld = true;
}

void BodySync::ApplyInputs(Vec3 gravity) {
  auto& bodies = scene_.bodies();
  for (int slot = 0; slot < bodies.size(); ++slot)
    if (bodies.used(slot) && bodies[slot].rigidbody != nullptr) ApplyInputs(bodies[slot], gravity);
}

void BodySync::ApplyInputs(BodyRecord& record, Vec3 gravity) {
  Rigidbody& rigidbody = *record.rigidbody;
  RigidbodyInputs& inputs = PhysicsScene::InputsOf(rigidbody);
  if (record.inWorld && !record.kinematic) {
    btRigidBody& body = *record.body;
    const bool frozen = Frozen(rigidbody);
    const btScalar factor = frozen ? 0 : 1;
    const btVector3 pull = ToBt(rigidbody.useGravity && !frozen ? gravity : Vec3{0.0f});
    // A sleeping body wakes for a velocity or a push, and when its gravity or freeze changes.
    if (Stirred(inputs) || pull != body.getGravity() || factor != body.getAngularFactor().x()) body.activate();
    body.setLinearFactor(btVector3(factor, factor, factor));
    body.setAngularFactor(factor);
    if (frozen) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      if (inputs.velocitySet) body.setLinearVelocity(ToBt(inputs.velocity));
      if (inputs.angularVelocitySet) body.setAngularVelocity(ToBt(inputs.angularVelocity));
      const Vec3 change = inputs.impulse / record.mass + inputs.velocityChange;
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(change));
      body.applyCentralForce(ToBt(inputs.force));
    }
    body.setGravity(pull);
  }
  inputs.force = inputs.impulse = inputs.velocityChange = Vec3{0.0f};
  inputs.velocitySet = inputs.angularVelocitySet = false;
}

void BodySync::SaveKinematicMotion(float step) {
  if (btFuzzyZero(step)) return;  // as Bullet: a step this short is not taken, nor its motion saved
  auto& bodies = scene_.bodies();
  for (int slot = 0; slot < bodies.size(); ++slot) {
    if (!bodies.used(slot)) continue;
    BodyRecord& record = bodies[slot];
    // Most kinematic bodies of a level stand still; the velocities Bullet works out for a body
    // that stays put are the same every step, so they are worked out once. One not placed since
    // stands where they were worked out, which is known without reading the body.
    if (record.restSaved && !record.posePlaced) continue;
    if (!record.inWorld || !record.body->isKinematicObject()) continue;
    btRigidBody& body = *record.body;
    if (body.getActivationState() == ISLAND_SLEEPING) continue;
    record.posePlaced = false;
    const bool still = body.getWorldTransform() == body.getInterpolationWorldTransform();
    if (still && record.restSaved) continue;
    record.restSaved = still;
    SaveMotion(record, step);
  }
}

// Bullet's velocities of a kinematic body: its move over the step, and the turn between its two
// bases as an axis and an angle (an inverse, a product, a quaternion and an arc cosine). The
// bodies moved in a level mostly slide without turning; for them the turn's part is taken from the
// last step with the same basis and step length, which gave the same bits.
void BodySync::SaveMotion(BodyRecord& record, float step) {
  btRigidBody& body = *record.body;
  const btTransform& now = body.getWorldTransform();
  const btTransform& before = body.getInterpolationWorldTransform();
  const bool slides = SameBits(now.getBasis(), before.getBasis());
  if (!slides || step != record.slideStep || !SameBits(now.getBasis(), record.slideBasis)) {
    body.saveKinematicState(step);
    if (!slides) return;
    record.slideBasis = now.getBasis();
    record.slideSpin = body.getAngularVelocity();
    record.slideStep = step;
    return;
  }
  const btVector3 velocity = (now.getOrigin() - before.getOrigin()) / step;
  body.setLinearVelocity(velocity);
  body.setAngularVelocity(record.slideSpin);
  body.setInterpolationLinearVelocity(velocity);
  body.setInterpolationAngularVelocity(record.slideSpin);
  body.setInterpolationWorldTransform(now);
}

void BodySync::WriteBack() {
  auto& bodies = scene_.bodies();
  for (int slot = 0; slot < bodies.size(); ++slot) {
    if (!bodies.used(slot)) continue;
    BodyRecord& record = bodies[slot];
    if (record.rigidbody == nullptr) continue;
    RigidbodyInputs& inputs = PhysicsScene::InputsOf(*record.rigidbody);
    const bool dynamic = record.inWorld && !record.kinematic;
    inputs.sleeping = dynamic && !record.body->isActive();
    if (!dynamic) continue;
    // A sleeping body has not moved since it fell asleep, and Bullet has stopped it.
    if (Frozen(*record.rigidbody) || inputs.sleeping) {
      inputs.velocity = inputs.angularVelocity = Vec3{0.0f};
      continue;
    }
    GameObject& object = record.rigidbody->gameObject();
    const btTransform& transform = record.body->getWorldTransform();
    object.SetPositionAndRotation(ToVec3(transform.getOrigin()), ToQuat(transform.getRotation()));
    record.pose = object.worldPose();
    inputs.velocity = ToVec3(record.body->getLinearVelocity());
    inputs.angularVelocity = ToVec3(record.body->getAngularVelocity());
  }
}

}  // namespace cr
