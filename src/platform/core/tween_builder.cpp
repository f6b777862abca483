/*
 * Forwards each chained setting to the tween system by handle and returns the same builder, so the
 * tween's data stays in Tweens and calls can follow one another.
 */
#include "platform/tween_builder.h"

#include "platform/tween.h"

namespace cr {

Tween& Tween::SetEase(Ease ease) {
  tweens_->SetEase(handle_, ease);
  return *this;
}

Tween& Tween::OnUpdate(Callback<void()> callback) {
  tweens_->SetOnUpdate(handle_, std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(Callback<void()> callback) {
  tweens_->SetOnComplete(handle_, std::move(callback));
  return *this;
}

Tween& Tween::SetOwner(const Component& owner) {
  tweens_->SetOwner(handle_, owner);
  return *this;
}

}  // namespace cr
