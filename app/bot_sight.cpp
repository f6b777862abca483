/*
 * Gathers the objects and components the bot asks for into lists, and rebuilds them only after the
 * hierarchy stamp has moved. Look swaps the last lists aside and goes root by root: Unchanged
 * tells whether Take can reuse the root's old spans or Walk must fill them afresh through Note and
 * NoteKinds. Reused spans are copied late, by CopyRun, so roots in a row share one copy per list.
 */
#include "bot_sight.h"

#include <array>
#include <utility>

namespace cr::app {

namespace {

// Find and Note index by this order, so it must match BotSight::Name; the assert below checks the
// count alone.
constexpr std::array<std::string_view, 3> kNames{"Player", "FullscreenSuccess", "ArrowParent"};
static_assert(kNames.size() == static_cast<std::size_t>(BotSight::Name::Count));

// Room made at a scene's first look for what the scene may add later (copies of templates), so
// later looks reuse the lists rather than grow them.
constexpr std::size_t kGrowth = 2;
constexpr std::size_t kSpare = 16;
constexpr std::size_t kComponentTypes = 256;

template <class T>
void MakeRoomFor(std::vector<T>& list, std::size_t size) {
  list.reserve(size * kGrowth + kSpare);
}

template <class List>
using Item = std::remove_pointer_t<typename List::value_type>;

}  // namespace

void BotSight::Refresh() {
  // stamp_ starts at 0, which says nothing about the world, so looked_ forces the first look.
  if (looked_ && stamp_ == world_.hierarchyStamp()) return;
  if (!looked_) kindsOfType_.reserve(kComponentTypes);
  Look();
  if (scene_ == world_.sceneIndex()) return;
  scene_ = world_.sceneIndex();
  MakeRoom();
}

void BotSight::MakeRoom() {
  seen_.WithEach(before_, [](auto& list, auto& other, std::size_t) {
    // The two sets swap at the next look, so both need the room, and the current list gives the
    // size for both.
    MakeRoomFor(other, list.size());
    MakeRoomFor(list, list.size());
  });
  MakeRoomFor(rootsBefore_, roots_.size());
  MakeRoomFor(roots_, roots_.size());
}

GameObject* BotSight::Find(Name name) const {
  for (GameObject* o : seen_.named[static_cast<std::size_t>(name)])
    if (Visible(*o)) return o;
  return nullptr;
}

BotSight::Sizes BotSight::Seen::sizes() {
  Sizes sizes{};
  WithEach(*this, [&](auto& list, auto&, std::size_t i) { sizes[i] = list.size(); });
  return sizes;
}

void BotSight::Look() {
  std::swap(seen_, before_);
  std::swap(roots_, rootsBefore_);
  seen_.WithEach(before_, [](auto& list, auto&, std::size_t) { list.clear(); });
  roots_.clear();
  // Roots keep their order when others are added or freed, so the last look's record of each
  // root is found by reading on from the one before.
  std::size_t cursor = 0;
  for (GameObject* root : world_.roots()) {
    if (root->destroyQueued()) continue;
    RootSeen now{root->id(), root->treeStamp(), {}, {}};
    if (const RootSeen* before = Unchanged(*root, cursor)) {
      Take(*before, now);
    } else {
      // The waiting run belongs to earlier roots: it must land first, or scene order breaks and
      // now.from comes out too small.
      CopyRun();
      now.from = seen_.sizes();
      Walk(*root);
      now.to = seen_.sizes();
    }
    roots_.push_back(now);
  }
  CopyRun();
  stamp_ = world_.hierarchyStamp();
  looked_ = true;
}

const BotSight::RootSeen* BotSight::Unchanged(const GameObject& root, std::size_t& cursor) const {
  // An unknown root leaves the cursor alone. With A, B, C before and A, N, C now, A moves it to 1,
  // N finds nothing, and C is still found at 2.
  for (std::size_t i = cursor; i < rootsBefore_.size(); ++i) {
    if (rootsBefore_[i].root != root.id()) continue;
    cursor = i + 1;
    return rootsBefore_[i].treeStamp == root.treeStamp() ? &rootsBefore_[i] : nullptr;
  }
  return nullptr;
}

void BotSight::Take(const RootSeen& before, RootSeen& now) {
  // Joining the run needs this root's spans to start where the run ends in each list; a freed root
  // that held entries leaves a gap, which starts a new run.
  if (!run_.open || before.from != run_.to) {
    CopyRun();
    run_ = {before.from, before.from, seen_.sizes(), true};
  }
  for (std::size_t i = 0; i < kListCount; ++i) {
    // Worked out before the copy is made: with a run from 5 going to 2, a root that held 7 to 9
    // gets 4 to 6.
    now.from[i] = run_.at[i] + (before.from[i] - run_.from[i]);
    now.to[i] = run_.at[i] + (before.to[i] - run_.from[i]);
  }
  run_.to = before.to;
}

void BotSight::CopyRun() {
  if (!run_.open) return;
  seen_.WithEach(before_, [&](auto& list, auto& old, std::size_t i) {
    const auto start = old.begin();
    list.insert(list.end(), start + static_cast<std::ptrdiff_t>(run_.from[i]),
                start + static_cast<std::ptrdiff_t>(run_.to[i]));
  });
  run_.open = false;
}

// As the world's walks go: depth first in scene order, inactive objects included, past
// objects being destroyed.
void BotSight::Walk(GameObject& o) {
  if (o.destroyQueued()) return;
  Note(o);
  for (GameObject* child : o.children()) Walk(*child);
}

void BotSight::Note(GameObject& o) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (o.name() == kNames[i]) seen_.named[i].push_back(&o);
  const bool obstacle = o.CompareTag("Obstacle");
  const bool went = o.CompareTag("Went");
  const bool platform = o.CompareTag("Platform");
  if (obstacle || went || platform)
    seen_.tagged.push_back({&o, obstacle, went, platform, o.GetComponent<Stackable>(), o.GetComponent<BoxCollider>(),
                            o.GetComponent<SphereCollider>()});
  // GetComponents skips components being destroyed, and so does this.
  for (const auto& c : o.components())
    if (!c->destroyQueued()) NoteKinds(*c);
}

void BotSight::NoteKinds(Component& c) {
  const unsigned kinds = KindsOf(c);
  if (kinds == 0) return;
  // A component can fit several lists: a mask of 5 has bits 0 and 2 set, so it goes into lists 0
  // and 2.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((kinds & (1u << I) ? std::get<I>(seen_.kinds).push_back(dynamic_cast<Item<std::tuple_element_t<I, Lists>>*>(&c))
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
  // Zero is stored too, so a type that fits no list is tested once.
  kindsOfType_.emplace(type, kinds);
  return kinds;
}

}  // namespace cr::app
