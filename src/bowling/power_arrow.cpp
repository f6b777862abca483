#include "bowling/power_arrow.h"

#include "bowling/player.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace cr {

namespace {

// Step times are compared on the game clock, which sums frame times in double precision.
constexpr double kClockSlack = 1e-9;

}  // namespace

void PowerArrow::Start() {
  player = world().FindFirst<Player>();
  currentPowerBarValue = 0.0f;
  powerIsIncreasing = false;
  powerBarOn = true;
  if (Animator* swing = arrowAnim.get()) swing->SetEnabled(false);
}

void PowerArrow::Update() {
  const Player* thrower = player.get();
  if (thrower == nullptr || !thrower->throwingBallArea) return;
  if (!throwOpened_) OpenThrow();
  if (!world().input().primaryPressed()) return;
  // The first press holds the aim where it is: the throw goes where the arrow points then.
  isClicked = true;
  if (Animator* swing = arrowAnim.get()) swing->SetEnabled(false);
  StartRoutine(Power());
}

void PowerArrow::OpenThrow() {
  throwOpened_ = true;
  if (Animator* swing = arrowAnim.get()) swing->SetEnabled(true);
  if (Image* bar = powerBarMask.get())
    for (GameObject* object = &bar->gameObject(); object != nullptr; object = object->parent()) object->SetActive(true);
}

Routine PowerArrow::Power() {
  double due = world().time();
  while (powerBarOn) {
    PowerStep();
    due += kStepSeconds;
    while (world().time() + kClockSlack < due) co_await NextFrame();
    powerBarOn = world().input().touchCount() > 0;
  }
  co_await NextFrame();
}

void PowerArrow::PowerStep() {
  if (!powerIsIncreasing) {
    currentPowerBarValue -= barChangeSpeed;
    if (currentPowerBarValue <= 0.0f) powerIsIncreasing = true;
  }
  if (powerIsIncreasing) {
    currentPowerBarValue += barChangeSpeed;
    if (currentPowerBarValue >= maxPowerBarValue) powerIsIncreasing = false;
  }
  if (Image* bar = powerBarMask.get()) bar->SetFillAmount(currentPowerBarValue / maxPowerBarValue);
}

}  // namespace cr
