/*
 * Hands the runner's chained items to the waiters, last item first. WaiterProcessBegin copies the
 * chain into balls; each WaiterThrow pops one entry and, if the item is still chained, HandOver
 * detaches it, sends it to the waiter's hand and starts the waiter's own throw. The list is a
 * snapshot that does not follow later changes to the chain, hence the check against the live chain
 * at each serving. WaiterThrow and WaiterEnd must come in pairs with the same waiter, because the
 * camera turns are relative.
 */
#include "runner/finish/waiter_manager.h"

#include <string_view>

#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/tags.h"
#include "platform/animation.h"
#include "platform/constraint.h"
#include "platform/physics.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"
#include "runner/finish/waiter.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"

namespace cr {

namespace {

constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kCentreTime = 0.5f;
constexpr float kBeginTime = 1.0f;
constexpr float kQuarterTurn = 90.0f;
constexpr float kTurnInTime = 0.5f;
constexpr float kTurnBackTime = 0.2f;
constexpr float kCatchPower = 15.0f;
constexpr float kCatchTime = 0.5f;
constexpr std::string_view kSadState = "Sad Idle";
constexpr std::string_view kStages = "Stages";

/// The camera turns toward the side the waiter faces from: +90 for a world yaw below 180.
float TurnToward(const GameObject& waiter) { return waiter.eulerAngles().y < 180.0f ? kQuarterTurn : -kQuarterTurn; }

}  // namespace

void WaiterManager::Start() {
  // Room for every item the chain can hold, so the serving takes them in without the heap.
  std::vector<PlatformManager*> items;
  world().FindAll(items);
  balls.reserve(items.size());
}

Routine WaiterManager::WaiterProcessBegin() {
  if (SwerveInput* mover = world().FindFirst<SwerveInput>()) {
    // Steering stops before the centring tween starts, so the two do not both drive the mover's x.
    mover->StopSwerving();
    world().tweens().MoveX(mover->gameObject(), 0.0f, kCentreTime);
  }
  if (Physics* physics = Physics::Of(world())) physics->SetGravity(kGravity);
  // Index 0 is the chain owner, so a list of five entries yields four items to serve.
  if (const MainPlatformManager* chain = Chain())
    for (std::size_t i = 1; i < chain->platformList.size(); ++i) balls.push_back(chain->platformList[i]);
  // Outlasts the 0.5 s centring, so code awaiting this routine resumes after the tween's time is
  // over.
  co_await Wait(kBeginTime);
}

void WaiterManager::WaiterThrow(GameObject& waiter) {
  if (SwerveInput* mover = world().FindFirst<SwerveInput>()) {
    mover->StopSwerving();
    mover->SetForwardSpeed(kServingSpeed);
  }
  // Comes before the empty check, so a waiter left without an item also gets the turn that
  // WaiterEnd later reverses.
  ServeCamera(kServingPriority, TurnToward(waiter), kTurnInTime);
  if (balls.empty()) {
    if (auto* animator = waiter.GetComponent<Animator>()) animator->Play(kSadState);
    return;
  }
  const ObjectRef item = balls.back();
  // The entry leaves the list before it is checked, so a stale item is not kept for the next
  // waiter.
  balls.pop_back();
  // An item gone from the chain since the list was taken (sold, thrown off, destroyed) is only
  // dropped, like one without a parent constraint: taking it would charge its price twice.
  GameObject* taken = item.get();
  if (taken && taken->GetComponent<ParentConstraint>() && IsChained(*taken)) HandOver(*taken, waiter);
}

void WaiterManager::WaiterEnd(GameObject& waiter) {
  // The opposite sign cancels the turn made in WaiterThrow: a camera at yaw 0 goes to 90 and back
  // to 0. This relies on the first turn having ended, because the way back is counted from the yaw
  // at this moment.
  ServeCamera(kAfterServingPriority, -TurnToward(waiter), kTurnBackTime);
  if (SwerveInput* mover = world().FindFirst<SwerveInput>()) mover->SetForwardSpeed(kAfterServingSpeed);
}

void WaiterManager::HandOver(GameObject& item, GameObject& waiter) {
  auto* server = waiter.GetComponent<Waiter>();
  // Checked before anything is changed, so an object without a Waiter leaves the item in the
  // chain.
  if (server == nullptr) return;
  // Must precede the reparenting and the jump: an active parent constraint would compete with them
  // for the item's position.
  TakeOutOfChain(item);
  server->Ball = &item;
  GameObject* hand = server->BallRef.get();
  item.SetParent(hand, true);
  Tweens& tweens = world().tweens();
  // The catch takes 0.5 s and the waiter releases the item after 0.6 s, so the item reaches the
  // hand before it is thrown. Keep kCatchTime below Waiter::kThrowMotion.
  if (hand) tweens.Jump(item, hand->position(), kCatchPower, 1, kCatchTime).SetEase(Ease::Linear);
  tweens.Scale(item, 1.0f, kCatchTime).SetEase(Ease::Linear);
  // The runner's label loses the item's worth; the item keeps its price and pays nothing.
  PlayerX* runner = world().FindFirst<PlayerX>();
  if (const auto* stackable = item.GetComponent<Stackable>(); runner && stackable)
    runner->IncreaseEtiket(-stackable->Price, false, Vec3(0.0f));
  // Throw reads server->Ball, so Ball has to be assigned before the routine starts.
  StartRoutine(server->Throw());
}

// Switches off whatever could move the item or let it collide on its way to the hand. Each part is
// optional, and the waiter's LetGo later gives the item back to physics.
void WaiterManager::TakeOutOfChain(GameObject& item) const {
  if (auto* link = item.GetComponent<PlatformManager>()) {
    link->ThrowThisForBand();
    link->SetEnabled(false);
  }
  if (auto* constraint = item.GetComponent<ParentConstraint>()) {
    constraint->SetEnabled(false);
    constraint->constraintActive = false;
  }
  if (auto* body = item.GetComponent<Rigidbody>()) body->useGravity = false;
  if (auto* collider = item.GetComponent<Collider>()) collider->SetEnabled(false);
  if (GameObject* stages = item.FindChild(kStages))
    if (auto* spin = stages->GetComponent<Spin>()) spin->SetEnabled(false);
}

bool WaiterManager::IsChained(const GameObject& item) const {
  const MainPlatformManager* chain = Chain();
  return chain != nullptr && chain->IndexOf(item) >= 1;
}

void WaiterManager::ServeCamera(int priority, float t, float taym) {
  GameObject* cam = NamedObjects::Find(world(), ObjectNames::CamFinish);
  if (cam == nullptr) return;
  if (auto* virtualCam = cam->GetComponent<VirtualCamera>()) virtualCam->SetPriority(priority);
  CamDOndur(*cam, t, taym);
}

// Only the yaw is animated; the other two angles are read again at each step, so changes made to
// them meanwhile survive. The setter holds an ObjectRef and skips the step if the camera object is
// gone.
void WaiterManager::CamDOndur(GameObject& cam, float t, float taym) {
  const float start = cam.localEulerAngles().y;
  world()
      .tweens()
      .Number([start] { return start; },
              [at = ObjectRef(&cam)](float yaw) {
                if (GameObject* turning = at.get()) {
                  const Vec3 angles = turning->localEulerAngles();
                  turning->SetLocalEulerAngles({angles.x, yaw, angles.z});
                }
              },
              start + t, taym)
      .SetOwner(*this);
}

MainPlatformManager* WaiterManager::Chain() const {
  GameObject* owner = world().FindWithTag(Tags::Player);
  return owner ? owner->GetComponent<MainPlatformManager>() : nullptr;
}

}  // namespace cr
