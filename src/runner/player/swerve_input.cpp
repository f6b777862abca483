#include "runner/player/swerve_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/tags.h"
#include "frame/tutorial_manager.h"
#include "frame/tutorial_types.h"
#include "frame/ui_manager.h"
#include "platform/spin.h"
#include "platform/world.h"
#include "runner/player/main_platform_manager.h"

namespace cr {

namespace {

constexpr float kTurnRate = 5.0f;          // fraction of the way per second of frame time
constexpr float kPathSmoothTime = 0.3f;    // seconds
constexpr float kSwerveHintSeconds = 4.0f;
// Set-up always replaces the editor's gravity with this, units per second squared, so every level
// falls alike whatever its runner was given.
constexpr float kRunnerGravity = 50.0f;

Quat LookAlong(Vec3 direction) {
  const float length = glm::length(direction);
  if (length <= 0.0f) return kIdentityRotation;
  return glm::quatLookAtLH(direction / length, kUp);
}

}  // namespace

void SwerveInput::Awake() {
  gravity = kRunnerGravity;
  characterController = GetComponent<CharacterController>();
  UIManager::OnStart(world()).Subscribe(this, &SwerveInput::GameStarted);
}

void SwerveInput::Start() {
  if (TutorialManager* tutorials = TutorialManager::Instance(world()))
    tutorials->OpenTutorial(std::string(TutorialTypes::Swerve), kSwerveHintSeconds, 0.0f);
}

void SwerveInput::Update() {
  ReadSwerve();
  Move();
  if (isRotate) Turn();
  if (isClampX) ClampSideways();
  if (applyGravity) ApplyGravity();
}

void SwerveInput::GameStarted() {
  SetEnabled(true);
  // The level's starting item waits for the run to begin before it spins.
  GameObject* owner = world().FindWithTag(Tags::Player);
  auto* chain = owner ? owner->GetComponent<MainPlatformManager>() : nullptr;
  if (chain == nullptr || chain->platformList.size() < 2) return;
  GameObject* first = chain->platformList[1].get();
  GameObject* stages = first ? first->FindChild("Stages") : nullptr;
  if (Spin* spin = stages ? stages->GetComponent<Spin>() : nullptr) spin->SetEnabled(true);
}

void SwerveInput::ReadSwerve() {
  const Input& input = world().input();
  const float fingerX = input.pointerPosition().x;
  if (input.primaryPressed()) {
    lastFrameFingerPositionX = fingerX;
  } else if (input.primaryHeld()) {
    moveInX = fingerX - lastFrameFingerPositionX;
    lastFrameFingerPositionX = fingerX;
  }
  // A finger that left the screen this frame swerves no more, also when it touched down and
  // lifted again within the frame; otherwise the last drag would carry on until the next touch.
  if (input.primaryReleased() && !input.primaryHeld()) moveInX = 0.0f;
  swerveAmount.x = moveInX;
}

void SwerveInput::Move() {
  // The sideways step is scaled by the fixed step length, not the frame time: the drag is
  // already a per-frame amount.
  const float sideways = swerveAmount.x * speedInXAxis * world().fixedDeltaTime();
  const float dt = world().deltaTime();
  if (isPathFollower) {
    GameObject& mover = gameObject();
    const Vec3 local = mover.localPosition();
    const Vec3 target{local.x, local.y + sideways, local.z};
    mover.SetLocalPosition(SmoothDamp(local, target, velocity, kPathSmoothTime, dt));
    return;
  }
  if (CharacterController* controller = characterController.get())
    controller->Move(Vec3{sideways, verticalSpeed * dt, speedInZAxis * dt});
}

void SwerveInput::Turn() {
  GameObject& mover = gameObject();
  // Toward the finger the target mixes the drag in pixels with the runner's x in world units:
  // a rough lean toward the drag side, not an aim at a point on the road.
  const Quat target = swerveAmount.x == 0.0f
                          ? LookAlong(kForward)
                          : LookAlong(Vec3{swerveAmount.x - mover.position().x, 0.0f, 1.0f});
  const float fraction = std::clamp(world().deltaTime() * kTurnRate, 0.0f, 1.0f);
  mover.SetRotation(glm::slerp(mover.rotation(), target, fraction));
}

void SwerveInput::ClampSideways() {
  GameObject& mover = gameObject();
  const float band = std::abs(clampingBoundaryInX);
  if (isPathFollower) {
    Vec3 local = mover.localPosition();
    local.y = std::clamp(local.y, -band, band);
    mover.SetLocalPosition(local);
    return;
  }
  Vec3 position = mover.position();
  position.x = std::clamp(position.x, -clampingBoundaryInX, clampingBoundaryInX);
  mover.SetPosition(position);
}

void SwerveInput::ApplyGravity() {
  const CharacterController* controller = characterController.get();
  if (controller != nullptr && controller->isGrounded())
    verticalSpeed = speedInYAxis;
  else
    verticalSpeed -= gravity * world().fixedDeltaTime();
}

}  // namespace cr
