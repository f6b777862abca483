#pragma once
// Event: a multicast list of parameterless component handlers (the game-status events).
//
//   struct GameStatusEvents {
//     explicit GameStatusEvents(World& w) : OnStart(w, "OnStart") {}
//     Event OnStart;
//   };
//   world.Global<GameStatusEvents>().OnStart.Subscribe(this, &SwerveInput::GameStarted);
//
// A subscription belongs to its subscriber: it is kept as a generation-checked component handle,
// so once the component (or its object) is destroyed the handler never runs again, and the dead
// entry is dropped at the next raise. The same handler added twice runs twice; removing takes out
// the last added equal copy. A raise runs a snapshot of the list taken when it begins, in
// subscription order: handlers added or removed meanwhile take effect from the next raise.
// Subscribing and unsubscribing may happen on any thread; raising belongs to the frame thread
// (handlers touch the scene). Snapshot buffers are reused, so a raise allocates nothing once the
// event has been raised at its deepest nesting before.
#include <array>
#include <cassert>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/scene.h"

namespace cr {

class World;

class Event {
 public:
  /// An unnamed event: raises are not reported to any observer.
  Event() = default;
  /// A named event of `world`: each raise is reported to the world's observer, if one is set.
  Event(World& world, std::string name);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds `owner`'s `method` at the end of the list. Safe from any thread.
  template <class T>
  void Subscribe(T* owner, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "Event::Subscribe: the subscriber must be a cr::Component");
    assert(owner != nullptr && method != nullptr && "Event::Subscribe: pass a live component and its member function");
    if (owner == nullptr || method == nullptr) return;
    Add(MakeHandler(owner, method));
  }

  /// Removes the last added copy of this handler; nothing happens when there is none.
  template <class T>
  void Unsubscribe(T* owner, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "Event::Unsubscribe: the subscriber must be a cr::Component");
    if (owner == nullptr || method == nullptr) return;
    Remove(MakeHandler(owner, method));
  }

  /// Reports the raise to the observer (named events), then runs each live handler of the
  /// current list once, in subscription order, before returning. Frame thread only.
  void Raise();

  /// Entries in the list, including those of destroyed subscribers not yet dropped.
  std::size_t handlerCount() const;
  /// The name given at construction; empty for an unnamed event.
  const std::string& name() const { return name_; }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Ops {
    void (*invoke)(Component& owner, const MethodBytes& method);
    bool (*same)(const MethodBytes& a, const MethodBytes& b);
  };
  template <class T>
  struct OpsFor {
    using Method = void (T::*)();
    static Method Read(const MethodBytes& bytes) {
      Method m;
      std::memcpy(&m, bytes.data(), sizeof m);
      return m;
    }
    static void Invoke(Component& owner, const MethodBytes& bytes) { (static_cast<T&>(owner).*Read(bytes))(); }
    static bool Same(const MethodBytes& a, const MethodBytes& b) { return Read(a) == Read(b); }
    static constexpr Ops kOps{&Invoke, &Same};
  };
  struct Handler {
    const World* world = nullptr;
    Id owner;
    const Ops* ops = nullptr;
    MethodBytes method{};
  };
  /// Returns a snapshot buffer to the pool when a raise ends, also when a handler throws.
  class SnapshotLease;

  template <class T>
  static Handler MakeHandler(T* owner, void (T::*method)()) {
    using Method = void (T::*)();
    static_assert(sizeof(Method) <= sizeof(MethodBytes) && std::is_trivially_copyable_v<Method>,
                  "Event: this member function pointer does not fit the handler; avoid virtual bases");
    const Component& base = *owner;
    Handler h;
    h.world = &base.world();
    h.owner = base.id();
    h.ops = &OpsFor<T>::kOps;
    std::memcpy(h.method.data(), &method, sizeof method);
    return h;
  }
  static bool Equal(const Handler& a, const Handler& b);

  void Add(const Handler& handler);
  void Remove(const Handler& handler);

  World* world_ = nullptr;
  std::string name_;
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
  std::vector<std::vector<Handler>> spareSnapshots_;
};

}  // namespace cr
