#include "platform/bullet/bullet_world.h"

#include "platform/bullet/object_tag.h"

namespace cr {

namespace {
// Every object joins one group that sees every other; PairFilter does the real filtering.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
}  // namespace

BulletWorld::BulletWorld()
    : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  // Static colliders rest; the sync refreshes their bounds when it moves them.
  world_.setForceUpdateAllAabbs(false);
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
  body.forceActivationState(DISABLE_DEACTIVATION);
  world_.addRigidBody(&body, kGroup, kMask);
}

void BulletWorld::Remove(btCollisionObject& object) { world_.removeCollisionObject(&object); }

void BulletWorld::Remove(btRigidBody& body) { world_.removeRigidBody(&body); }

void BulletWorld::Moved(btCollisionObject& object) { world_.updateSingleAabb(&object); }

void BulletWorld::Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  return WantsPair(ObjectTag::Of(*objectA), ObjectTag::Of(*objectB));
}

}  // namespace cr
