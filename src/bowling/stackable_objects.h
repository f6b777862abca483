#pragma once
// StackableObjects: the bowling mode's part of a chain item, beside its chain link, its Stackable
// and a box collider. The item's form moves forward one step per matching machine: a rock becomes
// a ball in a pressing machine (leaving its burst of rock pieces behind) and a ball becomes a
// bowling ball in a ball-piercing machine. At the finish the item leaves the chain: a bowling ball
// rolls to the next free slot of the level's BallCollectorManager, anything else slides off the
// lane with its collider off. An obstacle takes the item and every later entry out of the chain.
//
// Layout: three model children "Rock01" (with its burst "RockParticle", placed inactive), "Ball"
// and "BowlingBall", the one of the item's form active; every child carries a Spin. A machine is
// a trigger with a TransformDoorManager and the effects "Pressing"/"SmokeVFX" and
// "BallPiercing"/"SmokeVFX" below it.
#include "platform/scene.h"

namespace cr {

class BallCollectorManager;
class GameManager;
class TransformDoorManager;

class StackableObjects : public Component {
 public:
  enum class BallType { TypeOne, TypeTwo, TypeThree };

  /// A rock or ball at the finish slides to this world x.
  static constexpr float kSlideAwayX = 50.0f;
  static constexpr float kSlideSeconds = 1.0f;
  /// Seconds a bowling ball takes to roll to its slot.
  static constexpr float kToSlotSeconds = 2.0f;

  /// The level's finish slots, found when the scene starts.
  Ref<BallCollectorManager> ballCollectorManager;
  /// The level's GameManager, found when the scene starts.
  Ref<GameManager> gameManager;
  /// The item's form: TypeOne a rock, TypeTwo a ball, TypeThree a bowling ball. Default TypeOne.
  BallType ballType = BallType::TypeOne;

  /// Shows the model of the item's form and hides the other two, so a level designer who sets
  /// the form sees it.
  void OnValidate() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void EnterMachine(const TransformDoorManager& machine);
  void BecomeBall(const GameObject& machine);
  void BecomeBowlingBall(const GameObject& machine);
  void ReachFinish();
  void RollToSlot();
  void ShowModel(std::string_view name, bool active) const;

  bool finished_ = false;
};

}  // namespace cr
