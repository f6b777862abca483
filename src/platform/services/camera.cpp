/*
 * Maps between world space and screen pixels for a camera looking along its local +z. The two
 * point conversions and the projection matrix share verticalFieldOfView and aspect, so a change to
 * either moves drawing and picking together. Awake and OnDestroy keep the camera in the director's
 * list, from which Main picks.
 */
#include "platform/camera.h"

#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cr {

namespace {

// Keeps a point in the camera's own plane from dividing by zero; it lands far off screen.
constexpr float kMinDepth = 1e-6f;
// Width over height of the screen the field of view is given for.
constexpr float kReferenceAspect = 9.0f / 16.0f;

}  // namespace

Camera* Camera::Main(const World& world) {
  const auto* director = world.GetSystem<CameraDirector>();
  return director ? director->mainCamera() : nullptr;
}

Vec2 Camera::screenSize() const { return world().screenSize(); }

float Camera::aspect() const {
  const Vec2 size = screenSize();
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

float Camera::verticalFieldOfView() const {
  const float shape = aspect();
  if (shape >= kReferenceAspect) return fieldOfView;
  // On screens narrower than the reference the vertical angle grows so that the visible width
  // stays the same: 60 degrees at aspect 0.45 becomes about 71.6.
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * kReferenceAspect / shape;
  return glm::degrees(2.0f * std::atan(tanHalf));
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  const GameObject& self = gameObject();
  const Vec3 local = glm::inverse(self.rotation()) * (point - self.position());
  // Keeps the sign, so a point just behind the camera stays behind it.
  const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
  const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
  const Vec2 ndc{local.x / (depth * tanHalf * aspect()), local.y / (depth * tanHalf)};
  const Vec2 size = screenSize();
  // Maps -1..1 to 0..size, so a point straight ahead lands at half the size. z is the unclamped
  // depth along the view, negative behind the camera.
  return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec2 size = screenSize();
  const Vec2 ndc{2.0f * screen.x / size.x - 1.0f, 2.0f * screen.y / size.y - 1.0f};
  const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
  // The point of the pixel at depth 1 in camera space.
  const Vec3 atUnitDepth{ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f};
  const GameObject& self = gameObject();
  const Quat rotation = self.rotation();
  // The direction has depth 1 before normalizing, so scaling it by the near distance starts the
  // ray on the near plane.
  return {self.position() + rotation * (atUnitDepth * nearClipPlane), glm::normalize(rotation * atUnitDepth)};
}

Mat4 Camera::viewMatrix() const {
  const GameObject& self = gameObject();
  // Built from position and rotation alone, so the object's scale never reaches the view.
  const Mat4 pose = glm::translate(Mat4{1.0f}, self.position()) * glm::mat4_cast(self.rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  // Left-handed, to match the +z view direction, with clip depth from -1 to 1.
  return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

void Camera::Awake() {
  director_ = world().GetSystem<CameraDirector>();
  assert(director_ && "Camera: this world has no camera director; call InstallServices(world) first");
  if (director_) director_->Add(*this);
}

void Camera::OnDestroy() {
  if (director_) director_->Remove(*this);
  director_ = nullptr;
}

}  // namespace cr
