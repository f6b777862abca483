/*
 * Turns one press and release into the throw, then pays the level out and ends it. Update starts
 * Throw, which times the motion and frees the ball; throwIt then hands the push to the next
 * FixedUpdate. Throw ends by starting Finisito, which pays, lets the wallet settle, starts the
 * tower show and opens the win screen. _lock allows a single throw. Aim and power are read at the
 * push, not at the release, so both animators must be stopped before it.
 */
#include "runner/finish/finish_tap.h"

#include <algorithm>
#include <string_view>

#include "economy/income_upgrade.h"
#include "economy/money_manager.h"
#include "frame/key.h"
#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/release_as_solid_body.h"
#include "frame/tutorial_types.h"
#include "frame/ui_manager.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/spin.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "runner/finish/finish_cubes_manager.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {

constexpr Vec3 kThrowGravity{0.0f, -9.81f, 0.0f};
constexpr float kBallSpinSpeed = 400.0f;   // degrees per second once the ball rolls
constexpr float kCoinsSettle = 2.0f;       // the label's coins reach the wallet
constexpr float kPinsSettle = 0.2f;        // and the pins knocked by then have paid
constexpr float kTowerBeforeSuccess = 3.0f;
constexpr std::string_view kThrowState = "BowlingThrowing";
constexpr std::string_view kReleaseText = "Release";
constexpr std::string_view kActionText = "ActionText";
constexpr std::string_view kAimTarget = "ref";
constexpr std::string_view kStages = "Stages";

// Passes a missing object through as none, so calls can be nested to go down several levels.
GameObject* FirstChild(const GameObject* object) {
  return object != nullptr && object->childCount() > 0 ? object->GetChild(0) : nullptr;
}

}  // namespace

// Powers below kLeastPower count as kLeastPower, so even an empty bar throws. A bar at 0.5, if
// above that limit, gives 1.5.
float FinishTap::StrengthFactor(float power) { return std::max(power + 1.0f, kLeastPower + 1.0f); }

// Rounds up, so a floor that is only begun counts. At 30 per floor, 1 and 30 give 1 and 31 gives
// 2; zero or a loss gives 0. There is no upper limit here: GetFloor stops at the top of the tower.
int FinishTap::FloorsFor(int earned) {
  constexpr int perFloor = static_cast<int>(kMoneyPerFloor);
  return earned > 0 ? (earned + perFloor - 1) / perFloor : 0;
}

void FinishTap::Start() {
  if (Physics* physics = Physics::Of(world())) physics->SetGravity(kThrowGravity);
  mainPlatformManager = world().FindFirst<MainPlatformManager>();
  arrow = NamedObjects::Find(world(), ObjectNames::ArrowParent);
  if (Animator* swing = ArrowAnimator()) swing->SetEnabled(true);
}

void FinishTap::Update() {
  if (_lock) return;
  const Input& input = world().input();
  // Handled before the release, so a press and a release reported in the same frame still throw.
  if (input.primaryPressed()) Press();
  // Only a press made during this stage counts: a finger still down from the run that lifts
  // now throws nothing.
  if (input.primaryReleased() && isDown) {
    StartRoutine(Throw());
    _lock = true;
  }
}

void FinishTap::Press() {
  // Stopping the swing fixes the aim: PushBall later takes its direction from a child of the
  // arrow. The power bar starts moving only now.
  if (Animator* swing = ArrowAnimator()) swing->SetEnabled(false);
  if (Animator* bar = PowerBarAnimator()) bar->SetEnabled(true);
  isDown = true;
  if (GameObject* label = ActionLabelObject())
    if (auto* text = label->GetComponent<Text>()) text->SetText(kReleaseText);
}

// A frame can pass without a fixed step, so the flag waits for one. It is cleared first, so the
// ball is pushed in a single step, and a push that finds no Rigidbody is not tried again.
void FinishTap::FixedUpdate() {
  if (!throwIt) return;
  throwIt = false;
  PushBall();
}

void FinishTap::PushBall() {
  GameObject* ball = ourBall.get();
  auto* body = ball ? ball->GetComponent<Rigidbody>() : nullptr;
  if (body == nullptr) return;
  const Image* bar = PowerBarImage();
  const float power = bar ? bar->fillAmount() : 0.0f;
  const GameObject* target = arrow ? arrow->FindChild(kAimTarget) : nullptr;
  const Vec3 toTarget = target ? target->position() - ball->position() : Vec3(0.0f);
  const float distance = glm::length(toTarget);
  // Skips the division when the target is missing or lies exactly on the ball. No force is added
  // then, but the spin below still starts.
  if (distance > 0.0f) {
    // The force scales with the length of the physics step: at 0.02 s a factor of 1.5 gives 0.03 *
    // kThrowStrength. Changing fixedStep therefore changes the throw.
    const float strength = StrengthFactor(power) * kThrowStrength * world().fixedDeltaTime();
    body->AddForce(toTarget / distance * strength, ForceMode::Force);
  }
  if (GameObject* stages = ball->FindChild(kStages))
    if (auto* spin = stages->GetComponent<Spin>()) {
      spin->SetEnabled(true);
      spin->SetSpeed(kBallSpinSpeed);
    }
}

