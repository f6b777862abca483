#pragma once
// PlayerX: the runner character, a child of the mover (SwerveInput), with the finish throw
// (FinishTap) beside it. It owns the runner's money label: OwnMoney is the worth of the items
// the runner has collected and not yet lost, sold or paid out, and every change of it goes
// through IncreaseEtiket. It also reacts to the two finish lines the runner itself crosses.
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/virtual_camera.h"

namespace cr {

class GManager;
class MainPlatformManager;
class SwerveInput;
class Tween;

class PlayerX : public Component {
 public:
  /// The runner's money label.
  Ref<WorldText> Etiket;
  /// The runner's money: what the label counts toward.
  int OwnMoney = 0;
  /// The run has reached the finish; items at the finish and the money tower set it too,
  /// through ReachFinish.
  bool isFinished = false;

  /// Marks the run as finished: from now on a "+$" label plays no haptic.
  void ReachFinish() { isFinished = true; }

  /// Moves OwnMoney by `amount` at once and counts the label to it over 0.2 s; with
  /// `CreatePlusText` a floating "+$" text for the amount shows at `pos`.
  void IncreaseEtiket(int amount, bool CreatePlusText, Vec3 pos);
  /// Counts the label down to 0, with no "+$" text, and hides it once the count ends: what it
  /// showed has gone to the wallet, and a "$ 0" left standing beside the throw or the money tower
  /// would only be in the way.
  void EmptyEtiket();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Tween CountLabel(int from);
  void ShowMoney(float value) const;
  bool ChainIsEmpty() const;
  void CrossFinishLine(const GameObject& line);
  void CrossDeadLine(const GameObject& line);
  void TakeFinishBall(GameObject& ball);
  Routine finishStackle();

  Ref<GManager> _GManager;
  Ref<MainPlatformManager> mainPlatformManager;
  ObjectRef ourBall;
  Ref<SwerveInput> _SwerveInput;
  Ref<VirtualCamera> FinishCam;
  ObjectRef FinishMoneyStackCubes;
};

}  // namespace cr
