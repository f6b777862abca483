#pragma once
// FinishTap: the tap-and-release throw at the end of a runner level, and the money stage.
//
// It sits on the runner beside PlayerX, placed disabled; the runner enables it when it crosses
// "PlayerFinishLine" with the finish ball in the VIP man's hand. The aiming arrow "ArrowParent"
// swings until the finger goes down; then the aim freezes and the power bar moves until the
// finger comes up, when the VIP man bowls the ball toward the arrow's "ref" with a force that
// grows with the power bar. Two seconds after the ball leaves his hand the money stage
// (Finisito) pays what is left on the runner's label, builds the money tower and wins the level.
//
// Finisito is also started without any throw: by the runner at "FinishLineDead" and by the item
// that empties the chain at a multiplier pin. It runs once per level, whoever starts it.
//
// Layout of "ArrowParent": an Animator on it (the swing); child 0 with an Animator (the power
// bar's motion); child 0 / child 0 / child 0 with the Image whose fill amount is the power; a
// child "ref", the point the ball is thrown toward.
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class Animator;
class Image;
class MainPlatformManager;

class FinishTap : public Component {
 public:
  /// Seconds of the throwing motion before the ball leaves the VIP man's hand.
  static constexpr float kThrowMotion = 0.6f;
  /// Seconds from the release of the ball to the money stage.
  static constexpr float kBeforeMoneyStage = 2.0f;
  /// Strength of the throw per unit of the strength factor, newtons for a step of one second:
  /// the force is this x factor x the physics step length, applied for that one step.
  static constexpr float kThrowStrength = 500000.0f;
  /// Powers below this throw as hard as this.
  static constexpr float kLeastPower = 0.3f;
  /// Money earned in the level per lit floor of the money tower.
  static constexpr float kMoneyPerFloor = 30.0f;

  /// The strength factor of a throw at `power` (the power bar's fill, 0 to 1): power + 1, and
  /// never less than 1.3.
  static float StrengthFactor(float power);
  /// Lit floors of the money tower for `earned` money: earned / 30, rounded up (none for 0 or
  /// less).
  static int FloorsFor(int earned);

  /// The money stage: pays the label into the wallet with coins from the VIP man, empties the
  /// label, builds the money tower 2.2 s later and wins the level 3 s after that, with "tuto"
  /// stored as 1. A second start in the same level ends at once.
  Routine Finisito();

  /// The throw was released; input is ignored from then on.
  bool locked() const { return _lock; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  Routine Throw();
  void Press();
  void PushBall();
  void ReleaseBall(GameObject& ball);
  Animator* ArrowAnimator() const;
  Animator* PowerBarAnimator() const;
  Image* PowerBarImage() const;
  GameObject* ActionLabelObject() const;

  ObjectRef ourBall;
  ObjectRef arrow;
  Ref<MainPlatformManager> mainPlatformManager;
  bool _lock = false;
  bool throwIt = false;
  bool isDown = false;
  bool moneyStageStarted_ = false;
};

}  // namespace cr
