// Spin: the angle turned after a number of frames, about a local axis, only while enabled.
#include <gtest/gtest.h>

#include "platform/spin.h"
#include "services_fixture.h"

namespace cr::test {
namespace {

class SpinTest : public ServicesTest {};

TEST_F(SpinTest, TurnsSpeedTimesElapsedTimeAboutLocalY) {
  auto& spin = Make("Stages").AddComponent<Spin>();
  spin.SetSpeed(400.0f);
  RunFrames(16);  // 0.25 s: 100 degrees
  EXPECT_NEAR(spin.gameObject().localEulerAngles().y, 100.0f, 1e-2f);
  EXPECT_NEAR(spin.gameObject().localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(SpinTest, AxisIsTheObjectsOwn) {
  GameObject& item = Make("item");
  item.SetEulerAngles({0, 0, 90});  // local y now points along world -x
  GameObject& stages = Make("Stages", {}, &item);
  stages.AddComponent<Spin>().speed = 90.0f;
  RunFrames(64);
  EXPECT_TRUE(Near(stages.forward(), {0, 1, 0}, 1e-3f)) << "a quarter turn about world -x takes forward to +y";
}

TEST_F(SpinTest, DisabledDoesNotTurn) {
  auto& spin = Make("Stages").AddComponent<Spin>();
  spin.SetEnabled(false);
  RunFrames(10);
  EXPECT_NEAR(glm::dot(spin.gameObject().localRotation(), kIdentityRotation), 1.0f, 1e-6f);
  spin.SetEnabled(true);
  RunFrames(64);
  EXPECT_NEAR(spin.gameObject().localEulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(SpinTest, SpeedAndAxisChangedInPlayTakeEffectTheNextFrame) {
  auto& spin = Make("Stages").AddComponent<Spin>();
  spin.SetSpeed(400.0f);
  RunFrames(16);  // 100 degrees about y
  spin.SetSpeed(-200.0f);
  RunFrames(16);  // back 50
  EXPECT_NEAR(spin.gameObject().localEulerAngles().y, 50.0f, 1e-2f);
  spin.axis = Vec3{0.0f};
  RunFrames(8);
  EXPECT_NEAR(spin.gameObject().localEulerAngles().y, 50.0f, 1e-2f) << "no axis, no turn";
  spin.axis = {0.0f, 2.0f, 0.0f};
  spin.SetSpeed(800.0f);
  RunFrames(4);  // 50 more: the axis's length does not matter
  EXPECT_NEAR(spin.gameObject().localEulerAngles().y, 100.0f, 1e-2f);
}

}  // namespace
}  // namespace cr::test
