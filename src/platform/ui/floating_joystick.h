#pragma once
// FloatingJoystick: an on-screen stick that appears where the finger goes down.
#include "platform/scene.h"
#include "platform/ui/pointer_target.h"

namespace cr {

class Registry;

/// Which axes a joystick reports.
enum class AxisOptions { Both, Horizontal, Vertical };

/// Its own rect is the area that takes the finger. On a press there its background (a child)
/// appears centred on the finger; while held, the value is the finger's offset from that centre
/// divided by the background's radius (half its drawn size), kept inside the unit circle, and
/// the handle (the background's child) shows it. On release the background hides and both values
/// are exactly 0.
class FloatingJoystick : public Component, public PointerTarget {
 public:
  /// Sideways value in [-1, 1]; right is positive. Exactly 0 while no finger is on the stick.
  float Horizontal() const;
  /// Up-down value in [-1, 1]; up is positive. Exactly 0 while no finger is on the stick.
  float Vertical() const;
  /// Both values as a vector (snapping applied).
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  /// Whether a finger is on the stick.
  bool held() const { return held_; }

  /// How far the handle travels, as a fraction of the radius; default 1.
  float handleRange() const { return handleRange_; }
  void SetHandleRange(float range) { handleRange_ = range; }
  /// Offsets up to this fraction of the radius read as 0; default 0.
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float fraction) { deadZone_ = fraction; }
  /// Default Both.
  AxisOptions axisOptions() const { return axisOptions_; }
  void SetAxisOptions(AxisOptions axes) { axisOptions_ = axes; }
  /// Horizontal() reads -1, 0 or 1: with both axes 0 within 22.5 degrees of straight up or down.
  bool snapX() const { return snapX_; }
  void SetSnapX(bool on) { snapX_ = on; }
  /// Vertical() reads -1, 0 or 1: with both axes 0 within 22.5 degrees of straight sideways.
  bool snapY() const { return snapY_; }
  void SetSnapY(bool on) { snapY_ = on; }

  /// The ring that appears under the finger; default the child "Background".
  GameObject* background() const { return background_.get(); }
  /// The knob; default the background's child "Handle".
  GameObject* handle() const { return handle_.get(); }

  /// Radius used when there is no background, pixels (half a default rect).
  static constexpr float kRadiusWithoutBackground = 50.0f;

  void Awake() override;
  void OnPointerDown(Vec2 position) override;
  void OnPointerDrag(Vec2 position) override;
  void OnPointerUp(Vec2 position, bool over) override;

 private:
  friend void RegisterUiComponents(Registry&);
  Vec2 Radius() const;
  Vec2 Shape(Vec2 raw) const;
  float Snap(float value, AxisOptions axis) const;
  void PlaceHandle(Vec2 offset);

  float handleRange_ = 1.0f;
  float deadZone_ = 0.0f;
  AxisOptions axisOptions_ = AxisOptions::Both;
  bool snapX_ = false;
  bool snapY_ = false;
  ObjectRef background_;
  ObjectRef handle_;
  Vec2 input_{0.0f};
  Vec2 centre_{0.0f};
  bool held_ = false;
};

}  // namespace cr
