/*
 * Turns a finger's movement into a stick value. A press fixes centre_ and shows the background
 * there; each drag divides the offset from centre_ by Radius, passes it through Shape into input_
 * and moves the handle; a release zeroes the value. Snapping happens only when an axis is read, so
 * the handle follows the unsnapped value.
 */
#include "platform/ui/floating_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/layout.h"
#include "platform/ui/ui_rect.h"

namespace cr {

namespace {

/// Angle in degrees, in [0, 180], between `v` and straight up.
float DegreesFromUp(Vec2 v) {
  // Taking x first measures from up, and its absolute value folds left onto right: (1, 0) gives 90
  // degrees, (0, -1) gives 180.
  const float radians = std::atan2(std::abs(v.x), v.y);
  return glm::degrees(radians);
}

float Sign(float v) { return v > 0.0f ? 1.0f : -1.0f; }

}  // namespace

float FloatingJoystick::Horizontal() const { return snapX_ ? Snap(input_.x, AxisOptions::Horizontal) : input_.x; }

float FloatingJoystick::Vertical() const { return snapY_ ? Snap(input_.y, AxisOptions::Vertical) : input_.y; }

void FloatingJoystick::Awake() {
  GameObject& self = gameObject();
  if (!background_) background_ = self.FindChild("Background");
  if (!handle_ && background_) handle_ = background_->FindChild("Handle");
  if (background_) background_->SetActive(false);
}

void FloatingJoystick::OnPointerDown(Vec2 position) {
  held_ = true;
  centre_ = position;
  if (GameObject* bg = background()) {
    bg->SetPosition({position.x, position.y, bg->position().z});
    bg->SetActive(true);
  }
}

void FloatingJoystick::OnPointerDrag(Vec2 position) {
  if (!held_) return;
  const Vec2 radius = Radius();
  // A background with no width or height reads as centred, which avoids dividing by zero.
  const Vec2 raw = radius.x > 0.0f && radius.y > 0.0f ? (position - centre_) / radius : Vec2(0.0f);
  input_ = Shape(raw);
  PlaceHandle(input_);
}

void FloatingJoystick::OnPointerUp(Vec2 /*position*/, bool /*over*/) {
  held_ = false;
  input_ = Vec2(0.0f);
  PlaceHandle(input_);
  if (GameObject* bg = background()) bg->SetActive(false);
}

Vec2 FloatingJoystick::Radius() const {
  const GameObject* bg = background();
  if (!bg) return Vec2(kRadiusWithoutBackground);
  // Half the ring as drawn on screen, so a scaled joystick keeps the finger on its rim.
  return RectSize(*bg) * 0.5f * glm::abs(Vec2(bg->lossyScale()));
}

Vec2 FloatingJoystick::Shape(Vec2 raw) const {
  if (axisOptions_ == AxisOptions::Horizontal) raw.y = 0.0f;
  if (axisOptions_ == AxisOptions::Vertical) raw.x = 0.0f;
  const float length = glm::length(raw);
  // The negated test also turns a NaN length into 0.
  if (!(length > deadZone_)) return Vec2(0.0f);
  // Past the rim only the direction counts: (3, 4) becomes (0.6, 0.8).
  if (length > 1.0f) raw /= length;
  return glm::clamp(raw, Vec2(-1.0f), Vec2(1.0f));
}

float FloatingJoystick::Snap(float value, AxisOptions axis) const {
  if (value == 0.0f) return 0.0f;
  if (axisOptions_ != AxisOptions::Both) return Sign(value);
  // Input (0.3, 0.9) lies about 18 degrees from up, so Horizontal snaps to 0 and Vertical to 1.
  const float fromUp = DegreesFromUp(input_);
  if (axis == AxisOptions::Horizontal) return fromUp < 22.5f || fromUp > 157.5f ? 0.0f : Sign(value);
  return fromUp > 67.5f && fromUp < 112.5f ? 0.0f : Sign(value);
}

void FloatingJoystick::PlaceHandle(Vec2 value) {
  GameObject* knob = handle();
  const GameObject* bg = background();
  if (!knob) return;
  // Unlike Radius, this leaves out the drawn scale, because the offset is local to the handle's
  // parent.
  const Vec2 offset = value * handleRange_ * (bg ? RectSize(*bg) * 0.5f : Vec2(kRadiusWithoutBackground));
  if (auto* rect = knob->GetComponent<UIRect>()) {
    rect->SetAnchoredPosition(offset);
    return;
  }
  knob->SetLocalPosition({offset.x, offset.y, knob->localPosition().z});
}

}  // namespace cr
