#pragma once
// Player: the bowling mode's runner, beside its swerve movement. At the "Finish" volume sideways
// steering stops; at the "ThrowBallArea" volume the runner stops and the throw opens (the thrown
// ball's Ball component is enabled). Once the ball is thrown, every money object of the level
// lying more than 2 units below the player is switched on.
#include "platform/scene.h"

namespace cr {

class GameManager;
class SwerveMovement;

class Player : public Component {
 public:
  /// How far below the player a money object must lie to be revealed, world units.
  static constexpr float kMoneyDepth = 2.0f;

  /// The level's GameManager, found when the scene starts.
  Ref<GameManager> gameManager;
  /// The ball has been thrown: set through ReachFinish.
  bool isFinished = false;
  /// The runner has reached the throw area.
  bool throwingBallArea = false;

  /// The ball is thrown: the money below the player shows from the next frame on.
  void ReachFinish() { isFinished = true; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void EnterThrowArea();
  void RevealMoneyBelow() const;

  Ref<SwerveMovement> swerve;
};

}  // namespace cr
