#pragma once
// MoneyThrower: every 3 s throws ten money pick-ups from its position onto the floor, each
// landing at height 0.47 between 9 and 12 units toward -z and within 5 units to either side.
#include "platform/registry.h"
#include "platform/scene.h"

namespace cr {

class MoneyThrower : public Component {
 public:
  /// The money pick-up to throw (level editor): tagged "Money", with a trigger collider.
  PrefabRef money;
  /// Game time of the last throw, seconds.
  float lastThrowTime = 0.0f;

  static constexpr int kPerThrow = 10;
  static constexpr float kLandingHeight = 0.47f;

  void Update() override;

 private:
  void ThrowOne();
};

}  // namespace cr
