// A trigger pair's overlap test answers as Bullet's own sphere tests do: overlapping exactly when
// they find a negative depth, either way round, with the box turned, across its faces, past its
// rounded edges and corners, and with the sphere's centre inside it; and its manifold holds one
// point while the two overlap and is gone once they part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "platform/bullet/trigger_overlap.h"

namespace cr::test {
namespace {

// Bullet's result, keeping the deepest point its test reports.
class DeepestPoint : public btManifoldResult {
 public:
  using btManifoldResult::btManifoldResult;
  void addContactPoint(const btVector3& /*normal*/, const btVector3& /*point*/, btScalar depth) override {
    deepest = std::min(deepest, depth);
  }
  btScalar deepest = BT_LARGE_FLOAT;
};

// One pair tested by Bullet's sphere test and by the trigger's overlap test, side by side.
class PairOfTests {
 public:
  PairOfTests(std::unique_ptr<btCollisionShape> a, std::unique_ptr<btCollisionShape> b)
      : shapeA_(std::move(a)), shapeB_(std::move(b)) {
    a_.setCollisionShape(shapeA_.get());
    b_.setCollisionShape(shapeB_.get());
    const btCollisionObjectWrapper wrapA(nullptr, shapeA_.get(), &a_, a_.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, shapeB_.get(), &b_, b_.getWorldTransform(), -1, -1);
    btCollisionAlgorithmConstructionInfo info(&dispatcher_, 0);
    bullets_ = BulletsTest().CreateCollisionAlgorithm(info, &wrapA, &wrapB);
    overlap_ = TriggerOverlap::Create(dispatcher_, a_, b_);
  }
  ~PairOfTests() {
    for (btCollisionAlgorithm* algorithm : {bullets_, static_cast<btCollisionAlgorithm*>(overlap_)}) {
      algorithm->~btCollisionAlgorithm();
      dispatcher_.freeCollisionAlgorithm(algorithm);
    }
  }
  PairOfTests(const PairOfTests&) = delete;
  PairOfTests& operator=(const PairOfTests&) = delete;

  void Place(const btTransform& a, const btTransform& b) {
    a_.setWorldTransform(a);
    b_.setWorldTransform(b);
  }

  /// Whether Bullet's test finds a negative depth.
  bool BulletsOverlap() {
    const btCollisionObjectWrapper wrapA(nullptr, shapeA_.get(), &a_, a_.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, shapeB_.get(), &b_, b_.getWorldTransform(), -1, -1);
    DeepestPoint result(&wrapA, &wrapB);
    bullets_->processCollision(&wrapA, &wrapB, info_, &result);
    return result.deepest < 0;
  }

  /// The trigger test's points after testing: -1 without a manifold.
  int OverlapPoints() {
    overlap_->Test(a_, b_);
    btManifoldArray manifolds;
    overlap_->getAllContactManifolds(manifolds);
    if (manifolds.size() == 0) return -1;
    const btPersistentManifold& manifold = *manifolds[0];
    for (int k = 0; k < manifold.getNumContacts(); ++k) EXPECT_LT(manifold.getContactPoint(k).getDistance(), 0);
    return manifold.getNumContacts();
  }

 private:
  btCollisionAlgorithmCreateFunc& BulletsTest() {
    const bool sphereA = shapeA_->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool sphereB = shapeB_->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (sphereA && sphereB) return sphereSphere_;
    sphereBox_.m_swapped = !sphereA;
    return sphereBox_;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btSphereSphereCollisionAlgorithm::CreateFunc sphereSphere_;
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  btDispatcherInfo info_;
  std::unique_ptr<btCollisionShape> shapeA_, shapeB_;
  btCollisionObject a_, b_;
  btCollisionAlgorithm* bullets_ = nullptr;
  TriggerOverlap* overlap_ = nullptr;
};

btTransform At(const btVector3& origin, float turn) {
  return btTransform(btQuaternion(btVector3(0.3f, 1.0f, 0.2f).normalized(), turn), origin);
}

std::unique_ptr<btCollisionShape> Ball() { return std::make_unique<btSphereShape>(0.5f); }
std::unique_ptr<btCollisionShape> Bead() { return std::make_unique<btSphereShape>(0.13f); }
std::unique_ptr<btCollisionShape> Box() {
  auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 0.8f));
  box->setMargin(0.04f);
  return box;
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<btCollisionShape>()> a, b;
};

// A passes B in short steps along lines through its middle, past an edge and past a corner,
// turning, with B turned; the steps are short enough that many land within a hair of touching.
TEST(TriggerOverlapTest, OverlapsExactlyWhenBulletsSphereTestFindsADepth) {
  const std::vector<Case> cases = {
      {"ball, ball", Ball, Ball}, {"ball, bead", Ball, Bead}, {"ball, box", Ball, Box},
      {"box, ball", Box, Ball},   {"bead, box", Bead, Box},   {"box, bead", Box, Bead},
  };
  const std::vector<btVector3> passes = {{0.0f, 0.1f, 0.0f}, {0.0f, 0.62f, 0.3f}, {0.0f, 0.6f, 0.9f}};
  for (const Case& c : cases) {
    PairOfTests pair(c.a(), c.b());
    int overlapping = 0;
    int apart = 0;
    for (const btVector3& pass : passes) {
      for (int step = 0; step <= 400; ++step) {
        const float t = static_cast<float>(step);
        pair.Place(At(pass + btVector3(-2.5f + 0.0125f * t, 0.0f, 0.0f), 0.01f * t), At(btVector3(0, 0, 0), 0.4f));
        SCOPED_TRACE(testing::Message() << c.name << ", pass " << pass.y() << ", step " << step);
        const bool bullets = pair.BulletsOverlap();
        const int points = pair.OverlapPoints();
        EXPECT_EQ(points, bullets ? 1 : -1);
        ++(bullets ? overlapping : apart);
      }
    }
    EXPECT_GT(overlapping, 50) << c.name;
    EXPECT_GT(apart, 50) << c.name;
  }
}

// Spheres exactly touching do not overlap; a hair closer, they do. A sphere's centre inside the
// box overlaps whatever its size, even with no size at all.
TEST(TriggerOverlapTest, TouchingIsNotOverlappingAndACentreInsideABoxIs) {
  PairOfTests spheres(Ball(), Ball());
  spheres.Place(At(btVector3(1.0f, 0, 0), 0), At(btVector3(0, 0, 0), 0));
  EXPECT_EQ(spheres.OverlapPoints(), -1);
  EXPECT_FALSE(spheres.BulletsOverlap());
  spheres.Place(At(btVector3(0.9999f, 0, 0), 0), At(btVector3(0, 0, 0), 0));
  EXPECT_EQ(spheres.OverlapPoints(), 1);

  auto point = std::make_unique<btSphereShape>(0.0f);
  auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 0.8f));
  box->setMargin(0.0f);
  PairOfTests inside(std::move(point), std::move(box));
  inside.Place(At(btVector3(0.2f, 0.49f, 0.1f), 0), At(btVector3(0, 0, 0), 0.4f));
  EXPECT_EQ(inside.OverlapPoints(), 1);
  EXPECT_TRUE(inside.BulletsOverlap());
}

}  // namespace
}  // namespace cr::test
