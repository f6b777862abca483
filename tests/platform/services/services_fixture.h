#pragma once
// A headless world with the services installed, stepped by frames of 1/64 s: sums of that
// length are exact in binary, so "1 s later" is a whole number of frames and times compare
// exactly.
#include <gtest/gtest.h>

#include <string>

#include "platform/services.h"
#include "platform/world.h"

namespace cr::test {

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  ServicesTest() { InstallServices(world); }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

  GameObject& Make(std::string name, Vec3 position = Vec3{0.0f}, GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.SetLocalPosition(position);
    return object;
  }

  World world;
};

/// Component-wise closeness of two vectors, for EXPECT_TRUE with a readable failure.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  const Vec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace cr::test
