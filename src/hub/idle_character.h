#pragma once
// IdleCharacter: what the hub character does with what it touches. Money pick-ups (tag "Money")
// are collected on contact. Standing still on an upgrade pad ("UpgradeSpeed") or an area unlock
// pad ("NewArea") makes one payment attempt per stop; a shelf area ("RafBallArea") hands over a
// ball at most every 0.3 s until the stack is full. Pads under the character are highlighted.
#include <vector>

#include "frame/copy_pool.h"
#include "platform/physics.h"
#include "platform/routine.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace cr {

class BallDistributorManager;
class JoystickControl;
class MoneyThrower;

class IdleCharacter : public Component {
 public:
  /// Game time at which the last ball was taken from a shelf, seconds.
  float lastCollectionTime = 0.0f;
  /// The payment spawner copied at the character after every pad payment (level editor).
  PrefabRef moneyInstantiateSystem;
  /// A pad payment was started during the current stop on a pad.
  bool onProcess = false;
  /// The JoystickControl on this object; found when the scene starts.
  Ref<JoystickControl> playerJoystick;
  /// The child "MoneyStackPoint": carried balls rise onto it and follow it.
  ObjectRef ballStackPoint;
  /// The scene's shelf; found when the scene starts.
  Ref<BallDistributorManager> ballDistributorManager;
  /// The balls carried, in the order they were taken.
  std::vector<ObjectRef> stackingBallList;
  /// How many balls the character can carry. Default 6.
  int maxBallCount = 6;
  /// The "stack full" notice, shown while at a shelf with a full stack (level editor).
  ObjectRef fullText;

  /// Pad highlight alpha while the character stands on a pad, and otherwise.
  static constexpr float kPadHighlightAlpha = 200.0f / 255.0f;
  static constexpr float kPadRestAlpha = 100.0f / 255.0f;

  /// Payment spawners made when the scene starts; more than this many payments within 3 s take
  /// up the oldest spawner again.
  static constexpr int kSpawnerPool = 4;

  /// Shows the payment spawner at the character for 3 s; the pads call it after a payment.
  void InstantiateMoney();
  /// Collects a money pick-up: the pick-up goes (back to its thrower's pool, if it came from one)
  /// and one coin flies to the wallet from it.
  virtual void SetMoney(Collider& other);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void TryPad(GameObject& pad);
  void TakeBall();
  Routine ReturnSpawner(ObjectRef spawner);

  CopyPool spawners_;
  std::vector<Ref<MoneyThrower>> throwers_;
};

}  // namespace cr
