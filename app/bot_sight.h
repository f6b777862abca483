#pragma once
// BotSight: what the autoplay bot looks at in the scene, gathered in walks over the world and
// looked at again only when the world's hierarchy stamp moves (objects made or freed, renamed,
// retagged or moved to another parent, components added or freed). A new look walks again only
// the root subtrees whose tree stamp moved and takes what the others held from the last look,
// so picking up an item or making a copy costs a walk of the subtrees it touched, not of the
// scene. In the frames between, it only reads which of the objects it holds are active and not
// being destroyed, so every answer is the one the world's own lookups give (the first in scene
// order) at the cost of a few flag reads, and a frame's look allocates nothing once the lists
// have grown to the scene.
#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "bowling/player.h"
#include "bowling/power_arrow.h"
#include "hub/buy_new_area.h"
#include "hub/buy_new_thing.h"
#include "hub/hub_exit.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "runner/finish/finish_tap.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"

namespace cr::app {

class BotSight {
 public:
  /// The objects the bot finds by name.
  enum class Name { Player, FullscreenSuccess, ArrowParent, Count };

  /// An object tagged as something the runner steers toward or around, with the components the
  /// steering reads from it.
  struct Tagged {
    GameObject* object;
    bool obstacle;
    bool went;
    bool platform;
    Stackable* stackable;
    BoxCollider* box;
    SphereCollider* sphere;
  };

  explicit BotSight(World& world) : world_(world) {}

  /// Looks at the world again if its hierarchy changed since the last look.
  void Refresh();

  /// What World::Find(name) returns.
  GameObject* Find(Name name) const;
  /// What World::FindFirst<T>() returns.
  template <class T>
  T* First() const {
    for (T* c : List<T>())
      if (Visible(*c)) return c;
    return nullptr;
  }
  /// Calls `fn(T&)` for every T World::FindAll<T> lists, in its order.
  template <class T, class Fn>
  void ForEach(Fn&& fn) const {
    for (T* c : List<T>())
      if (Visible(*c)) fn(*c);
  }
  /// Calls `fn(const Tagged&)` for every active tagged object, in scene order.
  template <class Fn>
  void ForEachTagged(Fn&& fn) const {
    for (const Tagged& t : seen_.tagged)
      if (Visible(*t.object)) fn(t);
  }

  /// The first live component of kind T on a tagged object: the one held, unless it is being
  /// destroyed and another takes its place.
  template <class T>
  static T* Live(T* held, const GameObject& object) {
    return held == nullptr || !held->destroyQueued() ? held : object.GetComponent<T>();
  }

 private:
  // The kinds the bot finds by kind, one list each.
  using Lists = std::tuple<std::vector<PlayerX*>, std::vector<Player*>, std::vector<PowerArrow*>,
                           std::vector<FinishTap*>, std::vector<SwerveInput*>, std::vector<MainPlatformManager*>,
                           std::vector<HubExit*>, std::vector<BuyNewArea*>, std::vector<BuyNewThing*>>;
  static constexpr std::size_t kKinds = std::tuple_size_v<Lists>;
  static constexpr std::size_t kNamed = static_cast<std::size_t>(Name::Count);
  static constexpr std::size_t kListCount = kNamed + 1 + kKinds;
  using Sizes = std::array<std::size_t, kListCount>;

  // Everything one look found, in scene order: the named objects, the tagged ones and the
  // components of each kind.
  struct Seen {
    std::array<std::vector<GameObject*>, kNamed> named;
    std::vector<Tagged> tagged;
    Lists kinds;

    /// Calls `fn(list, other's list, i)` for each list i of this and `other` alike.
    template <class Fn>
    void WithEach(Seen& other, Fn&& fn) {
      for (std::size_t i = 0; i < kNamed; ++i) fn(named[i], other.named[i], i);
      fn(tagged, other.tagged, kNamed);
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        (fn(std::get<I>(kinds), std::get<I>(other.kinds), kNamed + 1 + I), ...);
      }(std::make_index_sequence<kKinds>{});
    }
    Sizes sizes();
  };

  // What one look found in one root's subtree: the spans of the lists it filled.
  struct RootSeen {
    Id root;
    std::uint64_t treeStamp;
    Sizes from;
    Sizes to;
  };
  // Spans of the last look's lists that roots in a row take over, copied in one go: `from` and
  // `to` in the last look's lists, `at` where they go in this one's.
  struct Run {
    Sizes from;
    Sizes to;
    Sizes at;
    bool open = false;
  };

  template <class T>
  const std::vector<T*>& List() const {
    return std::get<std::vector<T*>>(seen_.kinds);
  }
  static bool Visible(const GameObject& o) { return o.activeInHierarchy() && !o.destroyQueued(); }
  static bool Visible(const Component& c) { return !c.destroyQueued() && Visible(c.gameObject()); }
  void Look();
  const RootSeen* Unchanged(const GameObject& root, std::size_t& cursor) const;
  void Take(const RootSeen& before, RootSeen& now);
  void CopyRun();
  void Walk(GameObject& o);
  void Note(GameObject& o);
  void NoteKinds(Component& c);
  unsigned KindsOf(const Component& c);
  void MakeRoom();

  World& world_;
  std::uint64_t stamp_ = 0;
  bool looked_ = false;
  int scene_ = -1;
  Seen seen_;
  std::vector<RootSeen> roots_;
  // The look before, kept for the subtrees that did not change and as the room of the next.
  Seen before_;
  std::vector<RootSeen> rootsBefore_;
  Run run_;
  // Which of the lists a component of each dynamic type belongs in (bit i: list i), worked out
  // with dynamic_cast for the first component of the type, so a look casts only what matches.
  std::unordered_map<const std::type_info*, unsigned> kindsOfType_;
};

}  // namespace cr::app
