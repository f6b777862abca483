#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include "platform/scene.h"

namespace cr {

namespace {

// Routines waiting at once before the wait lists grow.
constexpr std::size_t kRoom = 256;

// Coroutine frames come from free lists of 64-byte size classes. Each class is filled up front
// with a slab of blocks, and refilled with a slab as big as all it has when it runs dry, so
// routines start without the heap in play and the heap is met seldom even while they multiply.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;
  static constexpr std::size_t kFilledClasses = 16;  // frames up to 1 KiB are filled up front
  // A runner's floating money labels each hold a routine until they go back to their pool, and a
  // fast gatherer keeps more than 32 of them waiting at once; 128 blocks of each filled class
  // (about 1 MiB) cover that without refilling in play.
  static constexpr std::size_t kFirstSlab = 128;

  FramePool() {
    for (std::size_t cls = 1; cls <= kFilledClasses; ++cls) AddSlab(cls, kFirstSlab);
  }

  void* Allocate(std::size_t size) {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(size);
    auto& list = free_[cls];
    if (list.empty()) AddSlab(cls, std::max(kFirstSlab, made_[cls]));
    void* block = list.back();
    list.pop_back();
    return block;
  }

  void Free(void* block, std::size_t size) {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator delete(block);
    free_[cls].push_back(block);
  }

  // A world made on one thread and played on another (the window loads its first scene beside
  // the display) keeps routine frames from the first thread's pool: while any is still out, the
  // slabs stay for the rest of the process instead of going with that thread.
  ~FramePool() {
    for (std::size_t cls = 1; cls < kClasses; ++cls) {
      if (free_[cls].size() != made_[cls]) {
        KeepForProcess(slabs_);
        return;
      }
    }
    for (void* slab : slabs_) ::operator delete(slab);
  }

  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

 private:
  void AddSlab(std::size_t cls, std::size_t blocks) {
    auto* slab = static_cast<std::byte*>(::operator new(blocks * cls * kGranule));
    slabs_.push_back(slab);
    made_[cls] += blocks;
    free_[cls].reserve(made_[cls]);  // every block fits back on the list, so Free never allocates
    for (std::size_t b = 0; b < blocks; ++b) free_[cls].push_back(slab + b * cls * kGranule);
  }

  static void KeepForProcess(const std::vector<void*>& slabs) {
    static std::mutex guard;
    static auto* kept = new std::vector<void*>;  // never freed, so the slabs stay reachable
    const std::lock_guard<std::mutex> hold(guard);
    kept->insert(kept->end(), slabs.begin(), slabs.end());
  }

  std::array<std::vector<void*>, kClasses> free_;
  std::array<std::size_t, kClasses> made_{};
  std::vector<void*> slabs_;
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
  // Records for as many routines at once as a level runs, made now so starting one in a frame
  // takes a free record rather than growing the tables.
  records_.Reserve(kRoom);
  freeRecords_.reserve(2 * kRoom);
  for (std::size_t i = 0; i < kRoom; ++i) freeRecords_.push_back(&storage_.emplace_back());
  nextFrame_.reserve(kRoom);
  resuming_.reserve(kRoom);
  std::vector<Wake> sleepers;
  sleepers.reserve(kRoom);
  timed_ = decltype(timed_)(std::greater<>{}, std::move(sleepers));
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
    // Room for every record on the free list, so that finishing a routine never allocates.
    if (freeRecords_.capacity() < storage_.size()) freeRecords_.reserve(2 * storage_.size());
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
