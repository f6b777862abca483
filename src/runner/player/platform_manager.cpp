#include "runner/player/platform_manager.h"

#include "frame/current_game_state.h"
#include "frame/object_names.h"
#include "frame/tags.h"
#include "frame/vibrations.h"
#include "platform/physics.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {

/// Where a chained item sits relative to the entry it follows: 3 units along that entry's
/// forward axis, the running direction.
constexpr Vec3 kFollowOffset{0.0f, 0.0f, 3.0f};
/// The floating price text of a pick-up appears this far from the item, beside the road.
constexpr Vec3 kPlusTextOffset{5.0f, 3.0f, 0.0f};

constexpr float kThrowMinX = -6.0f;
constexpr float kThrowMaxX = 6.0f;
constexpr float kThrowMinAhead = 7.0f;
constexpr float kThrowMaxAhead = 15.0f;
constexpr float kThrowJumpPower = 5.0f;
constexpr float kThrowSeconds = 0.5f;

struct BounceStep {
  float rise;
  float seconds;
  float wait;
};
constexpr BounceStep kBounce[] = {{1.0f, 0.12f, 0.15f}, {0.0f, 0.12f, 0.15f}, {0.75f, 0.9f, 0.12f},
                                  {0.0f, 0.9f, 0.12f},  {0.5f, 0.5f, 0.6f},   {0.0f, 0.5f, 0.0f}};

}  // namespace

void PlatformManager::Awake() {
  GameObject* owner = world().FindWithTag(Tags::Player);
  player = owner;
  mainPlatformManager = owner ? owner->GetComponent<MainPlatformManager>() : nullptr;
  startingY = gameObject().position().y;
}

void PlatformManager::Update() {
  const GameObject* owner = player.get();
  if (owner == nullptr) return;
  // Only x is pulled; height and forward placement come from the parent constraint.
  GameObject& item = gameObject();
  const Vec3 here = item.position();
  const Vec3 target{owner->position().x, here.y, here.z};
  item.SetPosition(SmoothDamp(here, target, velocity, movementTime, world().deltaTime()));
}

bool PlatformManager::IsChained() const {
  const MainPlatformManager* chain = mainPlatformManager.get();
  return chain != nullptr && chain->IndexOf(gameObject()) >= 0;
}

void PlatformManager::SetChildSpins(const GameObject& item, bool enabled) {
  for (GameObject* child : item.children())
    if (Spin* spin = child->GetComponent<Spin>()) spin->SetEnabled(enabled);
}

PlayerX* PlatformManager::Runner(const World& world) { return world.FindFirst<PlayerX>(); }

void PlatformManager::OnTriggerEnter(Collider& other) {
  GameObject& item = other.gameObject();
  if (!item.CompareTag(Tags::Platform) || gameObject().CompareTag(Tags::Platform)) return;
  // A thrown item is not taken back by a chain link while it is still flying.
  const Stackable* stackable = item.GetComponent<Stackable>();
  if (stackable == nullptr || !stackable->isTakeavailbale) return;
  // A link that is no longer chained (fallen away, taken out) would take the item and its price
  // without linking it anywhere.
  if (!IsChained()) return;
  // The level's starting item only begins to spin when the run begins.
  if (item.name() != ObjectNames::First) SetChildSpins(item, true);
  item.SetTag(std::string(Tags::Rock));
  item.SetName(std::string(ObjectNames::Stackable));
  ParentCons(item);
  AnnouncePickUp(item, stackable->Price);
  item.SetPosition(gameObject().position());
}

void PlatformManager::OnCollisionEnter(const Collision& collision) {
  // The item is the body that collided; its solid collider may sit on a child.
  GameObject& item = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
  if (!item.CompareTag(Tags::Platform) || gameObject().CompareTag(Tags::Platform)) return;
  const Stackable* stackable = item.GetComponent<Stackable>();
  if (stackable == nullptr || !IsChained()) return;
  SetChildSpins(item, true);
  item.SetTag(std::string(Tags::Rock));
  ParentCons(item);
  AnnouncePickUp(item, stackable->Price);
}

