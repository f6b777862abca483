/*
 * Turns a stored upgrade level into chained items when the run starts. Start only subscribes to
 * the UI manager's start event; AddItems then does the work, putting each copy through the same
 * steps as a pick-up in StackableTrigger: spin, tag, link, then money.
 */
#include "runner/player/start_items_upgrade.h"

#include <algorithm>
#include <string>

#include "economy/income_upgrade.h"
#include "frame/tags.h"
#include "frame/ui_manager.h"
#include "platform/world.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {
constexpr float kEntrySpacing = 3.0f;  // a chained item stands this far ahead of the one before
constexpr Vec3 kPlusTextOffset{5.0f, 3.0f, 0.0f};
}  // namespace

int StartItemsUpgrade::ExtraItems() const {
  // Level 1 adds nothing; level 3 with itemsPerLevel 2 adds (3 - 1) * 2 = 4. A negative
  // itemsPerLevel counts as 0.
  return (StoredUpgradeLevel(world(), upgrade) - 1) * std::max(0, itemsPerLevel);
}

void StartItemsUpgrade::Start() { UIManager::OnStart(world()).Subscribe(this, &StartItemsUpgrade::AddItems); }

void StartItemsUpgrade::AddItems() {
  World& w = world();
  const Prefab* prefab = item.get();
  GameObject* owner = w.FindWithTag(Tags::Player);
  auto* chain = owner ? owner->GetComponent<MainPlatformManager>() : nullptr;
  if (prefab == nullptr || chain == nullptr) return;
  PlayerX* runner = PlatformManager::Runner(w);
  for (int i = 0, count = ExtraItems(); i < count; ++i) {
    // Each copy joins behind the chain's front entry, where a picked-up item would.
    const int front = static_cast<int>(chain->platformList.size()) - 1;
    // Looked up afresh on each pass, so a copy is placed from the entry that is in front now, not
    // from the one the loop began with.
    PlatformManager* link = chain->LinkAt(front);
    const GameObject* frontObject = chain->platformList[static_cast<std::size_t>(front)].get();
    if (link == nullptr || frontObject == nullptr) return;
    GameObject& copy = w.Instantiate(*prefab, frontObject->position() + Vec3{0.0f, 0.0f, kEntrySpacing},
                                     frontObject->rotation());
    PlatformManager::SetChildSpins(copy, true);
    // StackableTrigger picks up only items tagged Platform, so this tag keeps it from taking the
    // copy a second time.
    copy.SetTag(std::string(Tags::Rock));
    link->ParentCons(copy);
    const Stackable* stackable = copy.GetComponent<Stackable>();
    // Without a runner or a Stackable the copy still joins the chain, but adds no money.
    if (runner && stackable) runner->IncreaseEtiket(stackable->Price, true, copy.position() + kPlusTextOffset);
  }
}

}  // namespace cr
