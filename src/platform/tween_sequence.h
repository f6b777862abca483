#pragma once
// The fluent set-up of a tween sequence: children placed on one timeline, one completion.
//
//   auto& tw = world.tweens();
//   tw.Sequence().Append(tw.Move(ball, a, 0.2f)).Append(tw.Move(ball, b, 0.2f))
//       .Join(tw.Scale(ball, 0.8f, 0.1f)).OnComplete([this] { Close(); });
//
// A child reads its start value when the sequence reaches it, so appended moves chain from one
// end point to the next. Children are given to a sequence straight after they are started, and
// a sequence is built before it first advances (the same frame); later additions are refused.
// A child is then driven only by its sequence: Kill on a child's handle does nothing. When a
// child's target or owner is destroyed the whole sequence is killed without completion.
#include "platform/callback.h"
#include "platform/tween_builder.h"

namespace cr {

/// Sets up a sequence started by Tweens::Sequence(); like Tween, ignored once it has ended.
class TweenSequence {
 public:
  TweenSequence(Tweens& tweens, TweenHandle handle) : tweens_(&tweens), handle_(handle) {}

  /// Places `child` at the current end of the sequence.
  TweenSequence& Append(TweenHandle child);
  /// Places `child` at the start of the child appended or inserted before it.
  TweenSequence& Join(TweenHandle child);
  /// Places `child` at `atSeconds` from the start of the sequence.
  TweenSequence& Insert(float atSeconds, TweenHandle child);
  /// Lengthens the sequence by `seconds` of nothing.
  TweenSequence& AppendInterval(float seconds);
  /// Calls `callback` once when the sequence reaches its current end.
  TweenSequence& AppendCallback(Callback<void()> callback);

  /// Called after every advance of the sequence, after its children's callbacks.
  TweenSequence& OnUpdate(Callback<void()> callback);
  /// Called once, after every child has completed.
  TweenSequence& OnComplete(Callback<void()> callback);
  /// Kills the sequence without completion once `owner` is destroyed.
  TweenSequence& SetOwner(const Component& owner);

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT: a builder is usable as its handle

 private:
  Tweens* tweens_;
  TweenHandle handle_;
};

}  // namespace cr
