#pragma once
// ClickEvent: the run-time listeners of a button's click.
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/callback.h"
#include "platform/scene.h"

namespace cr {

/// Names one added listener, for RemoveListener. The default token names none.
struct ListenerToken {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerToken, ListenerToken) = default;
};

/// Listeners called in the order they were added. Listeners may add and remove listeners while a
/// click is being delivered: one removed then is not called later in that click, and one added
/// then is first called on the next click. Delivery allocates nothing.
class ClickEvent {
 public:
  using Listener = Callback<void()>;

  /// Adds a listener; the token removes it again.
  ListenerToken AddListener(Listener listener);
  /// Adds `owner`'s `method` as a listener. It is held as a generation-checked handle, so a click
  /// after the component (or its object) is destroyed does nothing.
  template <class T>
  ListenerToken AddListener(T* owner, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "ClickEvent::AddListener: the listener must be a cr::Component");
    assert(owner != nullptr && method != nullptr && "ClickEvent::AddListener: pass a live component and its member function");
    return AddListener([handle = Ref<T>(owner), method] {
      if (T* listener = handle.get()) (listener->*method)();
    });
  }
  /// Removes one listener; false when the token names none (already removed, say).
  bool RemoveListener(ListenerToken token);
  /// Removes every listener.
  void RemoveAllListeners();
  /// Listeners that would be called by the next click.
  int listenerCount() const;
  /// Calls the listeners.
  void Invoke();

 private:
  struct Entry {
    ListenerToken token;  // none once removed during delivery, until the entry is swept
    Listener call;
  };
  void Sweep();

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // added during delivery; joins entries_ when delivery ends
  std::uint32_t nextToken_ = 1;
  int delivering_ = 0;
};

}  // namespace cr
