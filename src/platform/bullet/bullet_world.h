#pragma once
// The Bullet simulation objects of one physics system, set up for the engine: one fixed step per
// call, dynamic bodies that sleep at rest, and pair filtering by ObjectTag.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace cr {

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return world_; }
  btCollisionDispatcher& dispatcher() { return dispatcher_; }

  /// Adds an object carrying its ObjectTag; static objects rest (their bounds are refreshed only
  /// when moved, through Moved). A dynamic body comes in awake and falls asleep once it has been
  /// still for a while; kinematic bodies and the solid objects of bodies never sleep, and triggers
  /// rest as static objects do. A body without solid colliders touches nothing, so it is left out
  /// of the pair search, and a kinematic one out of Bullet's world.
  void Add(btCollisionObject& object);
  void Add(btRigidBody& body);
  /// Takes an object out; a solid one wakes the bodies it touched, which may now fall.
  void Remove(btCollisionObject& object);
  void Remove(btRigidBody& body);
  /// Refreshes the bounds of an object after its transform was set.
  void Moved(btCollisionObject& object);
  /// Sets an object's transform and refreshes its bounds. A trigger's bounds are kept wider than
  /// its shape, ahead of the way it moves, and refreshed only once its shape leaves them.
  void Place(btCollisionObject& object, const btTransform& transform);

  /// Advances the simulation by exactly one step of `seconds`. Kinematic bodies' velocities are
  /// not worked out here: BodySync::SaveKinematicMotion does that before each step.
  void Step(float seconds);

 private:
  /// Bullet's world, except that it leaves the kinematic bodies' motion to BodySync, which skips
  /// the bodies that stand where they stood, and refreshes in each step the bounds of the awake
  /// objects that take part in the pair search, triggers apart.
  struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void saveKinematicState(btScalar) override {}
    void updateAabbs() override;
  };

  /// Leaves a pair of sleeping objects as it was, apart from trigger pairs, which are tested
  /// anyway so a trigger moved over a sleeping body reports as it would over an awake one.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  };
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  /// Sphere against box: the general convex test for solid pairs, the sphere-box test for a
  /// compound's child with a trigger (two whole objects with a trigger are tested by PairDispatch).
  struct SphereBoxChoice : btCollisionAlgorithmCreateFunc {
    SphereBoxChoice(btCollisionAlgorithmCreateFunc& solid, bool boxFirst);
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
    btCollisionAlgorithmCreateFunc& solid_;
    btSphereBoxCollisionAlgorithm::CreateFunc trigger_;
  };

  void PlaceTriggerBounds(btCollisionObject& object, const btVector3& move);
  void WakeTouching(const btCollisionObject& object);
  void LeavePairSearch(btRigidBody& body);

  btDefaultCollisionConfiguration config_;
  Dispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  DynamicsWorld world_;
  PairFilter filter_;
  SphereBoxChoice sphereBox_;
  SphereBoxChoice boxSphere_;
};

}  // namespace cr
