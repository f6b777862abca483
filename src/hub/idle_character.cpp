/*
 * Turns the character's trigger contacts into hub actions. Start finds the stick, the shelf and
 * the throwers and fills the spawner pool. From then on, entering a trigger collects money,
 * staying in one pays a pad or takes a ball while the stick is released, and leaving one resets
 * highlights and notices. The onProcess flag is shared with JoystickControl, which clears it when
 * the stick moves.
 */
#include "hub/idle_character.h"

#include <algorithm>

#include "economy/money_manager.h"
#include "frame/tags.h"
#include "frame/vibrations.h"
#include "hub/ball_distributor_manager.h"
#include "hub/buy_new_area.h"
#include "hub/joystick_control.h"
#include "hub/money_instantiate_system.h"
#include "hub/money_thrower.h"
#include "hub/pad_layout.h"
#include "hub/upgrade_area.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kSpawnerLifetime = 3.0f;
constexpr float kBallInterval = 0.3f;

bool IsPad(const GameObject& object) {
  return object.CompareTag(Tags::UpgradeSpeed) || object.CompareTag(Tags::NewArea);
}

void SetPadHighlight(GameObject& pad, float alpha) {
  GameObject* background = PadCanvasChild(pad, "ImageBg");
  if (auto* image = background ? background->GetComponent<RoundedImage>() : nullptr) image->SetAlpha(alpha);
}

}  // namespace

void IdleCharacter::Start() {
  playerJoystick = GetComponent<JoystickControl>();
  ballDistributorManager = world().FindFirst<BallDistributorManager>();
  ballStackPoint = gameObject().FindChild("MoneyStackPoint");
  // A negative limit would become a huge unsigned size, so it is raised to 0 first.
  stackingBallList.reserve(static_cast<std::size_t>(std::max(maxBallCount, 0)));
  // Each ball rises under the anchor before it goes free, so up to a full stack hangs there.
  if (ballStackPoint) ballStackPoint->ReserveChildren(std::max(maxBallCount, 0));
  std::vector<MoneyThrower*> throwers;
  world().FindAll(throwers, true);
  // SetMoney asks only the throwers listed here, so a thrower has to exist at this point to get
  // its pick-ups back.
  for (MoneyThrower* thrower : throwers) throwers_.emplace_back(thrower);
  if (!moneyInstantiateSystem) return;
  spawners_.Fill(world(), *moneyInstantiateSystem.get(), nullptr, kSpawnerPool);
  // Preparing the spawners now builds their money copies at scene start instead of during the
  // first payment.
  for (const ObjectRef& spawner : spawners_.copies())
    if (auto* system = spawner ? spawner->GetComponent<MoneyInstantiateSystem>() : nullptr) system->Prepare();
}

void IdleCharacter::InstantiateMoney() {
  GameObject* spawner = spawners_.Take(gameObject().position(), kIdentityRotation);
  if (spawner == nullptr) return;
  // Start does not run again on a reused spawner, so the stream is started by hand. On a new
  // spawner, Start then sees that it has played and leaves the stream alone.
  if (auto* system = spawner->GetComponent<MoneyInstantiateSystem>()) system->Play();
  StartRoutine(ReturnSpawner(ObjectRef(spawner)));
}

Routine IdleCharacter::ReturnSpawner(ObjectRef spawner) {
  // The stream fits well inside this wait: its eighth copy is due at 7 * 0.05 = 0.35 s and goes
  // 0.65 s later, at about 1 s.
  co_await Wait(kSpawnerLifetime);
  if (GameObject* object = spawner.get()) spawners_.GiveBack(*object);
}

void IdleCharacter::SetMoney(Collider& other) {
  GameObject& pickUp = other.gameObject();
  // Read before the pick-up is pooled or destroyed, because the coin starts from this spot.
  const Vec3 where = pickUp.position();
  bool pooled = false;
  // Once one thrower accepts the pick-up, the rest are not asked. A pick-up that no thrower owns,
  // such as one placed in the level, is destroyed instead.
  for (const Ref<MoneyThrower>& thrower : throwers_) pooled = pooled || (thrower && thrower->TakeBack(pickUp));
  if (!pooled) world().Destroy(pickUp);
  MoneyManager::PayOut(world(), 1, where);
}

void IdleCharacter::OnTriggerEnter(Collider& other) {
  // A pick-up touched by two of the character's colliders in one step pays once.
  const GameObject& object = other.gameObject();
  // The two state checks match the two ways SetMoney removes a pick-up: queued for destruction, or
  // back in a pool, where copies wait inactive.
  if (!object.CompareTag(Tags::Money) || object.destroyQueued() || !object.activeInHierarchy()) return;
  Vibrations::Light(world());
  SetMoney(other);
}

void IdleCharacter::OnTriggerStay(Collider& other) {
  GameObject& object = other.gameObject();
  // The highlight does not depend on the stick, so it also shows while the character walks across
  // the pad.
  if (IsPad(object)) SetPadHighlight(object, kPadHighlightAlpha);
  if (!playerJoystick || !playerJoystick->isRelase) return;
  if (IsPad(object)) {
    TryPad(object);
  } else if (object.CompareTag(Tags::RafBallArea)) {
    TakeBall();
  }
}

void IdleCharacter::OnTriggerExit(Collider& other) {
  GameObject& object = other.gameObject();
  if (IsPad(object)) {
    Vibrations::Light(world());
    onProcess = false;
    SetPadHighlight(object, kPadRestAlpha);
  } else if (object.CompareTag(Tags::RafBallArea)) {
    if (fullText) fullText->SetActive(false);
  }
}

void IdleCharacter::TryPad(GameObject& pad) {
  // One attempt per stop: the flag stays set, even when the pad was busy and turned the attempt
  // away, until the stick moves or the character steps off.
  if (onProcess) return;
  if (pad.CompareTag(Tags::UpgradeSpeed)) {
    if (auto* upgrade = pad.GetComponent<UpgradeArea>()) upgrade->SetMoneyToUpgradeArea();
  } else if (auto* area = pad.GetComponent<BuyNewArea>()) {
    area->UnlockNewArea();
  }
  onProcess = true;
}

void IdleCharacter::TakeBall() {
  const auto now = static_cast<float>(world().time());
  if (now - lastCollectionTime <= kBallInterval) return;
  const int carried = static_cast<int>(stackingBallList.size());
  // With the default limit of 6, stacks of 0 to 5 ask the shelf for a ball and a stack of 6 shows
  // the notice. The full case leaves the timer alone, so a freed place can be filled without a new
  // wait.
  if (carried < maxBallCount) {
    if (ballDistributorManager) ballDistributorManager->GetBall();
    lastCollectionTime = now;
  } else if (carried == maxBallCount && fullText) {
    fullText->SetActive(true);
  }
}

}  // namespace cr
