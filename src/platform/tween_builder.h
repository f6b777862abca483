#pragma once
// The fluent set-up returned by the tween starters in tween.h:
//
//   world.tweens().Move(coin, target, 1.0f).SetEase(Ease::Linear).OnComplete([this] { Land(); });
#include "platform/callback.h"
#include "platform/handle.h"
#include "platform/tween_ease.h"

namespace cr {

class Component;
class Tweens;

/// Handle to a tween or a sequence; Tweens::IsActive reads false once it has completed or been
/// killed. A default handle is none.
struct TweenHandle {
  Id id;
  explicit operator bool() const { return static_cast<bool>(id); }
  friend bool operator==(TweenHandle, TweenHandle) = default;
};

/// Sets up a tween that was just started. Every call is ignored once the tween has completed or
/// been killed, so a kept builder never reaches a recycled record.
class Tween {
 public:
  Tween(Tweens& tweens, TweenHandle handle) : tweens_(&tweens), handle_(handle) {}

  /// The progress curve (OutQuad by default). For jumps it shapes the progress along the path.
  Tween& SetEase(Ease ease);
  /// Called after every value the tween sets, the end value included.
  Tween& OnUpdate(Callback<void()> callback);
  /// Called once, after the last update, when the tween reaches its end (or is killed with
  /// completion). Never called for a tween killed without completion.
  Tween& OnComplete(Callback<void()> callback);
  /// Ties the tween to a component: once that component is destroyed the tween is killed
  /// without completion, so its callbacks never reach a destroyed component.
  Tween& SetOwner(const Component& owner);

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT: a builder is usable as its handle

 private:
  Tweens* tweens_;
  TweenHandle handle_;
};

}  // namespace cr
