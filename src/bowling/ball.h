#pragma once
// Ball: throws the bowling mode's ball, once. It is placed disabled and enabled by the player at
// the throw area; a release of the finger there after a press in the area throws the ball toward
// the aim marker's point: its position is carried there in 1.67 s, linear, and its rigid body gets
// one push toward the point. The arrow hides, and the level is won 3 s after the release.
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class Player;
class PowerArrow;
class Test;

class Ball : public Component {
 public:
  /// Seconds the ball is carried to the aim point.
  static constexpr float kCarrySeconds = 1.67f;
  /// Seconds from the release to the win.
  static constexpr float kBeforeSuccess = 3.0f;

  /// The level's Player, found when the component first runs.
  Ref<Player> player;
  /// The aim marker, found when the component first runs.
  Ref<Test> test;
  /// The aim arrow and power bar, found when the component first runs.
  Ref<PowerArrow> powerArrow;
  /// Force factor of the throw: the push is (aim point - ball) x this x the frame time, in
  /// newtons for one physics step.
  float launchForce = 0.0f;
  /// The ball has been thrown.
  bool isBallThrowing = false;

  void Start() override;
  void Update() override;

 private:
  void Throw();
  Routine Success();
};

}  // namespace cr
