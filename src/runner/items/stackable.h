#pragma once
// Stackable: a rock or ball of a runner level that can join the runner's chain.
//
// The item carries its own price and processing state, and it is the item, not the machine,
// that decides what a machine does to it: whenever a collider enters one of its trigger volumes
// it reads that object's tag and applies the press, punching machine, colour road, sell machine,
// went machine, obstacle, multiplier pin or finish line to itself. Its stage (raw, pressed,
// punched), colour and price change on the way; the price turns into money at a sell machine or
// the finish line, and is lost in a went machine.
//
// Model layout: child "Stages" (with a Spin) holds the raw model (child 0, whose first child is
// the chip group split off by a press), the pressed model (child 1) and the punched model
// (child 2, whose first child's renderer has two material slots).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/virtual_camera.h"
#include "runner/items/volume_overlaps.h"

namespace cr {

class GManager;
class MainPlatformManager;
class PlatformManager;
class PlayerX;
class SwerveInput;

class Stackable : public Component {
 public:
  /// Template of a second collider body that follows the item; the item makes its own copy
  /// when the scene starts.
  PrefabRef BallCollider;
  /// True on the runner's own lead item: the sell machine never takes it.
  bool isPlayer = false;
  /// Current price in money units. Default 1.
  int Price = 1;
  /// The item may be picked up into the chain; the chain clears it while a thrown item flies.
  bool isTakeavailbale = true;

  /// Sets the stage (0 raw, 1 pressed, 2 punched) and shows its model.
  void SetStage(int stg);
  /// Adds `amount` to Price and moves the runner's label by the same amount; a floating "+$"
  /// label shows only for a gain with `createPlusText`, 5 units right and up of the item.
  void IncreasePriceOfThis(int amount, bool createPlusText);
  /// Pays `amount` into the wallet, with coins flying from the item.
  void GetMoney(int amount);
  /// Takes the item out of the chain at a multiplier pin; the runner's label loses its price.
  void DisConnectBall();

  int stage() const { return stageOfObject; }
  bool pressed() const { return isItPressed; }
  bool punched() const { return isItPunched; }
  bool colourful() const { return isItColorfull; }
  /// The item's own copy of BallCollider; none before the scene starts.
  GameObject* ballColliderCopy() const { return ballColliderCopy_.get(); }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  /// The ball collider copy goes with the item (a sold or swallowed item leaves nothing behind).
  void OnDestroy() override;

 private:
  /// One row of the machine dispatch: the tag of the entered object and its handler, which
  /// returns false when its condition stopped the handler (the finish-line step is skipped).
  struct TagCase {
    std::string_view tag;
    bool (Stackable::*handle)(GameObject& entered);
  };
  /// The rows in the order they are tested; the first tag that matches decides.
  static const std::array<TagCase, 9> kTagCases;

  void FindSceneParts();
  bool Dispatch(GameObject& entered);
  bool HitObstacle(GameObject& obstacle);
  bool EnterPress(GameObject& press);
  bool EnterPunch(GameObject& punch);
  bool EnterColourRoad(GameObject& bath);
  bool EnterPaintMachine(GameObject& paint);
  bool EnterSellMachine(GameObject& sellMachine);
  bool EnterWent(GameObject& wentMachine);
  bool EnterMultiplierPin(GameObject& pin);
  bool ReachFinish(GameObject& line);
  void LeadItemAtPin(GameObject& pin);
  void StartMoneyStage(const GameObject& pin);
  void SpeedUpForFinish();
  void CrossFinishLine(const GameObject& line);

  Routine SetColor(int _indx, float delay);
  void SellMachineTriggered(GameObject& sellMachine);
  void WentTriggered(GameObject& wentMachine);
  void ReleaseLeftRight();
  /// Leaves the chain one item at a time (sell, went, finish, pin): link and collider off.
  void LeaveChainAlone();
  void SetStagesSpin(bool enabled) const;
  void SetGravity(bool enabled) const;
  bool IsChained() const;
  /// The item's price is on the runner's label: the runner's own item, or a chained one.
  bool CountsOnLabel() const;
  /// What the label loses when the item leaves: its whole price for a chained item; for the
  /// runner's own item only what machines added, since its starting price was never counted.
  int PriceOnLabel() const;
  int ChainLength() const;
  void GainGatePrice(const GameObject* gate);

  int stageOfObject = 0;
  int startingPrice_ = 1;
  ObjectRef ballColliderCopy_;
  ObjectRef _Stages;
  Ref<VirtualCamera> FinishCam;
  ObjectRef FinishMoneyStackCubes;
  Ref<SphereCollider> BallSphereColl;
  Ref<SphereCollider> SphereColl;
  Ref<GManager> _GManager;
  Ref<PlayerX> _PlayerX;
  Ref<SwerveInput> _SwerveInput;
  Ref<MainPlatformManager> mainPlatformManager;
  bool isItColorfull = false;
  bool isItPressed = false;
  bool isItPunched = false;
  std::string colorChangerName;
  VolumeOverlaps overlaps_;
};

}  // namespace cr
