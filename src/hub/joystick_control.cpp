#include "hub/joystick_control.h"

#include <string>

#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/tags.h"
#include "frame/tutorial_manager.h"
#include "frame/tutorial_types.h"
#include "frame/ui_manager.h"
#include "hub/idle_character.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kDragHintSeconds = 4.0f;

}  // namespace

void JoystickControl::Awake() { UIManager::OnStart(world()).Subscribe(this, &JoystickControl::GameStarted); }

void JoystickControl::Start() {
  if (GameObject* player = NamedObjects::Find(world(), ObjectNames::Player))
    idleMoneyManager = player->GetComponent<IdleCharacter>();
  animator = GetComponent<Animator>();
  if (GameObject* stick = world().FindWithTag(Tags::FloatingJoystick))
    floatingJoystick = stick->GetComponent<FloatingJoystick>();
  characterController = GetComponent<CharacterController>();
  if (TutorialManager* tutorials = TutorialManager::Instance(world()))
    tutorials->OpenTutorial(std::string(TutorialTypes::DragAndMove), kDragHintSeconds, 0.0f);
}

void JoystickControl::Update() {
  SetPosition();
  SetRotation();
  SetAnimation();
  ConfigureIsRelase();
}

void JoystickControl::GameStarted() {
  if (auto* control = world().FindFirst<JoystickControl>()) control->SetEnabled(true);
}

float JoystickControl::Horizontal() const { return floatingJoystick ? floatingJoystick->Horizontal() : 0.0f; }
float JoystickControl::Vertical() const { return floatingJoystick ? floatingJoystick->Vertical() : 0.0f; }

void JoystickControl::SetPosition() {
  const float v = Vertical();
  const float h = Horizontal();
  const float step = movSpeed * world().deltaTime();
  // The stick is read in world axes, not turned with the camera: the hub camera looks down with
  // +z up the screen, so pushing up walks up the screen.
  const Vec3 displacement{h * step, 0.0f, v * step};
  GameObject& self = gameObject();
  if (characterController) {
    characterController->Move(displacement);
  } else {
    self.SetPosition(self.position() + displacement);
  }
  const Vec3 p = self.position();
  self.SetPosition({p.x, kHeight, p.z});
}

void JoystickControl::SetRotation() {
  // The flag still holds last frame's value, so the frame in which the finger lifts comes here
  // with a zero direction; the character then keeps its facing.
  if (isRelase) return;
  const Vec3 direction{Horizontal(), 0.0f, Vertical()};
  if (direction == Vec3(0.0f)) return;
  GameObject& self = gameObject();
  self.SetRotation(RotateTowards(self.rotation(), LookRotation(direction), rotSpeed * world().deltaTime()));
}

void JoystickControl::SetAnimation() {
  if (!animator) return;
  if (isRelase) {
    animator->SetBool("Walk", false);
    animator->SetBool("Idle", true);
  } else {
    animator->SetBool("Idle", false);
    animator->SetBool("Walk", true);
  }
}

void JoystickControl::ConfigureIsRelase() {
  isRelase = Vertical() == 0.0f && Horizontal() == 0.0f;
  // Moving the stick re-arms the pads for the next stop.
  if (idleMoneyManager && idleMoneyManager->onProcess && !isRelase) idleMoneyManager->onProcess = false;
}

}  // namespace cr
