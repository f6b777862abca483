#include "bot_sight.h"

#include <array>

namespace cr::app {

namespace {

constexpr std::array<std::string_view, 3> kNames{"Player", "FullscreenSuccess", "ArrowParent"};
static_assert(kNames.size() == static_cast<std::size_t>(BotSight::Name::Count));

// Room made at a scene's first look for what the scene may add later (copies of templates), so
// later looks reuse the lists rather than grow them.
constexpr std::size_t kGrowth = 2;
constexpr std::size_t kSpare = 16;

template <class T>
void MakeRoom(std::vector<T>& list) {
  list.reserve(list.size() * kGrowth + kSpare);
}

}  // namespace

void BotSight::Refresh() {
  if (looked_ && stamp_ == world_.hierarchyStamp()) return;
  Look();
  if (scene_ == world_.sceneIndex()) return;
  scene_ = world_.sceneIndex();
  for (auto& list : named_) MakeRoom(list);
  MakeRoom(tagged_);
  std::apply([](auto&... lists) { (MakeRoom(lists), ...); }, kinds_);
}

GameObject* BotSight::Find(Name name) const {
  for (GameObject* o : named_[static_cast<int>(name)])
    if (Visible(*o)) return o;
  return nullptr;
}

void BotSight::Look() {
  for (auto& list : named_) list.clear();
  tagged_.clear();
  std::apply([](auto&... lists) { (lists.clear(), ...); }, kinds_);
  world_.Visit(
      [this](GameObject& o) {
        Note(o);
        return true;
      },
      true);
  stamp_ = world_.hierarchyStamp();
  looked_ = true;
}

void BotSight::Note(GameObject& o) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (o.name() == kNames[i]) named_[i].push_back(&o);
  const bool obstacle = o.CompareTag("Obstacle");
  const bool went = o.CompareTag("Went");
  const bool platform = o.CompareTag("Platform");
  if (obstacle || went || platform)
    tagged_.push_back({&o, obstacle, went, platform, o.GetComponent<Stackable>(), o.GetComponent<BoxCollider>(),
                       o.GetComponent<SphereCollider>()});
  std::apply([&o](auto&... lists) { (o.GetComponents(lists), ...); }, kinds_);
}

}  // namespace cr::app
