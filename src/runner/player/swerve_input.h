#pragma once
// SwerveInput: the runner's mover. Sits on the object with the runner's character controller and,
// once the level starts, turns one finger's sideways drag into a sideways step every frame while
// the runner runs forward on its own, optionally turning toward the drag, kept inside the road
// and pulled down by gravity. The finish and the waiters steer it through SetForwardSpeed,
// SetBand and StopSwerving, or by switching it off.
#include "frame/swerve_movement.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace cr {

class Registry;

class SwerveInput : public SwerveMovement {
 public:
  /// Half width of the allowed sideways band, world units (the finish sets 6).
  float clampingBoundaryInX = 0.0f;
  /// Vertical speed given to the runner while it stands on ground, units per second.
  float speedInYAxis = 0.0f;
  /// Forward speed, units per second.
  float speedInZAxis = 0.0f;
  /// Downward acceleration, units per second squared; set-up always makes it 50.
  float gravity = 9.8f;
  /// Current vertical speed, units per second; the next frame's move uses it.
  float verticalSpeed = 0.0f;
  /// Path-follower mode: something else carries the mover along the road, and the drag only
  /// offsets it along its local y axis.
  bool isPathFollower = false;

  /// Runs forward at `speed` units per second from the next frame on.
  void SetForwardSpeed(float speed) { speedInZAxis = speed; }
  /// Keeps the runner within `halfWidth` of the road's middle.
  void SetBand(float halfWidth) { clampingBoundaryInX = halfWidth; }

  /// This frame's drag in screen pixels (positive to the right).
  float SwerveAmount() const { return swerveAmount.x; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  friend void RegisterRunnerPlayerComponents(Registry& registry);

  void GameStarted();
  void ReadSwerve();
  void Move();
  void Turn();
  void ClampSideways();
  void ApplyGravity();

  Ref<CharacterController> characterController;
  float lastFrameFingerPositionX = 0.0f;
  float moveInX = 0.0f;
  Vec3 swerveAmount{0.0f};
  bool isRotate = false;
  bool isClampX = false;
  bool applyGravity = false;
  Vec3 velocity{0.0f};
};

}  // namespace cr
