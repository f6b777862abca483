#pragma once
// A pair's collision algorithm that runs only when either object moved or changed: an overlap
// test of the same shapes in the same places finds what it found before, so the pair's manifold
// already holds its result. The dispatcher's near callback asks Unmoved before it sets a pair up
// for a test at all.
#include <btBulletCollisionCommon.h>

namespace cr {

class UnmovedPairSkip : public btCollisionAlgorithm {
 public:
  UnmovedPairSkip(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm& inner);
  ~UnmovedPairSkip() override;
  UnmovedPairSkip(const UnmovedPairSkip&) = delete;
  UnmovedPairSkip& operator=(const UnmovedPairSkip&) = delete;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  /// Whether a pair's algorithm may be wrapped: both sides are whole collision objects, whose
  /// transform and revision tell every change. A compound's child can move inside it unseen.
  static bool Fits(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b);
  /// Wraps the algorithm `create` makes for the pair.
  static btCollisionAlgorithm* Create(btCollisionAlgorithmCreateFunc& create, btCollisionAlgorithmConstructionInfo& info,
                                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);
  /// Marks a pair whose algorithm was just made (or found missing) with whether it is wrapped.
  static void Mark(btBroadphasePair& pair);
  /// Whether a pair with an algorithm is wrapped and its objects stand as at its last test, so a
  /// test would leave it as it is.
  static bool Unmoved(const btBroadphasePair& pair);

 private:
  /// What an object looked like when the pair was last tested.
  struct Seen {
    btTransform transform;
    int revision = -1;  ///< Bullet's count of shape and transform writes
    bool Same(const btCollisionObject& object) const;
    void Take(const btCollisionObject& object);
  };

  bool Stands(const btCollisionObject& a, const btCollisionObject& b) const { return a_.Same(a) && b_.Same(b); }

  btCollisionAlgorithm& inner_;
  Seen a_, b_;
};

}  // namespace cr
