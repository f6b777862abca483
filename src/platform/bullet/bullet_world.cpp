#include "platform/bullet/bullet_world.h"

#include "platform/bullet/object_tag.h"
#include "platform/bullet/pair_dispatch.h"
#include "platform/bullet/unmoved_pair_skip.h"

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
}  // namespace

BulletWorld::BulletWorld()
    : dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_),
      sphereBox_(*config_.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false),
      boxSphere_(*config_.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true),
      sphereSphere_(*config_.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE)) {
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  dispatcher_.setNearCallback(PairDispatch::Near);
  dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
  dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
  dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &sphereSphere_);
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
  const bool rests = !ObjectTag::Of(object).Has(ObjectTag::kHasBody);
  object.forceActivationState(rests ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  world_.addCollisionObject(&object, kGroup, kMask);
}

void BulletWorld::Add(btRigidBody& body) {
  // A kinematic body stays awake: it wakes the sleeping bodies it runs into.
  body.forceActivationState(body.isKinematicObject() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  body.setSleepingThresholds(kSleepSpeed, kSleepSpin);
  world_.addRigidBody(&body, kGroup, kMask);
  if (ObjectTag::Of(body).Has(ObjectTag::kEmpty)) LeavePairSearch(body);
}

// Such bodies are most often an item's kinematic body under its trigger: the pair filter turns
// away every pair they are in, but in the search each is one more moving bound to test against
// the level every step. Bullet moves them all the same; only their bounds are gone.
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

void BulletWorld::Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

void BulletWorld::DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (object->isActive() && object->getBroadphaseHandle() != nullptr) updateSingleAabb(object);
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

// Items carry trigger spheres that overlap the ground's boxes for the whole run, so these pairs
// are most of a level's contact work. Their events need only whether the two overlap, which the
// sphere-box test finds in closed form against the same rounded box the general test sees, at a
// tenth of its cost. Solid pairs keep the general test, so bodies move as they always have.
btCollisionAlgorithm* BulletWorld::SphereBoxChoice::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  if (!TriggerPair(*a, *b)) return solid_.CreateCollisionAlgorithm(info, a, b);
  return UnmovedPairSkip::Fits(*a, *b) ? UnmovedPairSkip::Create(trigger_, info, a, b)
                                       : trigger_.CreateCollisionAlgorithm(info, a, b);
}

// In a runner level over a third of the trigger pairs tested in a step stand where they stood
// the step before. A solid pair is tested each step all the same, as the solver works from its
// points.
btCollisionAlgorithm* BulletWorld::SphereSphereChoice::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  if (TriggerPair(*a, *b) && UnmovedPairSkip::Fits(*a, *b)) return UnmovedPairSkip::Create(test_, info, a, b);
  return test_.CreateCollisionAlgorithm(info, a, b);
}

}  // namespace cr
