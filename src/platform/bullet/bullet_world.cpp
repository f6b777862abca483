#include "platform/bullet/bullet_world.h"

#include "platform/bullet/object_tag.h"
#include "platform/bullet/pair_dispatch.h"

namespace cr {

namespace {

bool TriggerPair(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
  const int either = ObjectTag::Of(*a.getCollisionObject()).flags | ObjectTag::Of(*b.getCollisionObject()).flags;
  return (either & ObjectTag::kTrigger) != 0;
}

// Every object joins one group that sees every other; PairFilter does the real filtering.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
// A dynamic body sleeps once it has moved slower than this for Bullet's deactivation time (two
// seconds): low enough that a pin still toppling or a ball rolling to a stop is left to finish.
// A body resting on the ground now and then loses its contact for a step and falls for it, at
// gravity times the step (0.2 units per second at 50 steps a second): that is still rest.
constexpr btScalar kSleepSpeed = 0.4f;  // units per second
constexpr btScalar kSleepSpin = 0.4f;   // radians per second
// A moving trigger's broadphase bounds reach this far around its shape, and as far ahead as it
// goes in this many of its last moves, up to the longest lead: the items following a runner then
// stay inside their bounds for about eight steps. Longer leads find more pairs than they save.
constexpr btScalar kTriggerMargin = 0.1f;
constexpr btScalar kLeadMoves = 8.0f;
constexpr btScalar kLongestLead = 2.0f;
// Bullet's limit on a moving object's bounds (squared diagonal): past it, it takes the object out.
constexpr btScalar kLargestMovingBounds2 = 1e12f;

// A shape's bounds as Bullet gives them. Most moving triggers are spheres, whose bounds are their
// centre plus and minus their radius (Bullet's own sum), found here without two virtual calls.
void ShapeBounds(const btCollisionObject& object, btVector3& low, btVector3& high) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
    shape.getAabb(object.getWorldTransform(), low, high);
    return;
  }
  const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
  const btVector3 extent(radius, radius, radius);
  low = object.getWorldTransform().getOrigin() - extent;
  high = object.getWorldTransform().getOrigin() + extent;
}

bool Inside(const btVector3& low, const btVector3& high, const btBroadphaseProxy& proxy) {
  return proxy.m_aabbMin.x() <= low.x() && proxy.m_aabbMin.y() <= low.y() && proxy.m_aabbMin.z() <= low.z() &&
         high.x() <= proxy.m_aabbMax.x() && high.y() <= proxy.m_aabbMax.y() && high.z() <= proxy.m_aabbMax.z();
}
}  // namespace

BulletWorld::BulletWorld()
    : dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_),
      sphereBox_(*config_.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false),
      boxSphere_(*config_.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true) {
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  dispatcher_.setNearCallback(PairDispatch::Near);
  dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
  dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
  // Static colliders rest; the sync refreshes their bounds when it moves them.
  world_.setForceUpdateAllAabbs(false);
  // Many objects move every step (the chain, thrown rocks), each by more than the broadphase's
  // margin; one search of the moved bounds against the rest per step costs less than a search for
  // each moved object as it moves.
  broadphase_.m_deferedcollide = true;
  world_.setGravity(btVector3(0, 0, 0));  // each body gets its own gravity every step
}

