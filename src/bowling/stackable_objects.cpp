#include "bowling/stackable_objects.h"

#include <string_view>

#include "bowling/ball_collector_manager.h"
#include "bowling/game_manager.h"
#include "frame/chain_link.h"
#include "frame/tags.h"
#include "frame/transform_door_manager.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/sound.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr std::string_view kRock = "Rock01";
constexpr std::string_view kRockBurst = "RockParticle";
constexpr std::string_view kBall = "Ball";
constexpr std::string_view kBowlingBall = "BowlingBall";
constexpr std::string_view kSmoke = "SmokeVFX";

void PlaySmoke(const GameObject& machine, std::string_view part) {
  const GameObject* holder = machine.FindChild(part);
  const GameObject* smoke = holder ? holder->FindChild(kSmoke) : nullptr;
  if (auto* effect = smoke ? smoke->GetComponent<ParticleEffect>() : nullptr) effect->Play();
}

}  // namespace

void StackableObjects::OnValidate() {
  ShowModel(kRock, ballType == BallType::TypeOne);
  ShowModel(kBall, ballType == BallType::TypeTwo);
  ShowModel(kBowlingBall, ballType == BallType::TypeThree);
}

void StackableObjects::Start() {
  ballCollectorManager = world().FindFirst<BallCollectorManager>();
  gameManager = world().FindFirst<GameManager>();
}

void StackableObjects::OnTriggerEnter(Collider& other) {
  const GameObject& entered = other.gameObject();
  if (const auto* machine = entered.GetComponent<TransformDoorManager>()) EnterMachine(*machine);
  if (entered.CompareTag(Tags::Finish)) ReachFinish();
  if (entered.CompareTag(Tags::Obstacle))
    if (auto* link = GetComponent<ChainLink>()) link->ThrowPlatforms();
}

void StackableObjects::EnterMachine(const TransformDoorManager& machine) {
  using Machine = TransformDoorManager::TransformType;
  // A machine has one type, so it takes the item one step at most.
  if (machine.type == Machine::Pressing && ballType == BallType::TypeOne) {
    BecomeBall(machine.gameObject());
  } else if (machine.type == Machine::BallPiercing && ballType == BallType::TypeTwo) {
    BecomeBowlingBall(machine.gameObject());
  } else {
    return;
  }
  world().sounds().Play(SoundEffect::PriceRise);  // the item's worth went up a step
}

void StackableObjects::BecomeBall(const GameObject& machine) {
  PlaySmoke(machine, "Pressing");
  ballType = BallType::TypeTwo;
  GameObject* rock = gameObject().FindChild(kRock);
  if (GameObject* burst = rock ? rock->FindChild(kRockBurst) : nullptr) {
    burst->SetParent(nullptr, true);  // the pieces fly from the press, not with the item
    burst->SetActive(true);
  }
  ShowModel(kRock, false);
  ShowModel(kBall, true);
}

void StackableObjects::BecomeBowlingBall(const GameObject& machine) {
  PlaySmoke(machine, "BallPiercing");
  ballType = BallType::TypeThree;
  ShowModel(kRock, false);
  ShowModel(kBall, false);
  ShowModel(kBowlingBall, true);
}

void StackableObjects::ReachFinish() {
  // The item leaves the chain for good at its first crossing; one whose way to its slot leads
  // back through the finish must not take a second slot.
  if (finished_) return;
  finished_ = true;
  if (auto* link = GetComponent<ChainLink>()) {
    link->DeactiveParentConstraintForFinish();
    link->SetEnabled(false);
  }
  for (GameObject* child : gameObject().children())
    if (auto* spin = child->GetComponent<Spin>()) spin->SetEnabled(false);
  if (ballType == BallType::TypeThree) {
    RollToSlot();
    return;
  }
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  world().tweens().MoveX(gameObject(), kSlideAwayX, kSlideSeconds).SetOwner(*this);
}

void StackableObjects::RollToSlot() {
  const BallCollectorManager* collector = ballCollectorManager.get();
  GameManager* manager = gameManager.get();
  if (collector == nullptr || manager == nullptr) return;
  const auto slot = static_cast<std::size_t>(manager->finishBallCounter);
  // With every slot handed out the ball stays where it stopped; `chainrun check` warns of a level
  // that has fewer slots than items that can become bowling balls.
  if (slot >= collector->balls.size()) return;
  if (const GameObject* place = collector->balls[slot].get())
    world().tweens().Move(gameObject(), place->position(), kToSlotSeconds).SetOwner(*this);
  ++manager->finishBallCounter;
}

void StackableObjects::ShowModel(std::string_view name, bool active) const {
  if (GameObject* model = gameObject().FindChild(name)) model->SetActive(active);
}

}  // namespace cr
