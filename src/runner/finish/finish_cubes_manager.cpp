/*
 * Plays the tower show as routines and tweens. GetFloor starts the jump, then sets ShowAllCubes
 * going alongside itself and walks the floors, handing those still to be lit to LightFloor. The
 * walk and the pulse callbacks share remaining_, so only one walk should run at a time. Start must
 * have filled moneyStacks_ before LightFloor takes from it. Floors and markers are looked up by
 * child index at each use, and a missing one is passed over.
 */
#include "runner/finish/finish_cubes_manager.h"

#include <string_view>

#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/vibrations.h"
#include "platform/animation.h"
#include "platform/tween.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"
#include "runner/items/g_manager.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {

constexpr Vec3 kFloorSize{6.0f, 1.5f, 3.0f};
constexpr float kMarkerSize = 0.25f;
constexpr float kPulseWidth = 8.0f;
constexpr float kSettleTime = 0.1f;
constexpr Vec3 kMoneyAhead{0.0f, 0.0f, -5.0f};  // the money stack stands in front of its floor
constexpr float kTurnTime = 0.1f;
constexpr float kJumpPower = 10.0f;
constexpr float kJumpTime = 1.0f;
constexpr float kBeforeGrowing = 1.0f;
constexpr float kBeforeLighting = 1.0f;
constexpr float kAfterWalk = 0.1f;
constexpr int kShortcutFloors = 8;
constexpr std::string_view kJumpBool = "jump";
constexpr std::string_view kMoneyParent = "MoneyPrefab_Ref";

