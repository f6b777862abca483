// A trigger pair's result keeps its manifold's points exactly where Bullet's own result keeps
// them, whichever algorithm finds them, whichever way round the manifold holds the pair, and
// whichever child of a compound they touch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "platform/bullet/trigger_result.h"

namespace cr::test {
namespace {

// One pair of shapes tested twice side by side, each test with its own algorithm and manifold.
class PairOfTests {
 public:
  PairOfTests(std::unique_ptr<btCollisionShape> a, std::unique_ptr<btCollisionShape> b)
      : shapeA_(std::move(a)), shapeB_(std::move(b)) {
    // As the physics system does: the closed-form test for a sphere against a box, either way round.
    boxSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    a_.setCollisionShape(shapeA_.get());
    b_.setCollisionShape(shapeB_.get());
    const btCollisionObjectWrapper wrapA(nullptr, shapeA_.get(), &a_, a_.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, shapeB_.get(), &b_, b_.getWorldTransform(), -1, -1);
    bullets_ = dispatcher_.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    triggers_ = dispatcher_.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  }
  ~PairOfTests() {
    for (btCollisionAlgorithm* algorithm : {bullets_, triggers_}) {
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

  void Test() {
    const btCollisionObjectWrapper wrapA(nullptr, shapeA_.get(), &a_, a_.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, shapeB_.get(), &b_, b_.getWorldTransform(), -1, -1);
    btManifoldResult bulletResult(&wrapA, &wrapB);
    bullets_->processCollision(&wrapA, &wrapB, info_, &bulletResult);
    TriggerResult triggerResult(&wrapA, &wrapB);
    triggers_->processCollision(&wrapA, &wrapB, info_, &triggerResult);
  }

  /// The manifolds of each test: one for a pair of convex shapes, one per child near the other
  /// shape for a compound.
  const btManifoldArray& Bullets() { return ManifoldsOf(*bullets_, bulletManifolds_); }
  const btManifoldArray& Triggers() { return ManifoldsOf(*triggers_, triggerManifolds_); }

 private:
  static const btManifoldArray& ManifoldsOf(btCollisionAlgorithm& algorithm, btManifoldArray& manifolds) {
    manifolds.resize(0);
    algorithm.getAllContactManifolds(manifolds);
    return manifolds;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_, boxSphere_;
  btDispatcherInfo info_;
  std::unique_ptr<btCollisionShape> shapeA_, shapeB_;
  btCollisionObject a_, b_;
  btCollisionAlgorithm* bullets_ = nullptr;
  btCollisionAlgorithm* triggers_ = nullptr;
  btManifoldArray bulletManifolds_, triggerManifolds_;
};

void ExpectSame(const btVector3& a, const btVector3& b, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]) << what << " [" << i << "]";
}

int Contacts(const btManifoldArray& manifolds) {
  int contacts = 0;
  for (int i = 0; i < manifolds.size(); ++i) contacts += manifolds[i]->getNumContacts();
  return contacts;
}

void ExpectSamePoints(const btPersistentManifold& bullets, const btPersistentManifold& triggers) {
  ASSERT_EQ(bullets.getNumContacts(), triggers.getNumContacts());
  EXPECT_EQ(bullets.getBody0(), triggers.getBody0());
  for (int k = 0; k < bullets.getNumContacts(); ++k) {
    const btManifoldPoint& a = bullets.getContactPoint(k);
    const btManifoldPoint& b = triggers.getContactPoint(k);
    ExpectSame(a.m_localPointA, b.m_localPointA, "local point on A");
    ExpectSame(a.m_localPointB, b.m_localPointB, "local point on B");
    ExpectSame(a.m_positionWorldOnA, b.m_positionWorldOnA, "world point on A");
    ExpectSame(a.m_positionWorldOnB, b.m_positionWorldOnB, "world point on B");
    ExpectSame(a.m_normalWorldOnB, b.m_normalWorldOnB, "normal");
    EXPECT_EQ(a.getDistance(), b.getDistance());
    EXPECT_EQ(a.getLifeTime(), b.getLifeTime());
    EXPECT_EQ(a.m_index0, b.m_index0);
    EXPECT_EQ(a.m_index1, b.m_index1);
  }
}

btTransform At(float x, float y, float z, float turn = 0.0f) {
  return btTransform(btQuaternion(btVector3(0.3f, 1.0f, 0.2f).normalized(), turn), btVector3(x, y, z));
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<btCollisionShape>()> a, b;
};

std::unique_ptr<btCollisionShape> Sphere() { return std::make_unique<btSphereShape>(0.5f); }
std::unique_ptr<btCollisionShape> Box() {
  auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 0.8f));
  box->setMargin(0.04f);
  return box;
}
std::unique_ptr<btCollisionShape> Capsule() { return std::make_unique<btCapsuleShape>(0.4f, 1.0f); }
// A body's compound: a ball at its origin and a box off it, so points name the child they touch.
std::unique_ptr<btCollisionShape> Compound() {
  static btSphereShape ball(0.3f);
  static btBoxShape box(btVector3(0.4f, 0.3f, 0.3f));
  auto compound = std::make_unique<btCompoundShape>(false);
  compound->addChildShape(btTransform::getIdentity(), &ball);
  compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.6f, 0.0f, 0.0f)), &box);
  return compound;
}

// A sweeps past B, turning, in steps small enough that a new point replaces the last and large
// enough that it does not, into B, out of it and away, then stands; the manifold fills to four
// points along the way and empties once A is gone.
TEST(TriggerResultTest, KeepsThePointsBulletsResultKeeps) {
  const std::vector<Case> cases = {
      {"sphere, sphere", Sphere, Sphere}, {"sphere, box", Sphere, Box},     {"box, sphere", Box, Sphere},
      {"capsule, sphere", Capsule, Sphere}, {"sphere, capsule", Sphere, Capsule}, {"box, box", Box, Box},
      {"capsule, box", Capsule, Box},     {"box, capsule", Box, Capsule},       {"compound, sphere", Compound, Sphere},
      {"sphere, compound", Sphere, Compound}, {"compound, box", Compound, Box},
  };
  for (const Case& c : cases) {
    PairOfTests pair(c.a(), c.b());
    int touching = 0;
    for (int step = 0; step < 120; ++step) {
      const float t = static_cast<float>(std::min(step, 100));
      const float x = -2.5f + 0.05f * t;
      pair.Place(At(x, 0.3f * std::sin(0.2f * t), 0.1f * std::cos(0.3f * t), 0.07f * t), At(0.0f, 0.0f, 0.0f, 0.4f));
      pair.Test();
      SCOPED_TRACE(testing::Message() << c.name << ", step " << step);
      const btManifoldArray& bullets = pair.Bullets();
      const btManifoldArray& triggers = pair.Triggers();
      ASSERT_EQ(bullets.size(), triggers.size());
      for (int i = 0; i < bullets.size(); ++i) ExpectSamePoints(*bullets[i], *triggers[i]);
      if (Contacts(bullets) > 0) ++touching;
    }
    EXPECT_GT(touching, 10) << c.name;
    EXPECT_EQ(Contacts(pair.Bullets()), 0) << c.name;
  }
}

}  // namespace
}  // namespace cr::test
