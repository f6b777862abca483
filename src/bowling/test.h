#pragma once
// Test: the bowling mode's aim marker. Every frame it casts a ray from its position along its own
// right axis and keeps the point the ray hits, at the thrown ball's rolling height, as the aim.
// Placed under the aim arrow, it turns with the arrow's swing, so the arrow shows where the ball
// will go.
#include "platform/scene.h"

namespace cr {

class Test : public Component {
 public:
  /// Height of every aim point: the thrown ball's centre as it rolls on the lane, world units.
  static constexpr float kAimHeight = 1.75f;

  /// The aim point on the lane, world units; keeps its last value while the ray hits nothing.
  /// Default (0, 0, 0).
  Vec3 target{0.0f};

  void Update() override;
};

}  // namespace cr
