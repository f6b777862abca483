#include "platform/ui/button.h"

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace cr {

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

Color Button::CurrentTint() const {
  if (fadeDuration_ <= 0.0f) return fadeTo_;
  return glm::mix(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

void Button::Awake() {
  if (!targetGraphic_) targetGraphic_ = gameObject().GetComponent<Graphic>();
  if (auto* ui = world().GetSystem<UiSystem>()) ui->Register(*this);
}

void Button::OnPointerUp(Vec2 /*position*/, bool over) {
  if (over && isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace cr
