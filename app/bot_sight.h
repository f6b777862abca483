#pragma once
// BotSight: what the autoplay bot looks at in the scene, gathered in one walk over the world and
// walked again only when the world's hierarchy stamp moves (objects made or freed, renamed,
// retagged or moved to another parent, components added or freed). In the frames between, it
// only reads which of the objects it holds are active and not being destroyed, so every answer
// is the one the world's own lookups give (the first in scene order) at the cost of a few flag
// reads, and a frame's look allocates nothing once the lists have grown to the scene.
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
    for (const Tagged& t : tagged_)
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

  template <class T>
  const std::vector<T*>& List() const {
    return std::get<std::vector<T*>>(lists_);
  }
  static bool Visible(const GameObject& o) { return o.activeInHierarchy() && !o.destroyQueued(); }
  static bool Visible(const Component& c) { return !c.destroyQueued() && Visible(c.gameObject()); }
  void Look();
  void Note(GameObject& o);
  void NoteKinds(Component& c);
  unsigned KindsOf(const Component& c);

  World& world_;
  std::uint64_t stamp_ = 0;
  bool looked_ = false;
  int scene_ = -1;
  std::vector<GameObject*> named_[static_cast<int>(Name::Count)];
  std::vector<Tagged> tagged_;
  Lists lists_;
  // Which of the lists a component of each dynamic type belongs in (bit i: list i), worked out
  // with dynamic_cast for the first component of the type, so a look casts only what matches.
  std::unordered_map<const std::type_info*, unsigned> kindsOfType_;
};

}  // namespace cr::app
