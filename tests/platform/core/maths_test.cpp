// Maths: Euler order and round trips, critically damped smoothing, rotation helpers, scalar
// helpers and float-to-int conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/maths.h"

namespace cr {
namespace {

// Checks the maths helpers against hand-worked values and against properties that must hold for
// many inputs. Rotations are mostly compared by what they do, either by turning a vector and
// calling ExpectNear or by measuring the Angle between two of them, because different Euler
// triples and both signs of a quaternion can mean one rotation. The smoothing tests carry a
// velocity from step to step, since SmoothDamp reads and updates it. Exact comparisons mark
// results that must be the target or endpoint itself.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kEps) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// glm takes radians, so the degrees used throughout these tests are converted here.
Quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

TEST(MathsTest, EulerAnglesApplyZThenXThenY) {
  // Each pair of axes is chosen so that the other order would give a different vector.
  const struct {
    Vec3 euler;
    Vec3 vector;
    Vec3 expected;
  } cases[] = {
      {{0, 90, 0}, kForward, {1, 0, 0}},    // yaw turns forward to the right
      {{90, 0, 0}, kForward, {0, -1, 0}},   // pitch turns forward down
      {{0, 0, 90}, kRight, {0, 1, 0}},      // roll turns right to up
      {{90, 90, 0}, kForward, {0, -1, 0}},  // x before y: down stays down
      {{90, 0, 90}, kRight, {0, 0, 1}},     // z before x: right -> up -> forward
      {{0, 90, 90}, kRight, {0, 1, 0}},     // z before y: right -> up, which yaw keeps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(EulerToQuat(c.euler) * c.vector, c.expected);
  }
}

TEST(MathsTest, EulerRoundTripsReadBackInZeroTo360) {
  const float samples[] = {0.0f, 15.0f, 89.0f, 135.0f, 180.0f, 269.0f, 300.0f, 359.5f};
  // Pitch stays clear of 90 and 270, where yaw and roll are not unique. Between those two the
  // angles would read back as another triple: pitch 135 is the same rotation as pitch 45 with yaw
  // and roll each turned by 180.
  for (float x : {0.0f, 30.0f, 80.0f, 280.0f, 330.0f})  // pitch in the range it reads back in
    for (float y : samples)
      for (float z : samples) {
        const Vec3 back = QuatToEuler(EulerToQuat({x, y, z}));
        SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(back[i], 0.0f);
          EXPECT_LT(back[i], 360.0f);
        }
        // 359.9999 and 0 are the same angle.
        const Vec3 diff = back - Vec3{x, y, z};
        // The remainder folds a difference of a whole turn to nearly zero: -359.9999 becomes
        // 0.0001.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::remainder(diff[i], 360.0f), 0.0f, 2e-3f);
      }
}

TEST(MathsTest, EulerOutOfRangeAndGimbalLockStillGiveTheSameRotation) {
  const Vec3 cases[] = {{-30, 400, -10}, {90, 40, 20}, {270, 10, 50}, {-90, -45, 0}, {180, 0, 0}, {720, -720, 360}};
  for (const Vec3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quat q = EulerToQuat(e);
    // The rotations are compared, not the angles, because at a pitch of 90 or 270 many yaw and
    // roll pairs give the same rotation.
    EXPECT_LT(Angle(EulerToQuat(QuatToEuler(q)), q), 0.05f);
  }
  // Away from gimbal lock the angles themselves are known: -30 + 360 = 330, 400 - 360 = 40 and -10
  // + 360 = 350.
  ExpectNear(QuatToEuler(EulerToQuat({-30, 400, -10})), {330, 40, 350}, 1e-3f);
}

TEST(MathsTest, WrapDegreesLandsInZeroTo360) {
  // The tiny negative input is the edge case: -1e-8 + 360 rounds to exactly 360 in a float, which
  // lies outside the half-open range and has to come back as 0.
  const struct {
    float in;
    float out;
  } cases[] = {{-30, 330}, {360, 0}, {720.5f, 0.5f}, {-360, 0}, {-1e-8f, 0}, {359.5f, 359.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(WrapDegrees(c.in), c.out) << c.in;
}

TEST(MathsTest, SmoothDampFollowsTheDampedSpringStep) {
  // One step worked by hand: omega 2, x 0.2, k = 1 / 1.22108.
  float velocity = 0.0f;
  // The start is 10 below the target, so the expected value is 10 - 12k = 0.17263 and the expected
  // velocity is 4k = 3.27579.
  const float result = SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
  EXPECT_NEAR(result, 0.1726341f, 1e-5f);
  EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);

  Vec3 v3{0.0f};
  const Vec3 r3 = SmoothDamp(Vec3{0.0f}, Vec3{0, 0, 10}, v3, 1.0f, 0.1f);
  ExpectNear(r3, {0, 0, 0.1726341f}, 1e-5f);
  ExpectNear(v3, {0, 0, 3.2757886f}, 1e-5f);
}

TEST(MathsTest, SmoothDampArrivesWithoutOvershootingAndStopsOnTheTarget) {
  float value = 0.0f;
  float velocity = 0.0f;
  Vec3 point{0.0f};
  Vec3 pointVelocity{0.0f};
  // 300 steps of 0.02 make 6 seconds, twenty times the smooth time, which is long enough to settle
  // on the target within float precision. The point runs towards -10, so the negative direction is
  // covered too.
  for (int i = 0; i < 300; ++i) {
    const float before = value;
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
    point = SmoothDamp(point, Vec3{-10, 0, 0}, pointVelocity, 0.3f, 0.02f);
    ASSERT_GE(value, before) << "step " << i;
    ASSERT_LE(value, 10.0f) << "step " << i;
    ASSERT_GE(point.x, -10.0f) << "step " << i;
  }
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_NEAR(velocity, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(point.x, -10.0f);
  EXPECT_NEAR(pointVelocity.x, 0.0f, 1e-3f);

  // Arriving fast enough to step past the target stops on it, with the velocity cleared.
  velocity = 100.0f;
  // The spring step alone would land near 15 from this speed, so the result depends on the stop at
  // the target.
  EXPECT_FLOAT_EQ(SmoothDamp(9.9f, 10.0f, velocity, 0.3f, 0.1f), 10.0f);
  EXPECT_FLOAT_EQ(velocity, 0.0f);
  pointVelocity = Vec3{100.0f, 0, 0};
  ExpectNear(SmoothDamp(Vec3{9.9f, 0, 0}, Vec3{10.0f, 0, 0}, pointVelocity, 0.3f, 0.1f), {10, 0, 0}, 0.0f);
  EXPECT_EQ(pointVelocity, Vec3{0.0f});
}

TEST(MathsTest, SmoothDampKeepsToMaxSpeedOnTheVectorsLength) {
  float value = 0.0f;
  float velocity = 0.0f;
  Vec3 point{0.0f};
  Vec3 pointVelocity{0.0f};
  // A diagonal target tells the two kinds of limit apart: 2 per axis would allow a speed of about
  // 2.83 along the diagonal.
  const Vec3 far{100, 100, 0};
  for (int i = 0; i < 50; ++i) {
    const float before = value;
    const Vec3 pointBefore = point;
    value = SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, 0.02f);
    point = SmoothDamp(point, far, pointVelocity, 0.5f, 2.0f, 0.02f);
    EXPECT_LE((value - before) / 0.02f, 2.0f + 1e-3f);
    EXPECT_LE(glm::length(point - pointBefore) / 0.02f, 2.0f + 1e-3f) << "the limit is on length, not per axis";
  }
  // 50 steps of 0.02 cover one second. Starting from rest, the value gets less far than the 2
  // units the top speed would allow, and the vector covers the same length although its target is
  // farther away.
  EXPECT_NEAR(value, 1.7173862f, 1e-4f);
  EXPECT_NEAR(glm::length(point), 1.7173862f, 1e-4f);
}

TEST(MathsTest, SmoothDampWithAZeroStepLeavesNoNaN) {
  // Starting on the target is the risky case: a velocity worked out as distance over time would be
  // 0 / 0 there.
  for (float start : {0.0f, 5.0f, 10.0f}) {
    float velocity = 3.0f;
    const float result = SmoothDamp(start, 10.0f, velocity, 0.3f, 0.0f);
    EXPECT_FLOAT_EQ(result, start == 10.0f ? 10.0f : start);
    EXPECT_FALSE(std::isnan(velocity)) << start;
    Vec3 v{3.0f};
    const Vec3 r = SmoothDamp(Vec3{start}, Vec3{10.0f}, v, 0.0f, 0.0f);  // zero smooth time too
    EXPECT_FALSE(std::isnan(r.x) || std::isnan(v.x)) << start;
  }
}

TEST(MathsTest, SlerpClampsAndTakesTheShorterArc) {
  const Quat a = kIdentityRotation;
  const Quat b = AboutY(170.0f);
  // Outside 0 to 1 the endpoints must come back exactly, not merely as close rotations.
  EXPECT_EQ(Slerp(a, b, -1.0f), a);
  EXPECT_EQ(Slerp(a, b, 2.0f), b);
  EXPECT_LT(Angle(Slerp(a, b, 0.5f), AboutY(85.0f)), 0.05f);
  // -q is the same rotation as q; the halfway point must still be 45 degrees, not 135.
  const Quat flipped = -AboutY(90.0f);
  EXPECT_LT(Angle(Slerp(a, flipped, 0.5f), AboutY(45.0f)), 0.05f);
  // Turning a vector confirms the halfway rotation without relying on Angle.
  ExpectNear(Slerp(a, flipped, 0.5f) * kForward, AboutY(45.0f) * kForward);
}

TEST(MathsTest, LookRotationPointsForwardWithUpAsNearYAsItCan) {
  const Vec3 directions[] = {{1, 0, 0}, {0, 0, -3}, {1, 2, 3}, {-4, -1, 0.5f}};
  for (const Vec3& d : directions) {
    const Quat q = LookRotation(d);
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
    ExpectNear(q * kForward, glm::normalize(d));
    EXPECT_NEAR((q * kRight).y, 0.0f, kEps) << "no roll: right stays level";
    EXPECT_GT((q * kUp).y, 0.0f);
  }
  // Ties the two conventions together: looking along +x is the same as a yaw of 90.
  EXPECT_LT(Angle(LookRotation({1, 0, 0}), EulerToQuat({0, 90, 0})), 0.05f);
  // A zero vector has no direction and cannot be normalized, so the result is the identity.
  EXPECT_EQ(LookRotation(Vec3{0.0f}), kIdentityRotation);
  // Straight down, parallel to up: still a valid rotation that points down.
  const Quat down = LookRotation({0, -2, 0});
  ExpectNear(down * kForward, {0, -1, 0});
  ExpectNear(down * kRight, kRight);
  // A custom up.
  ExpectNear(LookRotation(kForward, kRight) * kUp, kRight);
}

TEST(MathsTest, AngleAndRotateTowards) {
  EXPECT_NEAR(Angle(AboutY(30.0f), AboutY(100.0f)), 70.0f, 0.01f);
  // Exactly zero is required. Through an arc cosine, a float dot product one step below 1 would
  // already read as about 0.04 degrees.
  EXPECT_EQ(Angle(AboutY(30.0f), -AboutY(30.0f)), 0.0f);
  EXPECT_NEAR(Angle(kIdentityRotation, AboutY(180.0f)), 180.0f, 0.01f);

  const Quat to = AboutY(90.0f);
  const Quat step = RotateTowards(kIdentityRotation, to, 30.0f);
  EXPECT_NEAR(Angle(kIdentityRotation, step), 30.0f, 0.01f);
  EXPECT_NEAR(Angle(step, to), 60.0f, 0.01f);
  EXPECT_EQ(RotateTowards(kIdentityRotation, to, 200.0f), to) << "within reach: the target itself";
  // No angle is left to turn here, so a fraction worked out as step over angle would divide by
  // zero.
  EXPECT_EQ(RotateTowards(to, to, 5.0f), to);
}

TEST(MathsTest, ScalarHelpers) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Lerp(Vec3{0}, Vec3{2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Clamp(-5, 0, 3), 0);
  EXPECT_FLOAT_EQ(Clamp01(0.4f), 0.4f);
  EXPECT_FLOAT_EQ(Clamp01(-0.4f), 0.0f);

  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f) << "never past the target";
  // The distance is 5, so a step of 2.5 covers half of each component.
  ExpectNear(MoveTowards(Vec3{0}, Vec3{3, 4, 0}, 2.5f), {1.5f, 2.0f, 0});
  EXPECT_EQ(MoveTowards(Vec3{1}, Vec3{1.5f}, 2.0f), Vec3{1.5f});
  EXPECT_EQ(MoveTowards(Vec3{1}, Vec3{1}, 0.0f), Vec3{1}) << "no NaN for a zero distance";
}

TEST(MathsTest, FloatToIntConversions) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Halves round to the even neighbour (2.5 to 2, 3.5 to 4), unlike FormatF0. Values beyond the
  // int range stop at its ends and NaN gives 0, where a plain cast would be undefined behaviour.
  // The last row is exactly the lowest int and must pass unchanged.
  const struct {
    float value;
    int ceil, floor, round, trunc;
  } cases[] = {
      {2.5f, 3, 2, 2, 2},     {3.5f, 4, 3, 4, 3},      {-2.5f, -2, -3, -2, -2},  {-2.7f, -2, -3, -3, -2},
      {2.2f, 3, 2, 2, 2},     {-0.5f, 0, -1, 0, 0},    {1.0f, 1, 1, 1, 1},       {31.0f / 30.0f, 2, 1, 1, 1},
      {1e10f, kMax, kMax, kMax, kMax},  {-1e10f, kMin, kMin, kMin, kMin},  {kNaN, 0, 0, 0, 0},
      {-2147483648.0f, kMin, kMin, kMin, kMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CeilToInt(c.value), c.ceil);
    EXPECT_EQ(FloorToInt(c.value), c.floor);
    EXPECT_EQ(RoundToInt(c.value), c.round);
    EXPECT_EQ(TruncToInt(c.value), c.trunc);
  }
}

TEST(MathsTest, AddSaturatedHoldsAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Signed overflow is undefined, so the limit has to be applied without first overflowing an int.
  // The largest plus the smallest is -1, which shows that extreme operands alone must not trigger
  // the limit.
  const struct {
    int a, b, sum;
  } cases[] = {{2, 3, 5}, {kMax, 1, kMax}, {kMax, kMax, kMax}, {kMin, -1, kMin}, {kMax, kMin, -1}, {-4, 9, 5}};
  for (const auto& c : cases) EXPECT_EQ(AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace cr
