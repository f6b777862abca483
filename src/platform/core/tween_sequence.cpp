/*
 * Passes each building step to Tweens with the sequence's handle and returns the builder for
 * chaining. The order of calls matters, since Append, Join, intervals and callbacks take their
 * times from what was placed before them.
 */
#include "platform/tween_sequence.h"

#include "platform/tween.h"

namespace cr {

TweenSequence& TweenSequence::Append(TweenHandle child) {
  tweens_->Place(handle_, child, Tweens::Placement::Append, 0.0f);
  return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle child) {
  // Place ignores the time for Join: the child starts where the last Append, Insert or
  // AppendInterval step began.
  tweens_->Place(handle_, child, Tweens::Placement::Join, 0.0f);
  return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, TweenHandle child) {
  tweens_->Place(handle_, child, Tweens::Placement::Insert, atSeconds);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  tweens_->Lengthen(handle_, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback<void()> callback) {
  tweens_->PlaceCallback(handle_, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::OnUpdate(Callback<void()> callback) {
  tweens_->SetOnUpdate(handle_, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::OnComplete(Callback<void()> callback) {
  tweens_->SetOnComplete(handle_, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::SetOwner(const Component& owner) {
  tweens_->SetOwner(handle_, owner);
  return *this;
}

}  // namespace cr
