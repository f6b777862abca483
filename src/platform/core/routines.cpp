#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/scene.h"

namespace cr {

namespace {

// Coroutine frames come from free lists of 64-byte size classes; a class's blocks are made on
// first need and reused forever after, so a warmed-up game starts routines without the heap.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;

  void* Allocate(std::size_t size) {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(size);
    auto& list = free_[cls];
    if (!list.empty()) {
      void* block = list.back();
      list.pop_back();
      return block;
    }
    if (list.capacity() < 64) list.reserve(64);
    return ::operator new(cls * kGranule);
  }

  void Free(void* block, std::size_t size) {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator delete(block);
    free_[cls].push_back(block);
  }

  ~FramePool() {
    for (auto& list : free_)
      for (void* block : list) ::operator delete(block);
  }

 private:
  std::array<std::vector<void*>, kClasses> free_;
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) { Pool().Free(frame, size); }

void Routine::promise_type::unhandled_exception() {
  std::fputs("chainrun: a routine threw an exception; routines must not throw\n", stderr);
  std::terminate();
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().scheduler->Sleep(h.promise().id, seconds);
}

Routines::Routines() {
  nextFrame_.reserve(256);
  resuming_.reserve(256);
}

Routines::~Routines() {
  for (Record& r : storage_)
    if (r.handle) r.handle.destroy();
}

RoutineHandle Routines::Start(Component& host, Routine routine) {
  Record* r;
  if (!freeRecords_.empty()) {
    r = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    r = &storage_.emplace_back();
  }
  r->handle = routine.Release();
  r->host = &host;
  Component* owner = r->handle.promise().owner;
  r->owner = owner != &host ? owner : nullptr;
  if (r->owner) ++r->owner->routineCount_;
  r->running = false;
  r->stopRequested = false;
  r->id = records_.Insert(r);
  r->handle.promise().scheduler = this;
  r->handle.promise().id = r->id;
  ++host.routineCount_;
  ++running_;
  const Id id = r->id;
  Resume(id);
  return {records_.Get(id) ? id : Id{}};
}

void Routines::Resume(Id id) {
  Record* r = records_.Get(id);
  if (r == nullptr) return;
  r->running = true;
  r->handle.resume();
  r->running = false;
  if (r->stopRequested || r->handle.done()) Finish(id);
}

void Routines::Finish(Id id) {
  Record* r = records_.Get(id);
  if (r == nullptr) return;
  r->handle.destroy();
  r->handle = {};
  --r->host->routineCount_;
  if (r->owner) --r->owner->routineCount_;
  r->host = nullptr;
  r->owner = nullptr;
  records_.Erase(id);
  freeRecords_.push_back(r);
  --running_;
}

void Routines::Stop(RoutineHandle handle) {
  Record* r = records_.Get(handle.id);
  if (r == nullptr) return;
  if (r->running) {
    r->stopRequested = true;  // it is on the stack now; it ends when it next suspends
    return;
  }
  Finish(handle.id);
}

template <class Tied>
void Routines::StopAll(const Component& component, Tied tied) {
  for (Record& r : storage_) {
    if (component.routineCount_ == 0) return;
    if (r.handle && tied(r)) Stop({r.id});
  }
}

void Routines::StopAllHostedBy(const Component& host) {
  StopAll(host, [&](const Record& r) { return r.host == &host; });
}

void Routines::StopAllTiedTo(const Component& component) {
  StopAll(component, [&](const Record& r) { return r.host == &component || r.owner == &component; });
}

void Routines::Sleep(Id id, float seconds) {
  const std::int64_t frame = frameClock_ ? *frameClock_ : 0;
  if (seconds <= 0.0f) {
    nextFrame_.push_back({id, frame});
    return;
  }
  const double now = clock_ ? *clock_ : 0.0;
  timed_.push({now + static_cast<double>(seconds), seq_++, frame, id});
}

void Routines::ResumeDue(double now, std::int64_t frame) {
  resuming_.clear();
  std::swap(resuming_, nextFrame_);
  for (const FrameWait& w : resuming_) {
    if (w.frame < frame)
      Resume(w.id);
    else
      nextFrame_.push_back(w);
  }
  constexpr double kEpsilon = 1e-9;
  while (!timed_.empty()) {
    const Wake top = timed_.top();
    if (top.time > now + kEpsilon || top.frame >= frame) break;
    timed_.pop();
    Resume(top.id);
  }
}

}  // namespace cr
