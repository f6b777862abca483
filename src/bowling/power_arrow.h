#pragma once
// PowerArrow: the bowling mode's aim arrow and power bar. In the throw area the arrow swings until
// the first press, which holds the aim and starts the power routine: while the finger stays down
// the power value walks up and down between 0 and maxPowerBarValue by barChangeSpeed per 0.02 s
// step, and the bar's fill shows value / maxPowerBarValue. The bar moves during that first hold
// only. The power is shown, not used: the throw reads the aim alone.
//
// The press is read once per frame, so a press is never missed or counted twice whatever the
// frame rate, and the routine's steps keep to their own 0.02 s clock (several in a long frame)
// so the bar moves at the same speed at any frame rate.
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class Animator;
class Image;
class Player;

class PowerArrow : public Component {
 public:
  /// Seconds between two steps of the power routine.
  static constexpr float kStepSeconds = 0.02f;

  /// The level's Player, found when the scene starts.
  Ref<Player> player;
  /// The power bar's fill image. Its object (with its parents) is switched on when the player
  /// reaches the throw area, so the bar may be placed inactive until then.
  Ref<Image> powerBarMask;
  /// Change of the power value per step. Default 1.
  float barChangeSpeed = 1.0f;
  /// Top of the power value. Default 100.
  float maxPowerBarValue = 100.0f;
  /// The power value, 0 to maxPowerBarValue.
  float currentPowerBarValue = 0.0f;
  /// The power value is rising.
  bool powerIsIncreasing = false;
  /// The bar may move; set when the scene starts, cleared when the finger lifts.
  bool powerBarOn = false;
  /// The aim arrow's swing.
  Ref<Animator> arrowAnim;
  /// The player has pressed in the throw area.
  bool isClicked = false;
  /// The aim arrow, hidden at the throw.
  ObjectRef arrow;

  void Start() override;
  void Update() override;

 private:
  /// Shows the bar and swings the arrow the first time the player is seen in the throw area.
  void OpenThrow();
  Routine Power();
  void PowerStep();

  bool throwOpened_ = false;
};

}  // namespace cr