void PlatformManager::AnnouncePickUp(const GameObject& item, int price) const {
  if (PlayerX* runner = Runner(world())) runner->IncreaseEtiket(price, true, item.position() + kPlusTextOffset);
}

void PlatformManager::FollowEntry(ParentConstraint& constraint, const ConstraintSource& source) const {
  constraint.AddSource(source);
  constraint.SetTranslationOffset(0, kFollowOffset);
  constraint.SetEnabled(true);
  constraint.constraintActive = true;
}

void PlatformManager::ParentCons(GameObject& platform) {
  MainPlatformManager* chain = mainPlatformManager.get();
  const int index = chain ? chain->IndexOf(gameObject()) : -1;
  auto* incoming = platform.GetComponent<PlatformManager>();
  if (index < 0 || incoming == nullptr) return;
  platformManager = incoming;
  incoming->SetEnabled(true);
  cs.sourceTransform = &gameObject();

  const auto& list = chain->platformList;
  const auto at = static_cast<std::size_t>(index);
  GameObject* next = at + 1 < list.size() ? list[at + 1].get() : nullptr;
  const bool atFront = at + 1 == list.size();
  chain->InsertAfter(index, platform);
  if (!atFront) {
    cs2 = ConstraintSource{&platform, 1.0f};
    // The entry that followed this one now follows the new item. A parent constraint takes up
    // a changed source in the next late phase, so there is no need to switch it off and on.
    if (auto* constraint = next ? next->GetComponent<ParentConstraint>() : nullptr) {
      if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
      FollowEntry(*constraint, cs2);
    }
  }
  Vibrations::Selection(world());
  // The starting item joins while the level waits for its first tap; only the player's own
  // pick-ups sound.
  const auto* state = world().FindFirst<CurrentGameState>();
  if (state == nullptr || state->state != GameState::Stop) world().sounds().Play(SoundEffect::PickUp);
  cs.weight = 1.0f;
  if (auto* constraint = platform.GetComponent<ParentConstraint>()) FollowEntry(*constraint, cs);
}

void PlatformManager::ReleaseConstraint() const {
  if (auto* constraint = GetComponent<ParentConstraint>()) {
    constraint->SetEnabled(false);
    constraint->constraintActive = false;
  }
}

void PlatformManager::DeletePlatform() {
  MainPlatformManager* chain = mainPlatformManager.get();
  const int index = chain ? chain->IndexOf(gameObject()) : -1;
  if (index < 1) return;
  const auto& list = chain->platformList;
  const auto at = static_cast<std::size_t>(index);
  if (at + 1 == list.size()) {
    chain->RemoveAt(index);
    ReleaseConstraint();
    return;
  }
  GameObject* next = list[at + 1].get();
  GameObject* previous = list[at - 1].get();
  if (auto* constraint = next ? next->GetComponent<ParentConstraint>() : nullptr) {
    constraint->SetEnabled(false);
    if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
    const ConstraintSource source{previous, 1.0f};
    if (auto* nextLink = next->GetComponent<PlatformManager>()) nextLink->cs = source;
    FollowEntry(*constraint, source);
  }
  chain->RemoveAt(index);
  ReleaseConstraint();
}

