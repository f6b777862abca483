#pragma once
// FinishCubesManager: the money tower, the closing show of every runner level. The VIP man jumps
// onto the tower, the floor cubes grow in, and one floor per 30 units of money earned in the
// level lights with a stack of money while the VIP man rises floor by floor with confetti. The
// money stage (FinishTap::Finisito) starts it.
//
// Layout under the tower's object: child 0 holds the floor cubes, bottom floor first; child 1 a
// marker per floor in the same order; a child "MoneyPrefab_Ref", placed inactive, receives the
// money stacks, one made for each floor when the scene starts. Scene objects used by name: "VIP_Man" (with an Animator that has the boolean
// "jump"), "VIP_Man_MoneyRef" (carries the VIP man up), and the virtual cameras
// "CM vcam_Finish_VIPManThrowing" and "CM vcam_Finish_MoneyStage".
#include "frame/copy_reserve.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class FinishCubesManager : public Component {
 public:
  /// The money stack placed in front of a lit floor.
  PrefabRef MoneyFinishPrefab;

  /// Seconds each floor takes to grow in; the tower takes this per floor plus this once more.
  static constexpr float kGrowTime = 0.1f;
  /// Seconds the lighting walk spends on each floor, lit or not.
  static constexpr float kFloorTime = 0.2f;
  /// Priority that hands the view to the money-stage camera.
  static constexpr int kMoneyStagePriority = 30;

  /// Grows the floor cubes and their markers in, bottom floor first.
  Routine ShowAllCubes();
  /// The money-tower show with the first `floor` floors lit: the VIP man jumps on (1 s), the
  /// tower grows in from 1 s, and from 2 s every floor takes 0.2 s whether lit or not.
  Routine GetFloor(int floor);

  /// Development shortcuts on a hardware keyboard: N grows the tower, M runs the show for 8.
  void Update() override;
  void Start() override;

 private:
  void JumpOnTower();
  void LightFloor(GameObject& cube);
  GameObject* Floors() const;
  int FloorCount() const;
  GameObject* Markers() const;
  GameObject* MoneyParent() const;

  /// The lighting walk's countdown of floors still to light; read by the pulse of each lit
  /// floor as it settles.
  int remaining_ = 0;
  CopyReserve moneyStacks_;
};

}  // namespace cr
