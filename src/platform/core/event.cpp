#include "platform/event.h"

#include <algorithm>
#include <utility>

#include "platform/world.h"

namespace cr {

// Hands out a pooled snapshot buffer for one raise and gives it back afterwards. Each raise in
// flight (nested, or on another thread) holds its own buffer; buffers keep their capacity, so
// the steady state allocates nothing.
class Event::SnapshotLease {
 public:
  explicit SnapshotLease(Event& event) : event_(event) {
    std::lock_guard lock(event_.mutex_);
    // Dead subscribers are dropped here: raises happen on the frame thread, where resolving a
    // component handle is safe.
    std::erase_if(event_.handlers_,
                  [](const Handler& h) { return ResolveComponent(h.world, h.owner) == nullptr; });
    if (!event_.spareSnapshots_.empty()) {
      buffer_ = std::move(event_.spareSnapshots_.back());
      event_.spareSnapshots_.pop_back();
    }
    buffer_.assign(event_.handlers_.begin(), event_.handlers_.end());
  }
  SnapshotLease(const SnapshotLease&) = delete;
  SnapshotLease& operator=(const SnapshotLease&) = delete;
  ~SnapshotLease() {
    // A buffer that never held a handler is not worth keeping, and keeping it would allocate.
    if (buffer_.capacity() == 0) return;
    buffer_.clear();
    std::lock_guard lock(event_.mutex_);
    event_.spareSnapshots_.push_back(std::move(buffer_));
  }

  const std::vector<Handler>& handlers() const { return buffer_; }

 private:
  Event& event_;
  std::vector<Handler> buffer_;
};

Event::Event(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

void Event::Raise() {
  if (world_ != nullptr && !name_.empty())
    if (WorldObserver* observer = world_->observer()) observer->OnEventRaised(name_, world_->time());
  const SnapshotLease snapshot(*this);
  for (const Handler& h : snapshot.handlers()) {
    // A handler earlier in this raise may have destroyed a later subscriber.
    if (Component* owner = ResolveComponent(h.world, h.owner)) h.ops->invoke(*owner, h.method);
  }
}

std::size_t Event::handlerCount() const {
  std::lock_guard lock(mutex_);
  return handlers_.size();
}

bool Event::Equal(const Handler& a, const Handler& b) {
  return a.world == b.world && a.owner == b.owner && a.ops == b.ops && a.ops->same(a.method, b.method);
}

void Event::Add(const Handler& handler) {
  std::lock_guard lock(mutex_);
  handlers_.push_back(handler);
  // Subscribers come with their scene: a snapshot with room for all of them is made now, so the
  // first raise in play takes it instead of the heap.
  if (spareSnapshots_.empty()) {
    spareSnapshots_.reserve(2);
    spareSnapshots_.emplace_back();
  }
  std::vector<Handler>& spare = spareSnapshots_.back();
  if (spare.capacity() < handlers_.capacity()) spare.reserve(handlers_.capacity());
}

void Event::Remove(const Handler& handler) {
  std::lock_guard lock(mutex_);
  const auto last = std::find_if(handlers_.rbegin(), handlers_.rend(),
                                 [&](const Handler& h) { return Equal(h, handler); });
  if (last != handlers_.rend()) handlers_.erase(std::next(last).base());
}

}  // namespace cr
