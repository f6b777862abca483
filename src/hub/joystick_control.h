#pragma once
// JoystickControl: walks the hub character with the floating joystick. Every frame it moves the
// character controller along world x and z by the joystick's two values, turns the character
// toward the stick, switches the animator between "Walk" and "Idle", and records whether the
// finger is off the stick (`isRelase`): the pads only take money while it is, so the player stops
// on a pad to use it. Placed disabled, it waits for the start tap.
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class IdleCharacter;

class JoystickControl : public Component {
 public:
  /// The stick on the object tagged "FloatingJoystick"; found before the first frame.
  Ref<FloatingJoystick> floatingJoystick;
  /// The character controller on this object; found before the first frame.
  Ref<CharacterController> characterController;
  /// Walking speed, units per second (level editor); each speed-pad level adds 1.
  float movSpeed = 0.0f;
  /// Turning speed, degrees per second (level editor).
  float rotSpeed = 0.0f;
  /// Both stick values are exactly 0: the finger is off the stick. Starts set.
  bool isRelase = true;
  /// The animator on this object, with the booleans "Walk" and "Idle".
  Ref<Animator> animator;
  /// The IdleCharacter of the object named "Player".
  Ref<IdleCharacter> idleMoneyManager;

  /// The character stands at this world height whatever the ground under it.
  static constexpr float kHeight = 3.2f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void GameStarted();
  void SetPosition();
  void SetRotation();
  void SetAnimation();
  void ConfigureIsRelase();
  float Horizontal() const;
  float Vertical() const;
};

}  // namespace cr
