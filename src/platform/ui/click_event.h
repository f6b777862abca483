#pragma once
// ClickEvent: the run-time listeners of a button's click.
#include <cstdint>
#include <vector>

#include "platform/callback.h"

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
