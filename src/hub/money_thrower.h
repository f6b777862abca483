#pragma once
// MoneyThrower: every 3 s throws ten money pick-ups from its position onto the floor, each
// landing at height 0.47 between 9 and 12 units toward -z and within 5 units to either side.
// The pick-ups come from a pool of 60 made when the scene starts and go back to it when
// collected; with all 60 lying uncollected, a throw takes up the ones thrown longest ago.
#include "frame/copy_pool.h"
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
  static constexpr int kPoolSize = 60;

  /// Puts a collected pick-up back in the pool; false for one this thrower did not throw.
  bool TakeBack(GameObject& pickUp) { return pool_.GiveBack(pickUp); }

  void Start() override;
  void Update() override;

 private:
  void ThrowOne();

  CopyPool pool_;
};

}  // namespace cr
