#pragma once
// Callback: a move-only function wrapper that keeps its target inline and never touches the heap.
//
//   Callback<void(float)> onUpdate = [this](float t) { bar.SetFill(t); };
//   if (onUpdate) onUpdate(0.5f);
//
// Per-frame code (tweens, button listeners) stores callbacks in pooled records, so a wrapper that
// could allocate would break the no-allocation rule. The target must fit in `Capacity` bytes and
// must not be over-aligned; a bigger capture fails to compile with a message
// that names the fix.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace cr {

template <class Signature, std::size_t Capacity = 48>
class Callback;

/// Move-only callable of signature R(Args...) stored in `Capacity` bytes inline (default 48).
/// An empty Callback reads as false; calling one is a programming error.
template <class R, class... Args, std::size_t Capacity>
class Callback<R(Args...), Capacity> {
 public:
  Callback() noexcept = default;
  Callback(std::nullptr_t) noexcept {}  // NOLINT: nullptr converts to the empty callback

  /// Wraps any callable (lambda, function pointer, functor) invocable as R(Args...).
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
  Callback(F&& f) {  // NOLINT: callables convert implicitly, like std::function
    static_assert(sizeof(D) <= Capacity, "cr::Callback: the capture is too big; capture less, or raise Capacity");
    static_assert(alignof(D) <= alignof(std::max_align_t),
                  "cr::Callback: the capture is over-aligned; capture less, or store it behind a pointer");
    static_assert(std::is_nothrow_move_constructible_v<D>,
                  "cr::Callback: the capture must be nothrow-movable; capture pointers or handles instead");
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
      if (f == nullptr) return;
    }
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &OpsFor<D>::kOps;
  }

  Callback(Callback&& other) noexcept { MoveFrom(other); }
  Callback& operator=(Callback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  ~Callback() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  /// Calls the target. Const like std::function's call; a mutable lambda keeps its state.
  R operator()(Args... args) const { return ops_->invoke(Target(), std::forward<Args>(args)...); }

  /// Drops the target; the callback reads as empty afterwards.
  void Reset() noexcept {
    if (ops_ != nullptr) {
      ops_->destroy(Target());
      ops_ = nullptr;
    }
  }

 private:
  struct Ops {
    R (*invoke)(void* target, Args&&... args);
    void (*relocate)(void* from, void* to) noexcept;
    void (*destroy)(void* target) noexcept;
  };
  template <class D>
  struct OpsFor {
    static R Invoke(void* target, Args&&... args) {
      return static_cast<R>(std::invoke(*static_cast<D*>(target), std::forward<Args>(args)...));
    }
    static void Relocate(void* from, void* to) noexcept {
      D* source = static_cast<D*>(from);
      ::new (to) D(std::move(*source));
      source->~D();
    }
    static void Destroy(void* target) noexcept { static_cast<D*>(target)->~D(); }
    static constexpr Ops kOps{&Invoke, &Relocate, &Destroy};
  };

  void* Target() const noexcept { return const_cast<void*>(static_cast<const void*>(storage_)); }
  void MoveFrom(Callback& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->relocate(other.Target(), Target());
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  alignas(std::max_align_t) std::byte storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace cr
