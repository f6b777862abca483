#pragma once
// The test of a trigger pair of two whole objects, a sphere against a sphere or a box. What the
// game reads of a trigger pair is only whether the two overlap, so the pair's manifold holds one
// point exactly while they do, and none otherwise: no points kept from earlier steps, no contact
// reduction, and no manifold at all while apart. The answer is the one Bullet's own sphere tests
// give (a negative depth), at a fraction of their cost, and the pair is tested in every step it
// is found, moved or not, since the test costs less than asking whether either moved.
#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace cr {

class TriggerOverlap : public btCollisionAlgorithm {
 public:
  ~TriggerOverlap() override;
  TriggerOverlap(const TriggerOverlap&) = delete;
  TriggerOverlap& operator=(const TriggerOverlap&) = delete;

  /// The test for a pair of `a` and `b` in this order, made in the dispatcher's algorithm pool, or
  /// none when the pair is not two whole objects of these shapes.
  static TriggerOverlap* Create(btDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b);

  /// Tests the pair's objects, in the order the test was made for.
  void Test(const btCollisionObject& a, const btCollisionObject& b);

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  enum class Shapes : std::uint8_t { kSpheres, kSphereBox, kBoxSphere };

  TriggerOverlap(btDispatcher& dispatcher, Shapes shapes);

  /// How far apart the shapes are: negative while they overlap.
  btScalar Distance(const btCollisionObject& a, const btCollisionObject& b) const;
  /// Makes the manifold and its point, on B where it is nearest A and facing A.
  void Begin(const btCollisionObject& a, const btCollisionObject& b, btScalar distance);
  void End();

  btPersistentManifold* manifold_ = nullptr;
  Shapes shapes_;
};

}  // namespace cr
