/*
 * Keeps the runner's money amount with its animated label, and plays out the end of the run when a
 * finish trigger is entered. Start looks up the scene objects that the later steps use, and those
 * steps skip whatever was not found. With an item in the chain, the finish line hands that item
 * over, pays out the amount and enables the tap stage through finishStackle. With an empty chain,
 * either line leads to CrossDeadLine, which places the money tower and starts the FinishTap
 * routine.
 */
#include "runner/player/player_x.h"

#include <array>
#include <span>

#include "economy/money_manager.h"
#include "frame/key.h"
#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/tags.h"
#include "frame/tutorial_types.h"
#include "platform/format.h"
#include "platform/physics.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "runner/finish/finish_tap.h"
#include "runner/items/g_manager.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/swerve_input.h"

namespace cr {

namespace {

constexpr float kCountSeconds = 0.2f;
constexpr float kCentreSeconds = 0.1f;
constexpr float kBallJumpPower = 5.0f;
constexpr float kBallJumpSeconds = 1.0f;
constexpr float kBallScaleSeconds = 0.5f;
constexpr float kHandOverSeconds = 1.0f;
constexpr int kCameraAside = 1;
constexpr int kCameraVipThrowing = 20;

}  // namespace

void PlayerX::Start() {
  World& w = world();
  GameObject* finishCam = NamedObjects::Find(w, ObjectNames::CamFinish);
  FinishCam = finishCam ? finishCam->GetComponent<VirtualCamera>() : nullptr;
  FinishMoneyStackCubes = NamedObjects::Find(w, ObjectNames::FinishMoneyStackCubes);
  _GManager = w.FindFirst<GManager>();
  GameObject* owner = w.FindWithTag(Tags::Player);
  // The chain is looked up by tag, since its owner need not be this object.
  mainPlatformManager = owner ? owner->GetComponent<MainPlatformManager>() : nullptr;
  _SwerveInput = w.FindFirst<SwerveInput>();
  if (GameObject* hand = NamedObjects::Find(w, ObjectNames::BallRefVip)) hand->ReserveChildren(1);  // the finish ball
}

// A negative amount is valid: a thrown item passes its price negated and without text, so the
// label counts down.
void PlayerX::IncreaseEtiket(int amount, bool CreatePlusText, Vec3 pos) {
  const int from = OwnMoney;
  OwnMoney = AddSaturated(OwnMoney, amount);
  CountLabel(from);
  if (CreatePlusText)
    if (GManager* effects = _GManager.get()) effects->CreatePlusText(pos, amount);
}

void PlayerX::EmptyEtiket() {
  // The amount drops to zero at once while the label still counts down from the old value, so
  // whoever needs the amount must read it before this call.
  const int from = OwnMoney;
  OwnMoney = 0;
  CountLabel(from).OnComplete([this] {
    if (WorldText* label = Etiket.get()) label->SetEnabled(false);
  });
}

Tween PlayerX::CountLabel(int from) {
  // Every call counts from its own start value; all last the same time, so the latest call
  // ends last and leaves the label at the final amount.
  Tween count =
      world().tweens().Number([from] { return static_cast<float>(from); }, [this](float value) { ShowMoney(value); },
                              static_cast<float>(OwnMoney), kCountSeconds);
  count.SetOwner(*this);
  return count;
}

void PlayerX::ShowMoney(float value) const {
  WorldText* label = Etiket.get();
  if (label == nullptr) return;
  // The count shows whole amounts: the tween's value rounded, halves away from zero.
  std::array<char, 32> text{'$', ' '};
  // The digits go in behind the two prefix characters, so 199.6 shows as "$ 200".
  const std::string_view digits = FormatF0(std::span<char>(text).subspan(2), value);
  label->SetText(std::string_view(text.data(), 2 + digits.size()));
}

bool PlayerX::ChainIsEmpty() const {
  const MainPlatformManager* chain = mainPlatformManager.get();
  // Entry 0 is the owner, so a list of one holds no items. A first item that no longer exists also
  // counts as empty, even if others follow it.
  return chain == nullptr || chain->platformList.size() < 2 || !chain->platformList[1];
}

void PlayerX::OnTriggerEnter(Collider& other) {
  const GameObject& line = other.gameObject();
  if (!line.CompareTag(Tags::Finish)) return;
  if (line.name() == ObjectNames::PlayerFinishLine)
    CrossFinishLine(line);
  else if (line.name() == ObjectNames::FinishLineDead && ChainIsEmpty())
    CrossDeadLine(line);
}

void PlayerX::CrossFinishLine(const GameObject& line) {
  // Runs before the chain is checked, so it happens with or without a finish ball.
  ReachFinish();
  // Without a finish ball there is nothing to throw: the money stage follows at once, as at
  // the dead line, instead of leaving the run standing at the line.
  if (ChainIsEmpty()) {
    CrossDeadLine(line);
    return;
  }
  if (SwerveInput* mover = _SwerveInput.get()) {
    mover->SetEnabled(false);
    world().Destroy(*mover);
  }
  // The parent is what gets centred on the road, and only in x; this object moves along with it.
  if (GameObject* mover = gameObject().parent()) world().tweens().MoveX(*mover, 0.0f, kCentreSeconds);
  StartRoutine(finishStackle());
  if (VirtualCamera* cam = FinishCam.get()) cam->SetPriority(kCameraAside);
  if (GameObject* vipCam = NamedObjects::Find(world(), ObjectNames::CamFinishVipThrowing))
    if (auto* cam = vipCam->GetComponent<VirtualCamera>()) cam->SetPriority(kCameraVipThrowing);
}

void PlayerX::CrossDeadLine(const GameObject& line) {
  if (SwerveInput* mover = _SwerveInput.get()) mover->SetEnabled(false);
  if (VirtualCamera* cam = FinishCam.get()) cam->SetPriority(kCameraAside);
  // The money tower stands where the runner stopped.
  if (GameObject* tower = FinishMoneyStackCubes.get()) {
    const Vec3 at = tower->position();
    // Only z comes from the line; the tower keeps its own x and y.
    tower->SetPosition(Vec3{at.x, at.y, line.position().z});
  }
  if (FinishTap* tap = world().FindFirst<FinishTap>()) StartRoutine(tap->Finisito());
}

void PlayerX::TakeFinishBall(GameObject& ball) {
  // The ball keeps its chain entry: the throw reads it there again.
  if (auto* link = ball.GetComponent<PlatformManager>()) link->SetEnabled(false);
  if (auto* constraint = ball.GetComponent<ParentConstraint>()) {
    // An active constraint would keep placing the ball ahead of the entry it follows and work
    // against the jump below.
    constraint->SetEnabled(false);
    constraint->constraintActive = false;
  }
  if (auto* collider = ball.GetComponent<Collider>()) collider->SetEnabled(false);
  if (auto* body = ball.GetComponent<Rigidbody>()) body->constraints = RigidbodyConstraints::FreezeAll;
  GameObject* stages = ball.FindChild("Stages");
  if (Spin* spin = stages ? stages->GetComponent<Spin>() : nullptr) spin->SetEnabled(false);

  if (GameObject* hand = NamedObjects::Find(world(), ObjectNames::BallRefVip)) {
    // Parenting comes before the jump because the target is local: zero is the hand's own origin.
    ball.SetParent(hand, true);
    world().tweens().LocalJump(ball, Vec3{0.0f}, kBallJumpPower, 1, kBallJumpSeconds).SetEase(Ease::Linear);
  }
  world().tweens().Scale(ball, Vec3{1.0f}, kBallScaleSeconds).SetEase(Ease::Linear);
}

Routine PlayerX::finishStackle() {
  const MainPlatformManager* chain = mainPlatformManager.get();
  // Entry 1 is the item nearest the runner.
  ourBall = chain && chain->platformList.size() > 1 ? chain->platformList[1] : ObjectRef{};
  if (GameObject* ball = ourBall.get()) TakeFinishBall(*ball);

  // The label is paid into the wallet, the coins flying from the VIP man.
  const GameObject* vipMan = NamedObjects::Find(world(), ObjectNames::VipMan);
  const Vec3 coinsFrom = vipMan ? vipMan->position() : gameObject().position();
  // Has to come before EmptyEtiket, which zeroes OwnMoney immediately; the other way round the
  // payout would be 0.
  MoneyManager::PayOut(world(), OwnMoney, coinsFrom);
  EmptyEtiket();

  // A key that was never stored reads as 0, so the hint also shows on a fresh store.
  if (world().store().GetInt(Key::Tuto, 0) == 0)
    if (GameObject* overlay = NamedObjects::Find(world(), ObjectNames::TutorialUI))
      if (GameObject* hint = overlay->FindChild(TutorialTypes::TapTap)) hint->SetActive(true);
  if (auto* tap = GetComponent<FinishTap>()) tap->SetEnabled(true);
  co_await Wait(kHandOverSeconds);
}

}  // namespace cr
