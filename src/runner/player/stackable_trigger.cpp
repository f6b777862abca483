#include "runner/player/stackable_trigger.h"

#include <string>

#include "frame/tags.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "runner/items/stackable.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {
constexpr std::string_view kPlayerTrigger = "PlayerTrigger";
constexpr Vec3 kPlusTextOffset{5.0f, 3.0f, 0.0f};
}  // namespace

void StackableTrigger::Start() {
  _PlayerX = world().FindFirst<PlayerX>();
  const GameObject* owner = gameObject().parent();
  _Stackable = owner ? owner->GetComponent<Stackable>() : nullptr;
}

PlatformManager* StackableTrigger::TakingLink(const GameObject& owner) const {
  const Stackable* stackable = _Stackable.get();
  if (stackable == nullptr || !stackable->isPlayer) return owner.GetComponent<PlatformManager>();
  const GameObject* runner = owner.parent();
  const GameObject* link = runner ? runner->FindChild(kPlayerTrigger) : nullptr;
  return link ? link->GetComponent<PlatformManager>() : nullptr;
}

void StackableTrigger::OnTriggerEnter(Collider& other) {
  GameObject& item = other.gameObject();
  const GameObject* owner = gameObject().parent();
  if (owner == nullptr || !item.CompareTag(Tags::Platform)) return;
  // A loose item never picks up another, nor does an item thrown off at a multiplier pin.
  if (owner->CompareTag(Tags::Platform) || owner->CompareTag(Tags::Untagged)) return;
  const Stackable* taken = item.GetComponent<Stackable>();
  PlatformManager* link = TakingLink(*owner);
  // A link outside the chain would take the item and its price without linking it anywhere.
  if (taken == nullptr || link == nullptr || !link->IsChained()) return;

  PlatformManager::SetChildSpins(item, true);
  item.SetTag(std::string(Tags::Rock));
  link->ParentCons(item);
  if (PlayerX* runner = _PlayerX.get()) runner->IncreaseEtiket(taken->Price, true, item.position() + kPlusTextOffset);
}

}  // namespace cr
