/*
 * Edits the ordered chain list and, every frame, unlinks items whose height has moved too far from
 * the owner's. Awake has to run first, because it puts the owner at entry 0, which the removal
 * methods refuse to touch. Positions out of range are ignored, so callers can pass an IndexOf
 * result of -1 straight in.
 */
#include "runner/player/main_platform_manager.h"

#include <cmath>

#include "runner/player/platform_manager.h"

namespace cr {

namespace {
constexpr float kLagPerEntry = 0.05f;  // seconds of sideways smoothing per chain position
}

int MainPlatformManager::IndexOf(const GameObject& item) const {
  for (std::size_t i = 0; i < platformList.size(); ++i)
    if (platformList[i].get() == &item) return static_cast<int>(i);
  return -1;
}

PlatformManager* MainPlatformManager::LinkAt(int index) const {
  if (index < 0 || index >= static_cast<int>(platformList.size())) return nullptr;
  GameObject* entry = platformList[static_cast<std::size_t>(index)].get();
  return entry ? entry->GetComponent<PlatformManager>() : nullptr;
}

void MainPlatformManager::Renumber() const {
  // Starts at 1 because entry 0 is the owner; entry 3, for example, gets 0.15 s.
  for (int k = 1; k < static_cast<int>(platformList.size()); ++k)
    if (PlatformManager* link = LinkAt(k)) link->movementTime = static_cast<float>(k) * kLagPerEntry;
}

void MainPlatformManager::InsertAfter(int index, GameObject& item) {
  if (index < 0 || index >= static_cast<int>(platformList.size())) return;
  platformList.insert(platformList.begin() + index + 1, ObjectRef(&item));
  Renumber();
}

void MainPlatformManager::RemoveAt(int index) {
  if (index < 1 || index >= static_cast<int>(platformList.size())) return;
  const bool last = index + 1 == static_cast<int>(platformList.size());
  platformList.erase(platformList.begin() + index);
  if (!last) Renumber();  // the entries behind it moved up a place
}

void MainPlatformManager::TruncateFrom(int index) {
  if (index < 1 || index >= static_cast<int>(platformList.size())) return;
  // No renumbering is needed: the entries that stay keep their places.
  platformList.erase(platformList.begin() + index, platformList.end());
}

void MainPlatformManager::Awake() {
  // Room for a long chain up front, so that picking up items allocates nothing in play.
  platformList.reserve(kChainRoom);
  platformList.emplace_back(&gameObject());
  fallen_.reserve(kChainRoom);
}

void MainPlatformManager::Update() { FallHelperX(); }

void MainPlatformManager::FallHelperX() {
  // Collect first: every removal re-links and renumbers the list being walked.
  fallen_.clear();
  const float ownerY = gameObject().position().y;
  for (int k = 1; k < static_cast<int>(platformList.size()); ++k) {
    const GameObject* entry = platformList[static_cast<std::size_t>(k)].get();
    // The distance is absolute, so an item 10 units above the owner is dropped just like one 10
    // below.
    if (entry == nullptr || std::abs(entry->position().y - ownerY) < kFallDistance) continue;
    if (PlatformManager* link = entry->GetComponent<PlatformManager>()) fallen_.push_back(link);
  }
  // DeletePlatform looks up its own index again, so the links collected here stay usable while
  // earlier removals shift the list.
  for (PlatformManager* link : fallen_) link->DeletePlatform();
}

}  // namespace cr