// Gives none for a missing parent or an index past the last child, so callers can pass a lookup's
// result straight in. Only the upper bound is tested: index must not be negative.
GameObject* ChildOrNone(const GameObject* parent, int index) {
  return parent != nullptr && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace

void FinishCubesManager::Start() {
  // The VIP man rides the carrier up the tower.
  if (GameObject* carrier = NamedObjects::Find(world(), ObjectNames::VipManMoneyRef)) carrier->ReserveChildren(1);
  // A walk lights a floor at most once, so one copy per floor covers it. Without a template
  // nothing is filled, and LightFloor makes the same test before it takes a copy.
  if (const Prefab* prefab = MoneyFinishPrefab.get()) moneyStacks_.Fill(world(), *prefab, MoneyParent(), FloorCount());
}

void FinishCubesManager::Update() {
  // The tower shortcuts are for designers, in worlds made with development keys only.
  if (!world().config().developmentKeys) return;
  const Input& input = world().input();
  if (input.KeyPressed("n")) StartRoutine(ShowAllCubes());
  if (input.KeyPressed("m")) StartRoutine(GetFloor(kShortcutFloors));
}

Routine FinishCubesManager::ShowAllCubes() {
  Tweens& tweens = world().tweens();
  const int count = FloorCount();
  for (int i = 0; i < count; ++i) {
    // Both tweens last as long as the wait that follows them, so one floor is full size as the
    // next begins.
    if (GameObject* cube = ChildOrNone(Floors(), i))
      tweens.Scale(*cube, kFloorSize, kGrowTime).SetEase(Ease::Linear);
    // A tower with fewer markers than floors still grows every floor.
    if (GameObject* marker = ChildOrNone(Markers(), i))
      tweens.Scale(*marker, kMarkerSize, kGrowTime).SetEase(Ease::Linear);
    co_await Wait(kGrowTime);
  }
  co_await Wait(kGrowTime);
}

// Zero or less lights nothing, and a number above the tower's height lights every floor. With 4
// floors and floor = 2, remaining_ is 2 and 1 at the lit floors, 0 and -1 at the others, and ends
// at -2.
Routine FinishCubesManager::GetFloor(int floor) {
  remaining_ = floor;
  JumpOnTower();
  co_await Wait(kBeforeGrowing);
  // Started, not awaited, so growing and lighting overlap. Floor i is grown about 0.1 * (i + 1) s
  // from here and lit at about 1 + 0.2 * i s (floor 5: 0.6 s and 2 s), so its pulse never meets
  // its growth tween.
  StartRoutine(ShowAllCubes());
  co_await Wait(kBeforeLighting);
  for (int i = 0; i < FloorCount(); ++i) {
    GameObject* cube = ChildOrNone(Floors(), i);
    if (remaining_ >= 1 && cube) LightFloor(*cube);
    --remaining_;
    co_await Wait(kFloorTime);
  }
  co_await Wait(kAfterWalk);
}

void FinishCubesManager::JumpOnTower() {
  World& w = world();
  if (PlayerX* runner = w.FindFirst<PlayerX>()) runner->ReachFinish();
  if (GameObject* throwingCam = NamedObjects::Find(w, ObjectNames::CamFinishVipThrowing))
    if (auto* cam = throwingCam->GetComponent<VirtualCamera>()) cam->follow = ObjectRef();
  GameObject* vip = NamedObjects::Find(w, ObjectNames::VipMan);
  GameObject* carrier = NamedObjects::Find(w, ObjectNames::VipManMoneyRef);
  // Without both objects there is no jump, so the money parent is not activated and the stage
  // camera not raised here; GetFloor still grows and lights the tower.
  if (vip == nullptr || carrier == nullptr) return;
  // Must come before the tweens: their zero targets are local, so they mean the carrier's own
  // place and facing only once it is the parent.
  vip->SetParent(carrier, true);
  if (auto* animator = vip->GetComponent<Animator>()) animator->SetBool(kJumpBool, true);
  w.tweens().LocalRotate(*vip, Vec3(0.0f), kTurnTime, RotateMode::Shortest);
  w.tweens()
      .LocalJump(*vip, Vec3(0.0f), kJumpPower, 1, kJumpTime)
      .SetEase(Ease::Linear)
      .SetOwner(*this)
      .OnComplete([this] {
        // The jump lands after 1 s and the first floor lights at 2 s, so the stacks' parent is
        // active before any stack is placed.
        if (GameObject* money = MoneyParent()) money->SetActive(true);
        if (GameObject* stageCam = NamedObjects::Find(world(), ObjectNames::CamFinishMoneyStage))
          if (auto* cam = stageCam->GetComponent<VirtualCamera>()) cam->SetPriority(kMoneyStagePriority);
      });
}

void FinishCubesManager::LightFloor(GameObject& cube) {
  World& w = world();
  // The floor pulses wide and settles back.
  w.tweens().ScaleX(cube, kPulseWidth, kFloorTime).SetEase(Ease::Linear).SetOwner(*this).OnComplete([this, at = ObjectRef(&cube)] {
    // The cube may be gone when the widening ends, hence the ObjectRef. The x scale goes from 6 to
    // 8 and back, but a pulse that ends with the countdown already below zero leaves its floor at
    // 8.
    if (remaining_ >= 0 && at) world().tweens().ScaleX(*at, kFloorSize.x, kSettleTime).SetEase(Ease::Linear);
  });
  if (MoneyFinishPrefab.get() != nullptr) {
    GameObject& stack = moneyStacks_.Take(cube.position() + kMoneyAhead, kIdentityRotation);
    // Set after Take, so the stack follows its parent's axes at unit scale and keeps the position
    // it was given.
    stack.SetLocalRotation(kIdentityRotation);
    stack.SetLocalScale(Vec3(1.0f));
  }
  Vibrations::Light(w);
  GameObject* carrier = NamedObjects::Find(w, ObjectNames::VipManMoneyRef);
  if (carrier == nullptr) return;
  const Vec3 at = carrier->position();
  // Only the height changes. The VIP man rises too, as the carrier's child, and the confetti below
  // reads the new position.
  carrier->SetPosition({at.x, cube.position().y, at.z});
  if (GManager* effects = w.FindFirst<GManager>()) effects->CreateConfettiVFX(carrier->position());
}

GameObject* FinishCubesManager::Floors() const { return ChildOrNone(&gameObject(), 0); }

// Zero without a floor holder, which turns both floor loops into no-ops.
int FinishCubesManager::FloorCount() const {
  const GameObject* floors = Floors();
  return floors ? floors->childCount() : 0;
}

GameObject* FinishCubesManager::Markers() const { return ChildOrNone(&gameObject(), 1); }

GameObject* FinishCubesManager::MoneyParent() const { return gameObject().FindChild(kMoneyParent); }

}  // namespace cr
