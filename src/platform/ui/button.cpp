#include "platform/ui/button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace cr {

namespace {

// How long the press takes to shrink the button fully, and how long a click keeps it pressed
// after the release: long enough to be seen, short enough not to feel slow.
constexpr float kPressMotionSeconds = 0.06f;
constexpr double kClickShownSeconds = 0.15;

}  // namespace

const Color& ButtonColors::For(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted:
      return highlighted;
    case SelectionState::Pressed:
      return pressed;
    case SelectionState::Disabled:
      return disabled;
    case SelectionState::Normal:
      break;
  }
  return normal;
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

Graphic* Button::targetGraphic() const { return targetGraphic_.get(); }

void Button::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

void Button::ShowState(SelectionState state, float dt) {
  if (state != SelectionState::Disabled && world().time() < clickShownUntil_) state = SelectionState::Pressed;
  ShowPressSize(state == SelectionState::Pressed, dt);
  state_ = state;
  const Color target = colors_.For(state);
  if (!shown_ || fadeDuration_ <= 0.0f) {
    shown_ = true;
    fadeFrom_ = fadeTo_ = target;
    fadeElapsed_ = 0.0f;
  } else if (target != fadeTo_) {
    // Fade on from wherever the last fade got to, so a quick tap never jumps.
    fadeFrom_ = CurrentTint();
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
  }
  fadeElapsed_ = std::min(fadeElapsed_ + dt, std::max(fadeDuration_, 0.0f));
  if (Graphic* graphic = targetGraphic()) graphic->SetTint(CurrentTint());
}

void Button::ShowPressSize(bool pressed, float dt) {
  const float target = pressed ? pressedScale_ : 1.0f;
  const float step = std::abs(1.0f - pressedScale_) * dt / kPressMotionSeconds;
  drawnScale_ = drawnScale_ < target ? std::min(drawnScale_ + step, target) : std::max(drawnScale_ - step, target);
}

Color Button::CurrentTint() const {
  if (fadeDuration_ <= 0.0f) return fadeTo_;
  return glm::mix(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

void Button::Awake() {
  if (!targetGraphic_) targetGraphic_ = gameObject().GetComponent<Graphic>();
  if (auto* ui = world().GetSystem<UiSystem>()) ui->Register(*this);
}

void Button::OnPointerUp(Vec2 /*position*/, bool over) {
  if (!over || !isActiveAndEnabled() || !IsInteractable()) return;
  clickShownUntil_ = world().time() + kClickShownSeconds;
  if (tapSound_) world().sounds().Play(SoundEffect::ButtonTap);
  onClick.Invoke();
}

}  // namespace cr