BulletWorld::~BulletWorld() {
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BulletWorld::Add(btCollisionObject& object) {
  // A trigger wakes nothing and its pairs are tested whether it is awake or not; resting, it is
  // passed over early wherever Bullet goes through the touching pairs of awake objects.
  const ObjectTag tag = ObjectTag::Of(object);
  const bool rests = !tag.Has(ObjectTag::kHasBody) || tag.Has(ObjectTag::kTrigger);
  object.forceActivationState(rests ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  world_.addCollisionObject(&object, kGroup, kMask);
}

void BulletWorld::Add(btRigidBody& body) {
  // A kinematic body stays awake: it wakes the sleeping bodies it runs into.
  body.forceActivationState(body.isKinematicObject() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  body.setSleepingThresholds(kSleepSpeed, kSleepSpin);
  if (!ObjectTag::Of(body).Has(ObjectTag::kEmpty)) {
    world_.addRigidBody(&body, kGroup, kMask);
  } else if (!body.isKinematicObject()) {
    world_.addRigidBody(&body, kGroup, kMask);
    LeavePairSearch(body);
  }
}

// A body without solid colliders is most often an item's kinematic body under its trigger. The
// pair filter turns away every pair it is in, but in the search each is one more moving bound to
// test against the level every step, so its bounds are taken out. A kinematic one is kept out of
// Bullet's world altogether: its motion is set from outside and it touches nothing, while every
// object in the world costs a place in each step's island building and body passes. A dynamic
// one stays for Bullet to move.
void BulletWorld::LeavePairSearch(btRigidBody& body) {
  btBroadphaseProxy* proxy = body.getBroadphaseHandle();
  world_.getPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
  broadphase_.destroyProxy(proxy, &dispatcher_);
  body.setBroadphaseHandle(nullptr);
}

void BulletWorld::Remove(btCollisionObject& object) {
  WakeTouching(object);
  world_.removeCollisionObject(&object);
}

void BulletWorld::Remove(btRigidBody& body) {
  if (body.getWorldArrayIndex() < 0) return;  // a kinematic body that touches nothing
  WakeTouching(body);
  world_.removeRigidBody(&body);
}

void BulletWorld::WakeTouching(const btCollisionObject& object) {
  if (!object.hasContactResponse()) return;
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    const btCollisionObject* other = a == &object ? b : b == &object ? a : nullptr;
    if (other != nullptr) other->activate();
  }
}

void BulletWorld::Moved(btCollisionObject& object) { world_.updateSingleAabb(&object); }

void BulletWorld::Place(btCollisionObject& object, const btTransform& transform) {
  const btVector3 move = transform.getOrigin() - object.getWorldTransform().getOrigin();
  object.setWorldTransform(transform);
  if (ObjectTag::Of(object).Has(ObjectTag::kTrigger)) {
    PlaceTriggerBounds(object, move);
  } else {
    world_.updateSingleAabb(&object);
  }
}

// A trigger blocks nothing and its overlaps are decided by the narrow phase, so bounds wider than
// its shape only add pairs that test as apart. Inside its bounds, Bullet's bounds tree is left as
// it is and, after two steps, stops searching the trigger for new pairs; the items following a
// runner otherwise were each re-inserted in the tree and searched against the level every step.
void BulletWorld::PlaceTriggerBounds(btCollisionObject& object, const btVector3& move) {
  btVector3 low;
  btVector3 high;
  ShapeBounds(object, low, high);
  // The same reach for contacts that Bullet adds to every object's bounds.
  const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  low -= reach;
  high += reach;
  btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
  if (Inside(low, high, proxy)) return;
  if ((high - low).length2() >= kLargestMovingBounds2) {
    world_.updateSingleAabb(&object);  // Bullet's own handling of bounds out of range
    return;
  }
  btVector3 lead = move * kLeadMoves;
  lead.setMax(btVector3(-kLongestLead, -kLongestLead, -kLongestLead));
  lead.setMin(btVector3(kLongestLead, kLongestLead, kLongestLead));
  btVector3 forward = lead;
  forward.setMax(btVector3(0, 0, 0));
  btVector3 backward = lead;
  backward.setMin(btVector3(0, 0, 0));
  const btVector3 margin(kTriggerMargin, kTriggerMargin, kTriggerMargin);
  broadphase_.setAabb(&proxy, low - margin + backward, high + margin + forward, &dispatcher_);
}

void BulletWorld::Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

void BulletWorld::DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    // A trigger's bounds are kept by Place, and are wider than its shape.
    if (object->isActive() && object->getBroadphaseHandle() != nullptr &&
        !ObjectTag::Of(*object).Has(ObjectTag::kTrigger))
      updateSingleAabb(object);
  }
}

bool BulletWorld::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's own check, apart from the inactive pair handled below, is this one.
  if (a->isActive() || b->isActive()) return a->checkCollideWith(b) && b->checkCollideWith(a);
  const int either = ObjectTag::Of(*a).flags | ObjectTag::Of(*b).flags;
  return (either & ObjectTag::kTrigger) != 0 && a->checkCollideWith(b) && b->checkCollideWith(a);
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  return WantsPair(ObjectTag::Of(*objectA), ObjectTag::Of(*objectB));
}

BulletWorld::SphereBoxChoice::SphereBoxChoice(btCollisionAlgorithmCreateFunc& solid, bool boxFirst) : solid_(solid) {
  trigger_.m_swapped = boxFirst;
}

// A compound body's sphere and box children meet trigger boxes and spheres this way. Their events
// need only whether the two overlap, which the sphere-box test finds in closed form against the
// same rounded box the general test sees, at a tenth of its cost. Solid pairs keep the general
// test, so bodies move as they always have.
btCollisionAlgorithm* BulletWorld::SphereBoxChoice::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  return TriggerPair(*a, *b) ? trigger_.CreateCollisionAlgorithm(info, a, b) : solid_.CreateCollisionAlgorithm(info, a, b);
}

}  // namespace cr
