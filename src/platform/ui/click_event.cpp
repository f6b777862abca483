/*
 * Delivers clicks to a list that listeners may change while it runs. While delivering_ is above
 * zero, entries_ neither grows nor shrinks: additions wait in added_, removals only blank the
 * token, and Sweep settles both once the outermost Invoke ends.
 */
#include "platform/ui/click_event.h"

#include <algorithm>
#include <utility>

namespace cr {

ListenerToken ClickEvent::AddListener(Listener listener) {
  const ListenerToken token{nextToken_++};
  // While delivering, a new entry could move the vector the running listener lives in.
  auto& list = delivering_ > 0 ? added_ : entries_;
  list.push_back({token, std::move(listener)});
  return token;
}

bool ClickEvent::RemoveListener(ListenerToken token) {
  if (!token) return false;
  auto named = [token](const Entry& e) { return e.token == token; };
  // A waiting listener is not being run, so it can be erased at once even during delivery.
  if (auto it = std::find_if(added_.begin(), added_.end(), named); it != added_.end()) {
    added_.erase(it);
    return true;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), named);
  if (it == entries_.end()) return false;
  // A listener may remove itself while it runs; its callable must outlive the call.
  if (delivering_ > 0)
    it->token = {};
  else
    entries_.erase(it);
  return true;
}

void ClickEvent::RemoveAllListeners() {
  added_.clear();
  if (delivering_ == 0) {
    entries_.clear();
    return;
  }
  for (Entry& e : entries_) e.token = {};
}

int ClickEvent::listenerCount() const {
  const auto live = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.token); });
  return static_cast<int>(live + static_cast<std::ptrdiff_t>(added_.size()));
}

void ClickEvent::Invoke() {
  // A count, not a flag: a listener may invoke the event again, and the inner call must not sweep.
  ++delivering_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (entries_[i].token) entries_[i].call();
  if (--delivering_ == 0) Sweep();
}

// Waiting entries join at the end, which keeps the order of adding.
void ClickEvent::Sweep() {
  std::erase_if(entries_, [](const Entry& e) { return !e.token; });
  for (Entry& e : added_) entries_.push_back(std::move(e));
  added_.clear();
}

}  // namespace cr