void PlatformManager::ThrowThis() {
  GameObject& item = gameObject();
  item.SetTag(std::string(Tags::Platform));
  Stackable* stackable = GetComponent<Stackable>();
  if (stackable != nullptr) stackable->isTakeavailbale = false;
  SetEnabled(false);
  SetChildSpins(item, false);
  DeactivateParentConstraint();

  // rx is a world x, not an offset: the item lands anywhere across the road.
  const float rx = world().random().Range(kThrowMinX, kThrowMaxX);
  const float dz = world().random().Range(kThrowMinAhead, kThrowMaxAhead);
  Vibrations::Rigid(world());
  // The price leaves the label; the item keeps it and brings it back when picked up again.
  if (PlayerX* runner = Runner(world()); runner && stackable)
    runner->IncreaseEtiket(-stackable->Price, false, Vec3{0.0f});

  const Vec3 from = item.position();
  world()
      .tweens()
      .Jump(item, Vec3{rx, from.y, from.z + dz}, kThrowJumpPower, 1, kThrowSeconds)
      .OnComplete([landed = Ref<Stackable>(stackable)] {
        if (Stackable* s = landed.get()) s->isTakeavailbale = true;
      });
}

void PlatformManager::ThrowPlatforms() {
  MainPlatformManager* chain = mainPlatformManager.get();
  const int index = chain ? chain->IndexOf(gameObject()) : -1;
  if (index < 1) return;
  for (int k = index; k < static_cast<int>(chain->platformList.size()); ++k)
    if (PlatformManager* link = chain->LinkAt(k)) link->ThrowThis();
  chain->TruncateFrom(index);
}

void PlatformManager::ThrowPlatformsForMoneyDoor() {
  MainPlatformManager* chain = mainPlatformManager.get();
  const int index = chain ? chain->IndexOf(gameObject()) : -1;
  if (index < 1) return;
  for (int k = index + 1; k < static_cast<int>(chain->platformList.size()); ++k)
    if (PlatformManager* link = chain->LinkAt(k)) link->ThrowThis();
  chain->TruncateFrom(index);
  world().Destroy(gameObject());
}

void PlatformManager::ThrowThisForBand() {
  DeletePlatform();
  SetEnabled(false);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
}

void PlatformManager::DeleteThis() {
  if (MainPlatformManager* chain = mainPlatformManager.get()) chain->RemoveAt(chain->IndexOf(gameObject()));
  Vibrations::Warning(world());
  world().Destroy(gameObject());
}

bool PlatformManager::IsRunnersOwnItem() const {
  const Stackable* stackable = GetComponent<Stackable>();
  return stackable != nullptr && stackable->isPlayer;
}

void PlatformManager::DeactivateParentConstraint() {
  if (IsRunnersOwnItem()) return;
  if (auto* constraint = GetComponent<ParentConstraint>()) {
    constraint->constraintActive = false;
    if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
    constraint->SetEnabled(false);
  }
}

void PlatformManager::DeactiveParentConstraintForFinish() {
  if (IsRunnersOwnItem()) return;
  ReleaseConstraint();
  if (MainPlatformManager* chain = mainPlatformManager.get()) chain->RemoveAt(chain->IndexOf(gameObject()));
}

Routine PlatformManager::VoldraScale() {
  constexpr float kGrow = 1.5f;
  constexpr float kOwnerGrow = 1.2f;
  constexpr float kSeconds = 0.1f;
  constexpr float kStagger = 0.03f;
  // The list is read afresh each time: items may leave the chain while the wave runs.
  for (int i = 0;; ++i) {
    const MainPlatformManager* chain = mainPlatformManager.get();
    if (chain == nullptr || i > static_cast<int>(chain->platformList.size()) - 1) co_return;
    const ObjectRef entry = chain->platformList[chain->platformList.size() - 1 - static_cast<std::size_t>(i)];
    if (GameObject* object = entry.get())
      world().tweens().Scale(*object, &chain->gameObject() == object ? kOwnerGrow : kGrow, kSeconds);
    co_await Wait(kStagger);
    if (GameObject* object = entry.get()) world().tweens().Scale(*object, 1.0f, kSeconds);
  }
}

Routine PlatformManager::VOLDRAThrow() {
  for (const BounceStep& step : kBounce) {
    world().tweens().MoveY(gameObject(), startingY + step.rise, step.seconds);
    if (step.wait > 0.0f) co_await Wait(step.wait);
  }
}

}  // namespace cr