Routine FinishTap::Throw() {
  // Cleared first, so a list with fewer than two entries leaves no ball. The motion and the money
  // stage then still run, without a release or a push.
  ourBall = ObjectRef();
  if (mainPlatformManager && mainPlatformManager->platformList.size() > 1)
    ourBall = mainPlatformManager->platformList[1];
  // Holds the fill where the finger lifted. PushBall reads it only after the throw motion, and a
  // running bar would have moved on by then.
  if (Animator* bar = PowerBarAnimator()) bar->SetEnabled(false);
  if (GameObject* vip = NamedObjects::Find(world(), ObjectNames::VipMan))
    if (auto* animator = vip->GetComponent<Animator>()) animator->Play(kThrowState);
  co_await Wait(kThrowMotion);
  // Fetched again after the wait, during which the ball may have been destroyed.
  if (GameObject* ball = ourBall.get()) {
    world().sounds().Play(SoundEffect::Throw);
    ReleaseBall(*ball);
  }
  if (GameObject* overlay = NamedObjects::Find(world(), ObjectNames::TutorialUI))
    if (GameObject* hint = overlay->FindChild(TutorialTypes::TapTap)) hint->SetActive(false);
  co_await Wait(kBeforeMoneyStage);
  // Runs whatever the ball did, so a throw that reaches nothing still ends the level. If the money
  // stage has already begun, this call returns at once.
  StartRoutine(Finisito());
}

void FinishTap::ReleaseBall(GameObject& ball) {
  ReleaseAsSolidBody(ball);  // it must roll on the lane and take the throw's force
  throwIt = true;
}

Routine FinishTap::Finisito() {
  // The runner at "FinishLineDead" and the item at the last multiplier pin may both reach here;
  // the level is paid and won once.
  if (moneyStageStarted_) co_return;
  // Set before the first wait, so a second call made while this one is waiting finds it.
  moneyStageStarted_ = true;
  World& w = world();
  if (PlayerX* runner = w.FindFirst<PlayerX>()) {
    // Read before EmptyEtiket runs, and the bonus is worked out from this same amount.
    const int left = runner->OwnMoney;
    const int bonus = IncomeUpgrade::BonusFor(w, left);
    const GameObject* vip = NamedObjects::Find(w, ObjectNames::VipMan);
    MoneyManager::PayOut(w, left + bonus, vip ? vip->position() : Vec3(0.0f));
    runner->EmptyEtiket();
  }
  co_await Wait(kCoinsSettle);
  co_await Wait(kPinsSettle);
  // Read after the 2.2 s of waits, so that late coins and pins count towards the floors. Without a
  // wallet the show plays with no floor lit.
  const MoneyManager* wallet = MoneyManager::Instance(w);
  if (FinishCubesManager* tower = w.FindFirst<FinishCubesManager>())
    StartRoutine(tower->GetFloor(FloorsFor(wallet ? wallet->KazanilanParaPerLevel : 0)));
  // Counts from the start of the show, not its end. The lighting walk begins at 2 s and takes 0.2
  // s a floor, so about five floors have had their turn when the win screen opens, and the walk
  // goes on behind it.
  co_await Wait(kTowerBeforeSuccess);
  w.store().SetInt(Key::Tuto, 1);
  if (UIManager* screens = w.FindFirst<UIManager>()) screens->SuccesGame();
}

Animator* FinishTap::ArrowAnimator() const { return arrow ? arrow->GetComponent<Animator>() : nullptr; }

Animator* FinishTap::PowerBarAnimator() const {
  const GameObject* bar = FirstChild(arrow.get());
  return bar ? bar->GetComponent<Animator>() : nullptr;
}

// The fill sits three first-child steps below the arrow, the first of them being the bar that
// holds the animator. A break in the chain gives none, which PushBall takes as zero power.
Image* FinishTap::PowerBarImage() const {
  const GameObject* fill = FirstChild(FirstChild(FirstChild(arrow.get())));
  return fill ? fill->GetComponent<Image>() : nullptr;
}

// The label lies inside the hint that Throw hides, so the text set by Press shows only until the
// ball is released.
GameObject* FinishTap::ActionLabelObject() const {
  const GameObject* overlay = NamedObjects::Find(world(), ObjectNames::TutorialUI);
  GameObject* hint = overlay ? overlay->FindChild(TutorialTypes::TapTap) : nullptr;
  return hint ? hint->FindChild(kActionText) : nullptr;
}

}  // namespace cr
