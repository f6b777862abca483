#include "bot_sight.h"

#include <array>
#include <utility>

namespace cr::app {

namespace {

constexpr std::array<std::string_view, 3> kNames{"Player", "FullscreenSuccess", "ArrowParent"};
static_assert(kNames.size() == static_cast<std::size_t>(BotSight::Name::Count));

// Room made at a scene's first look for what the scene may add later (copies of templates), so
// later looks reuse the lists rather than grow them.
constexpr std::size_t kGrowth = 2;
constexpr std::size_t kSpare = 16;
constexpr std::size_t kComponentTypes = 256;

template <class T>
void MakeRoom(std::vector<T>& list) {
  list.reserve(list.size() * kGrowth + kSpare);
}

template <class List>
using Item = std::remove_pointer_t<typename List::value_type>;

}  // namespace

void BotSight::Refresh() {
  if (looked_ && stamp_ == world_.hierarchyStamp()) return;
  if (!looked_) kindsOfType_.reserve(kComponentTypes);
  Look();
  if (scene_ == world_.sceneIndex()) return;
  scene_ = world_.sceneIndex();
  for (auto& list : named_) MakeRoom(list);
  MakeRoom(tagged_);
  std::apply([](auto&... lists) { (MakeRoom(lists), ...); }, lists_);
}

GameObject* BotSight::Find(Name name) const {
  for (GameObject* o : named_[static_cast<int>(name)])
    if (Visible(*o)) return o;
  return nullptr;
}

void BotSight::Look() {
  for (auto& list : named_) list.clear();
  tagged_.clear();
  std::apply([](auto&... lists) { (lists.clear(), ...); }, lists_);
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
  // GetComponents skips components being destroyed, and so does this.
  for (const auto& c : o.components())
    if (!c->destroyQueued()) NoteKinds(*c);
}

void BotSight::NoteKinds(Component& c) {
  const unsigned kinds = KindsOf(c);
  if (kinds == 0) return;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((kinds & (1u << I) ? std::get<I>(lists_).push_back(dynamic_cast<Item<std::tuple_element_t<I, Lists>>*>(&c))
                        : void()),
     ...);
  }(std::make_index_sequence<kKinds>{});
}

unsigned BotSight::KindsOf(const Component& c) {
  const std::type_info* type = &typeid(c);
  if (auto it = kindsOfType_.find(type); it != kindsOfType_.end()) return it->second;
  unsigned kinds = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((kinds |= dynamic_cast<const Item<std::tuple_element_t<I, Lists>>*>(&c) ? 1u << I : 0u), ...);
  }(std::make_index_sequence<kKinds>{});
  kindsOfType_.emplace(type, kinds);
  return kinds;
}

}  // namespace cr::app
