#include "platform/bullet/bullet_physics.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/bullet/bt_convert.h"

namespace cr {

namespace {

// Bullet needs a finite ray; this is far beyond any level.
constexpr float kLongestRay = 1e6f;
constexpr float kMinSkin = 1e-4f;

// Runs `work` and stores its duration in milliseconds.
template <class Work>
void Timed(double& milliseconds, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The nearest hit that the query may see, with the compound child it belongs to.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return QuerySees(ObjectTag::Of(*object), triggers_, -1);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet reports only hits nearer than the last, so the latest child is the nearest's.
    child_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  bool triggers_;
  int child_ = -1;
};

}  // namespace

BulletPhysics::BulletPhysics(World& world) : scene_(world) {}

void BulletPhysics::AdoptExisting() {
  // Only set-up components: they are sure to get OnDestroy, which detaches them. The others
  // attach themselves in their Awake.
  std::vector<Collider*> colliders;
  scene_.world().FindAll(colliders, true);
  for (Collider* collider : colliders)
    if (collider->awoken()) scene_.Attach(*collider, *this);
  std::vector<Rigidbody*> bodies;
  scene_.world().FindAll(bodies, true);
  for (Rigidbody* body : bodies)
    if (body->awoken()) scene_.Attach(*body, *this);
}

void BulletPhysics::Sync(bool triggers) {
  bodies_.Prepare();
  colliders_.Run(triggers);
  bodies_.Build();
  scene_.ReleaseRetired();
}

void BulletPhysics::OnPhysicsStep(World& world, float step) {
  // Through a level's first second, while its set-up takes from them, Bullet's free lists and the
  // spare body lists are kept full, so what a level takes later is there.
  constexpr double kSettleSeconds = 1.0;
  if (world.time() - world.sceneLoadTime() < kSettleSeconds) {
    BulletHeap::KeepFull();
    scene_.KeepSpareBodyLists();
  }
  Timed(profile_.sync, [&] {
    Sync();
    bodies_.ApplyInputs(gravity_);
    bodies_.SaveKinematicMotion(step);
  });
  Timed(profile_.simulate, [&] { scene_.bullet().Step(step); });
  Timed(profile_.writeBack, [&] { bodies_.WriteBack(); });
  Timed(profile_.contacts, [&] { contacts_.Gather(); });
  Timed(profile_.events, [&] { events_.Deliver(contacts_.events()); });
}

bool BulletPhysics::CastRay(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, TriggerQuery triggers) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  Sync();
  const float reach = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / length * reach);
  RayCallback ray(from, to, triggers == TriggerQuery::Collide);
  scene_.bullet().dynamics().rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  Collider* collider = scene_.ColliderOf(*ray.m_collisionObject, ray.child_);
  if (collider == nullptr) return false;
  hit.point = ToVec3(ray.m_hitPointWorld);
  hit.normal = glm::normalize(ToVec3(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * reach;
  hit.collider = collider;
  return true;
}

void BulletPhysics::Move(CharacterController& controller, Vec3 displacement) {
  if (!controller.isActiveAndEnabled()) return;
  // The sweeps meet only solid colliders. The items following the runner are triggers moved
  // every frame; the step's sync places them once instead of here as well.
  Sync(false);
  ColliderRecord& record = scene_.colliders()[PhysicsScene::SlotOf(controller)];
  if (!record.inWorld) return;
  const Vec3 start = ToVec3(record.object->getWorldTransform().getOrigin());
  const ControllerMover::Result moved =
      mover_.Move(*record.object, static_cast<const btConvexShape&>(*record.shape), record.tag.owner, start,
                  displacement, std::max(controller.skinWidth, kMinSkin));
  GameObject& object = controller.gameObject();
  object.SetPosition(object.position() + (moved.center - start));
  PhysicsScene::SetGrounded(controller, moved.grounded);
  // The capsule already stands where the object now is; the next sync need not move it.
  scene_.bullet().Moved(*record.object);
  record.pose = object.worldPose();
}

}  // namespace cr
