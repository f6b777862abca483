#pragma once
// Maths for game code: glm types plus the rotation conventions the game relies on.
// Euler angles are degrees, applied z about Z, then x about X, then y about Y (q = qY * qX * qZ);
// angles read back lie in [0, 360). Forward is +Z, up +Y, right +X.
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Rotation from Euler angles in degrees.
Quat EulerToQuat(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 QuatToEuler(Quat q);
/// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// --- Scalars ---------------------------------------------------------------------------------

/// `value` held inside [min, max].
inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
/// `value` held inside [0, 1].
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// From a to b by t, with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
/// `current` moved toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// `current` moved toward `target` by a distance of at most `maxDelta`, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

// Float to int. Values beyond the int range saturate to its ends, and NaN gives 0, so a bad
// value never becomes undefined behaviour.
/// Smallest int not below `value`.
int CeilToInt(float value);
/// Largest int not above `value`.
int FloorToInt(float value);
/// Nearest int; a value exactly halfway goes to the even neighbour (2.5 -> 2, 3.5 -> 4), as the
/// engines the game was designed on do. Money text rounds halves away from zero instead (format.h).
int RoundToInt(float value);
/// The int part, dropping the fraction toward zero (-2.7 -> -2): what a cast in the game's rules means.
int TruncToInt(float value);
/// a + b, held at the ends of the int range instead of overflowing (money sums, prices).
int AddSaturated(int a, int b);

// --- Critically damped smoothing -------------------------------------------------------------

/// Moves `current` toward `target` like a critically damped spring that takes about
/// `smoothTime` seconds (at least 0.0001) to arrive, never faster than `maxSpeed` units per
/// second and never overshooting. `velocity` (units per second) carries the spring's state
/// between calls: keep one per smoothed value, starting at 0. `deltaTime` is the step in
/// seconds; a step of 0 returns `current` and leaves no NaN behind.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// As above with no speed limit.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}
/// The vector form: the speed limit applies to the length of the move.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// As above with no speed limit.
inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}

// --- Rotations -------------------------------------------------------------------------------

/// Spherical interpolation from a to b, t clamped to [0, 1], along the shorter arc.
Quat Slerp(Quat a, Quat b, float t);
/// The rotation that turns +Z onto `forward` with +Y as near `up` as it can be. A zero forward
/// gives the identity; a forward parallel to up gives the shortest turn from +Z onto it.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Angle in degrees, in [0, 180], between two rotations.
float Angle(Quat a, Quat b);
/// `from` turned toward `to` by at most `maxDegrees`; `to` itself once within reach.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace cr
