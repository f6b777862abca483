#pragma once
// Spin: turns its object continuously about one of its own axes while enabled. Turned in the
// animate phase (after the tweens), so a tween of the same object's rotation is spun on top of.
#include "platform/scene.h"

namespace cr {

class SpinSystem;

class Spin : public Component {
 public:
  /// Degrees per second; positive turns counter-clockwise seen from the tip of the axis.
  /// Default 90.
  float speed = 90.0f;
  /// Axis in the object's local frame; need not be unit length; zero does not turn.
  /// Default (0, 1, 0).
  Vec3 axis{kUp};

  void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class SpinSystem;

  /// One animate-phase step of `dt` seconds.
  void Turn(float dt);

  SpinSystem* system_ = nullptr;
  // The last frame's turn and what it was made from.
  struct StepKey {
    float speed;
    float dt;
    Vec3 axis;
  };
  StepKey stepKey_{};
  bool stepKnown_ = false;
  bool turns_ = false;
  Quat step_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace cr
