#pragma once
// Maths for game code: glm types plus the rotation conventions the game relies on.
// Euler angles are degrees, applied z about Z, then x about X, then y about Y (q = qY * qX * qZ);
// angles read back lie in [0, 360).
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

}  // namespace cr
