#include "runner/items/stackable.h"

#include "economy/money_manager.h"
#include "frame/haptic_manager.h"
#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/tags.h"
#include "platform/animation.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "runner/finish/finish_tap.h"
#include "runner/items/color_changer_road.h"
#include "runner/items/g_manager.h"
#include "runner/items/interaction_object_door.h"
#include "runner/items/obstacle_hit.h"
#include "runner/items/sell_machine.h"
#include "runner/items/stage_models.h"
#include "runner/items/went.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"

namespace cr {

namespace {

constexpr Vec3 kPlusTextOffset{5.0f, 5.0f, 0.0f};
constexpr float kFinishSpeed = 30.0f;
constexpr float kFinishBand = 6.0f;
constexpr int kFinishCamLive = 16;
constexpr int kFinishCamIdle = 1;
constexpr Vec3 kConfettiRise{0.0f, 5.0f, 0.0f};
// A multiplier pin throws its item off the road to a random side, then lets it drift away.
constexpr float kReleaseX = 11.0f;
constexpr float kReleaseAhead = 2.0f;
constexpr float kReleaseJumpPower = 10.0f;
constexpr float kReleaseJumpTime = 0.3f;
constexpr float kDriftDistance = 1000.0f;
constexpr float kDriftTime = 30.0f;
constexpr float kPaintDelay = 0.5f;
constexpr float kPaintSettle = 0.5f;
constexpr float kPaintDip = 3.0f;
constexpr float kPlayerPaintDip = 1.0f;
constexpr float kDipTime = 0.1f;
constexpr Vec3 kPunchedTilt{-120.0f, 0.0f, 0.0f};
constexpr float kPunchTime = 0.1f;
// The pressed item is flatter and wider: its own sphere and its ball collider grow to fit.
constexpr float kPressedRadius = 1.55f;
constexpr Vec3 kPressedBallCentre{0.0f, 0.0f, 0.3f};
constexpr float kPressedBallRadius = 1.6f;

}  // namespace

void Stackable::Start() {
  World& w = world();
  startingPrice_ = Price;
  if (const Prefab* body = BallCollider.get()) {
    ballColliderCopy_ = &w.Instantiate(*body, gameObject().position(), kIdentityRotation);
    BallSphereColl = ballColliderCopy_->GetComponent<SphereCollider>();
  }
  SphereColl = GetComponent<SphereCollider>();
  _Stages = gameObject().FindChild("Stages");
  FindSceneParts();
}

// One walk of the scene finds each part where a lookup of its own would, the first in scene order
// among active objects: a level starts a hundred items at once, each looking them all up.
void Stackable::FindSceneParts() {
  World& w = world();
  GameObject* cam = nullptr;
  GameObject* tower = nullptr;
  GManager* stages = nullptr;
  PlayerX* player = nullptr;
  SwerveInput* swerve = nullptr;
  MainPlatformManager* platform = nullptr;
  w.Visit([&](GameObject& o) {
    if (!cam && o.name() == ObjectNames::CamFinish) cam = &o;
    if (!tower && o.name() == ObjectNames::FinishMoneyStackCubes) tower = &o;
    if (!stages) stages = o.GetComponent<GManager>();
    if (!player) player = o.GetComponent<PlayerX>();
    if (!swerve) swerve = o.GetComponent<SwerveInput>();
    if (!platform) platform = o.GetComponent<MainPlatformManager>();
    return !(cam && tower && stages && player && swerve && platform);
  });
  if (cam)
    FinishCam = cam->GetComponent<VirtualCamera>();
  else
    NamedObjects::ReportMissing(w, ObjectNames::CamFinish);
  // Items of a bowling level are Stackables too, and their level has no tower: a missing tower is
  // reported only when the money stage needs it.
  FinishMoneyStackCubes = tower;
  _GManager = stages;
  _PlayerX = player;
  _SwerveInput = swerve;
  mainPlatformManager = platform;
}

void Stackable::OnDestroy() {
  if (GameObject* body = ballColliderCopy_.get()) world().Destroy(*body);
}

void Stackable::FixedUpdate() {
  if (GameObject* body = ballColliderCopy_.get()) body->SetPosition(gameObject().position());
}

void Stackable::OnTriggerEnter(Collider& other) {
  if (!overlaps_.Enter(other.id())) return;
  GameObject& entered = other.gameObject();
  if (Dispatch(entered)) CrossFinishLine(entered);
}

void Stackable::OnTriggerExit(Collider& other) { overlaps_.Exit(other.id()); }

const std::array<Stackable::TagCase, 9> Stackable::kTagCases{{
    {Tags::Obstacle, &Stackable::HitObstacle},
    {Tags::Machine_Press, &Stackable::EnterPress},
    {Tags::Machine_Punch, &Stackable::EnterPunch},
    {Tags::ColorChangerByRoad, &Stackable::EnterColourRoad},
    {Tags::Machine_Paint, &Stackable::EnterPaintMachine},
    {Tags::Machine_Sell, &Stackable::EnterSellMachine},
    {Tags::Went, &Stackable::EnterWent},
    {Tags::X_Finish, &Stackable::EnterMultiplierPin},
    {Tags::Finish, &Stackable::ReachFinish},
}};

bool Stackable::Dispatch(GameObject& entered) {
  for (const TagCase& row : kTagCases)
    if (entered.CompareTag(row.tag)) return (this->*row.handle)(entered);
  return true;
}

// --- Obstacles ------------------------------------------------------------------------------

bool Stackable::HitObstacle(GameObject& obstacle) {
  // An item still lying on the road ignores obstacles.
  if (gameObject().CompareTag(Tags::Platform)) return false;
  HapticManager::Haptic(world(), HapticType::MediumImpact);
  world().sounds().Play(SoundEffect::ObstacleHit);
  if (_PlayerX) ObstacleHit::PushRunner(*_PlayerX, obstacle, world().fixedDeltaTime());
  if (mainPlatformManager) ObstacleHit::CutChain(*mainPlatformManager, gameObject());
  if (obstacle.name() == ObjectNames::Obs && _GManager) {
    if (const GameObject* anchor = obstacle.FindChild("vfx")) _GManager->CreateSmokeVFX(anchor->position());
  }
  return true;
}

// --- Machines -------------------------------------------------------------------------------

bool Stackable::EnterPress(GameObject& press) {
  if (isItPressed) return true;
  isItPressed = true;
  SetStage(1);
  if (auto* animator = press.GetComponent<Animator>()) animator->Play("Pressing01");
  GainGatePrice(press.parent());
  if (_GManager) {
    if (const GameObject* anchor = press.FindChild("vfx")) _GManager->CreateSmokeVFX(anchor->position());
  }
  return true;
}

bool Stackable::EnterPunch(GameObject& punch) {
  if (isItPunched) return true;
  isItPunched = true;
  SetStage(2);
  if (auto* animator = punch.GetComponent<Animator>()) animator->Play("PunchingMachine03");
  GainGatePrice(punch.parent());
  if (_GManager) {
    if (const GameObject* anchor = punch.FindChild("vfx")) _GManager->CreateSmokeVFX(anchor->position());
    if (const GameObject* anchor = punch.FindChild("vfx2")) _GManager->CreatePunchinStoneVFX(anchor->position());
  }
  return true;
}

bool Stackable::EnterColourRoad(GameObject& bath) {
  const GameObject* road = bath.parent();
  const GameObject* gate = road ? road->parent() : nullptr;
  if (gate == nullptr || gate->name() == colorChangerName) return false;
  const int colour = ColorChangerRoad::BathColour(bath);
  if (colour < 0) return false;
  colorChangerName = gate->name();
  StartRoutine(SetColor(colour, kPaintDelay));
  GainGatePrice(gate);
  return true;
}

// A paint machine changes nothing by itself: items are coloured by the colour roads.
bool Stackable::EnterPaintMachine(GameObject& /*paint*/) { return true; }

bool Stackable::EnterSellMachine(GameObject& sellMachine) {
  // Never the runner's own item; and only a chained one: a loose item's price was never on the
  // runner's label.
  if (isPlayer || ChainLength() < 3 || !IsChained()) return false;
  SellMachineTriggered(sellMachine);
  GetMoney(Price);
  IncreasePriceOfThis(-Price, true);
  return true;
}

bool Stackable::EnterWent(GameObject& wentMachine) {
  if ((isItPunched && isItPressed && isItColorfull) || !CountsOnLabel()) return false;
  const int lost = PriceOnLabel();
  WentTriggered(wentMachine);
  // The price is lost; the label gives back only the part of it that it counted.
  Price = lost;
  IncreasePriceOfThis(-lost, true);
  HapticManager::Haptic(world(), HapticType::LightImpact);
  return true;
}

void Stackable::SellMachineTriggered(GameObject& sellMachine) {
  LeaveChainAlone();
  SetGravity(false);
  if (auto* machine = sellMachine.GetComponent<SellMachine>()) machine->SellThis(gameObject());
}

void Stackable::WentTriggered(GameObject& wentMachine) {
  LeaveChainAlone();
  SetGravity(false);
  if (auto* machine = wentMachine.GetComponent<Went>()) machine->ThrowToWent(gameObject());
}

void Stackable::GainGatePrice(const GameObject* gate) {
  const auto* door = gate ? gate->GetComponent<InteractionObjectDoor>() : nullptr;
  const int gain = door ? door->PriceIfItIsAvailable : 0;
  if (gain > 0) world().sounds().Play(SoundEffect::PriceRise);
  // The runner's label counts its own item and the chained ones: a loose item that lies or
  // lands in a machine gains the price, and brings it to the label when it is picked up.
  if (CountsOnLabel())
    IncreasePriceOfThis(gain, true);
  else
    Price = AddSaturated(Price, gain);
}

// --- Stages and paint -----------------------------------------------------------------------

void Stackable::SetStage(int stg) {
  stageOfObject = stg;
  GameObject* stages = _Stages.get();
  if (stages == nullptr) return;
  if (stg == 2) {
    world()
        .tweens()
        .LocalRotate(*stages, kPunchedTilt, kPunchTime)
        .SetOwner(*this)
        .OnComplete([this] {
          // A punch before any press leaves the raw model, only tilted.
          if (isItPressed && _Stages) StageModels::ShowOnly(*_Stages, stageOfObject);
        });
  } else if (stg == 1) {
    StageModels::SplitChips(*stages);
    StageModels::ShowOnly(*stages, 1);
    if (SphereColl) {
      SphereColl->center = Vec3{0.0f};
      SphereColl->radius = kPressedRadius;
    }
    if (BallSphereColl) {
      BallSphereColl->center = kPressedBallCentre;
      BallSphereColl->radius = kPressedBallRadius;
    }
    // The punched model wins whichever machine came first.
    if (isItPunched) StageModels::ShowOnly(*stages, 2);
  }
}

Routine Stackable::SetColor(int _indx, float delay) {
  const float dip = isPlayer ? kPlayerPaintDip : kPaintDip;
  world().tweens().MoveY(gameObject(), gameObject().position().y - dip, kDipTime).SetEase(Ease::Linear).SetOwner(*this);
  co_await Wait(delay);
  if (GameObject* stages = _Stages.get(); stages && _GManager) StageModels::Paint(*stages, *_GManager, _indx, stageOfObject == 0);
  isItColorfull = true;
  // Back out of the paint. A chained item's constraint usually holds its height anyway; the
  // runner's own item has none, and would sink deeper at every colour road.
  world().tweens().MoveY(gameObject(), gameObject().position().y + dip, kDipTime).SetEase(Ease::Linear).SetOwner(*this);
  co_await Wait(kPaintSettle);
}

// --- Finish ---------------------------------------------------------------------------------

bool Stackable::ReachFinish(GameObject& /*line*/) {
  if (_PlayerX) _PlayerX->ReachFinish();
  SpeedUpForFinish();
  return true;
}

void Stackable::SpeedUpForFinish() {
  if (_SwerveInput) {
    _SwerveInput->SetForwardSpeed(kFinishSpeed);
    _SwerveInput->SetBand(kFinishBand);
  }
  if (FinishCam) FinishCam->SetPriority(kFinishCamLive);
}

bool Stackable::EnterMultiplierPin(GameObject& pin) {
  // Each pin takes one item, and an item reacts to one pin.
  if (gameObject().CompareTag(Tags::Untagged)) return true;
  if (isPlayer) {
    LeadItemAtPin(pin);
    return true;
  }
  if (!IsChained()) return true;
  SpeedUpForFinish();
  pin.SetTag(std::string(Tags::Untagged));
  DisConnectBall();
  ReleaseLeftRight();
  if (ChainLength() <= 1) StartMoneyStage(pin);
  gameObject().SetTag(std::string(Tags::Untagged));
  return true;
}

void Stackable::LeadItemAtPin(GameObject& pin) {
  // The runner's own item is no chain entry and no pin takes it; but when every chained item
  // is gone before the row, the runner would run on past the pins and never finish.
  if (ChainLength() > 1) return;
  SpeedUpForFinish();
  gameObject().SetTag(std::string(Tags::Untagged));
  StartMoneyStage(pin);
}

void Stackable::StartMoneyStage(const GameObject& pin) {
  if (_SwerveInput) _SwerveInput->SetEnabled(false);
  if (FinishCam) FinishCam->SetPriority(kFinishCamIdle);
  if (GameObject* tower = FinishMoneyStackCubes.get()) {
    const Vec3 at = tower->position();
    tower->SetPosition({at.x, at.y, pin.position().z});
  } else {
    NamedObjects::ReportMissing(world(), ObjectNames::FinishMoneyStackCubes);
  }
  if (FinishTap* tap = world().FindFirst<FinishTap>()) StartRoutine(tap->Finisito());
}

void Stackable::DisConnectBall() {
  HapticManager::Haptic(world(), HapticType::RigidImpact);
  if (_GManager) _GManager->CreateConfettiVFX(gameObject().position() + kConfettiRise);
  if (GetComponent<ParentConstraint>() == nullptr) return;
  LeaveChainAlone();
  SetGravity(false);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  SetStagesSpin(false);
  if (_PlayerX) _PlayerX->IncreaseEtiket(-Price, false, Vec3{0.0f});
}

void Stackable::ReleaseLeftRight() {
  const float targetX = world().random().Range(0, 2) == 0 ? kReleaseX : -kReleaseX;
  const Vec3 at = gameObject().position();
  world()
      .tweens()
      .Jump(gameObject(), {targetX, at.y, at.z + kReleaseAhead}, kReleaseJumpPower, 1, kReleaseJumpTime)
      .SetEase(Ease::Linear)
      .SetOwner(*this)
      .OnComplete([this] {
        world().tweens().MoveZ(gameObject(), gameObject().position().z + kDriftDistance, kDriftTime).SetOwner(*this);
        SetStagesSpin(true);
      });
}

void Stackable::CrossFinishLine(const GameObject& line) {
  if (!line.CompareTag(Tags::Finish) || line.name() != ObjectNames::PlayerFinishLine) return;
  // The last two entries (the owner and the finish ball) stay for the runner's own crossing.
  if (ChainLength() <= 2 || !IsChained()) return;
  LeaveChainAlone();
  SetGravity(false);
  SetStagesSpin(false);
  if (_GManager) _GManager->FinishStack(gameObject());
  GetMoney(Price);
  IncreasePriceOfThis(-Price, true);
}

// --- Price and money ------------------------------------------------------------------------

void Stackable::IncreasePriceOfThis(int amount, bool createPlusText) {
  Price = AddSaturated(Price, amount);
  if (_PlayerX) _PlayerX->IncreaseEtiket(amount, createPlusText && amount > 0, gameObject().position() + kPlusTextOffset);
}

void Stackable::GetMoney(int amount) { MoneyManager::PayOut(world(), amount, gameObject().position()); }

// --- Chain helpers --------------------------------------------------------------------------

void Stackable::LeaveChainAlone() {
  if (auto* link = GetComponent<PlatformManager>()) link->ThrowThisForBand();
}

bool Stackable::CountsOnLabel() const { return isPlayer || IsChained(); }

int Stackable::PriceOnLabel() const { return isPlayer ? Price - startingPrice_ : Price; }

bool Stackable::IsChained() const { return mainPlatformManager && mainPlatformManager->IndexOf(gameObject()) >= 1; }

int Stackable::ChainLength() const {
  return mainPlatformManager ? static_cast<int>(mainPlatformManager->platformList.size()) : 0;
}

void Stackable::SetStagesSpin(bool enabled) const {
  if (const GameObject* stages = _Stages.get()) {
    if (auto* spin = stages->GetComponent<Spin>()) spin->SetEnabled(enabled);
  }
}

void Stackable::SetGravity(bool enabled) const {
  if (auto* body = GetComponent<Rigidbody>()) body->useGravity = enabled;
}

}  // namespace cr
