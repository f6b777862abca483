#pragma once
// Routines: C++20 coroutines hosted by a component, resumed by the frame loop.
//
//   Routine Blink() { light.SetActive(false); co_await Wait(0.5f); light.SetActive(true); }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. `co_await Wait(t)` resumes in the first frame
// whose game time is at least the wait's start plus t; `co_await NextFrame()` and `Wait(0)`
// resume in the next frame. Coroutine frames come from a pool, so starting and waiting do not
// touch the general heap once the pool has warmed up.
//
// A routine ends when its host component is deactivated or destroyed. A member routine of a
// component also knows that component, its owner, and ends when the owner is destroyed, even
// when another component hosts it:
//
//   tower->StartRoutine(...);            // hosted and owned by the tower
//   StartRoutine(tower->GetFloor(3));    // hosted here, owned by the tower: ends with either
//
// so a member routine never needs to check whether its own object still exists after a wait.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <queue>
#include <type_traits>
#include <vector>

#include "platform/handle.h"

namespace cr {

class Routines;
class Component;

/// Handle to a running routine; reads as finished once it ends or is stopped.
struct RoutineHandle {
  Id id;
  explicit operator bool() const { return static_cast<bool>(id); }
};

/// The return type of every routine function.
class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    /// A member routine of a component: the compiler passes the object first, so the routine
    /// knows its owner. (A free routine whose first parameter is a component is owned by it too.)
    /// (GCC deduces `Owner` as a reference here, hence the remove_reference.)
    template <class Owner, class... Args, class Object = std::remove_reference_t<Owner>>
      requires(std::is_base_of_v<Component, Object> && !std::is_const_v<Object>)
    explicit promise_type(Owner& self, const Args&...) noexcept : owner(&self) {}

    Routines* scheduler = nullptr;
    Id id;
    Component* owner = nullptr;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Routines;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }
  std::coroutine_handle<promise_type> handle_;
};

/// Awaitable: resume once `seconds` of game time have passed (0: the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds Wait(float seconds) { return {seconds}; }
/// Awaitable: resume in the next frame.
inline WaitSeconds NextFrame() { return {0.0f}; }

/// The scheduler of every routine in a world. Sleeping routines sit in a heap ordered by wake
/// time and cost nothing per frame until due.
class Routines {
 public:
  Routines();
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  /// Stops the routines `host` hosts (its object was deactivated).
  void StopAllHostedBy(const Component& host);
  /// Stops the routines `component` hosts or owns (it is being destroyed).
  void StopAllTiedTo(const Component& component);
  bool IsRunning(RoutineHandle handle) const { return records_.Get(handle.id) != nullptr; }
  std::size_t runningCount() const { return running_; }

  /// Resumes every routine whose wait is over at game time `now` in frame `frame`.
  void ResumeDue(double now, std::int64_t frame);

  // Called by the awaitables.
  void Sleep(Id id, float seconds);
  /// Engine: the clock the waits read their start time from.
  void SetClock(const double* now, const std::int64_t* frame) {
    clock_ = now;
    frameClock_ = frame;
  }

 private:
  struct Record {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* host = nullptr;
    Component* owner = nullptr;  // a member routine's object when another component hosts it
    Id id;
    bool running = false;
    bool stopRequested = false;
  };
  struct Wake {
    double time;
    std::uint64_t seq;
    std::int64_t frame;
    Id id;
    bool operator>(const Wake& o) const { return time != o.time ? time > o.time : seq > o.seq; }
  };

  void Resume(Id id);
  void Finish(Id id);
  template <class Tied>
  void StopAll(const Component& component, Tied tied);

  SlotTable<Record> records_;
  std::deque<Record> storage_;  // stable addresses for the slot table
  std::vector<Record*> freeRecords_;
  std::priority_queue<Wake, std::vector<Wake>, std::greater<>> timed_;
  struct FrameWait {
    Id id;
    std::int64_t frame;  // the frame in which the wait began; it resumes in a later one
  };
  std::vector<FrameWait> nextFrame_;
  std::vector<FrameWait> resuming_;
  std::uint64_t seq_ = 0;
  const double* clock_ = nullptr;
  const std::int64_t* frameClock_ = nullptr;
  std::size_t running_ = 0;
};

}  // namespace cr
