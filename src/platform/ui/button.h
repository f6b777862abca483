#pragma once
// Button: a clickable area with run-time click listeners and state colours.
#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/ui/click_event.h"
#include "platform/ui/pointer_target.h"

namespace cr {

class Registry;
class Graphic;

/// The look a button is in.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// Tint of a button's target graphic per state.
struct ButtonColors {
  Color normal{1.0f};
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  const Color& For(SelectionState state) const;
  friend bool operator==(const ButtonColors&, const ButtonColors&) = default;
};

/// Clicked when a press that began on it is released over it (press on it and release elsewhere:
/// no click). The topmost thing under the pointer takes the press; inactive objects, disabled
/// buttons, non-interactable buttons and buttons under a non-interactable canvas group take no
/// click. The state colour goes to the target graphic's tint, fading over fadeDuration.
///
/// A press also shrinks the button with everything on it toward its middle while it is held, and
/// a click keeps that look for a moment, so even the quickest tap shows. Only the drawing
/// shrinks: the transform and the area that takes the pointer stay as they are. A click plays
/// the tap sound unless tapSound is off.
class Button : public Component, public PointerTarget {
 public:
  /// Listeners added at run time; called on each click.
  ClickEvent onClick;

  /// The button's own switch; default true.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;

  const ButtonColors& colors() const { return colors_; }
  void SetColors(const ButtonColors& colors) { colors_ = colors; }
  /// Seconds a state colour takes to fade in; 0 switches at once. Default 0.1.
  float fadeDuration() const { return fadeDuration_; }
  void SetFadeDuration(float seconds) { fadeDuration_ = seconds; }
  /// The graphic tinted by the state colours; by default the first graphic on the button's object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  /// Drawn size while pressed, as a fraction of the full size; 1 turns the shrink off. Default 0.92.
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale) { pressedScale_ = scale; }
  /// Plays SoundEffect::ButtonTap on each click; default true.
  bool tapSound() const { return tapSound_; }
  void SetTapSound(bool on) { tapSound_ = on; }
  /// The fraction of its size the button is drawn at this frame (1 at rest).
  float drawnScale() const { return drawnScale_; }

  /// The state shown, as of the UI system's last animation pass.
  SelectionState state() const { return state_; }
  /// UI system: shows `state`, fading the tint toward its colour and the drawn size toward its
  /// own by `dt` seconds. A click shows as Pressed for a moment after the release.
  void ShowState(SelectionState state, float dt);

  void Awake() override;
  void OnPointerUp(Vec2 position, bool over) override;

 private:
  friend void RegisterUiComponents(Registry&);
  Color CurrentTint() const;
  void ShowPressSize(bool pressed, float dt);

  bool interactable_ = true;
  ButtonColors colors_;
  float fadeDuration_ = 0.1f;
  float pressedScale_ = 0.92f;
  bool tapSound_ = true;
  float drawnScale_ = 1.0f;
  double clickShownUntil_ = -1.0;  // game time until which a click still looks pressed
  Ref<Graphic> targetGraphic_;
  SelectionState state_ = SelectionState::Normal;
  bool shown_ = false;  // false until the first state is shown, which shows at once
  Color fadeFrom_{1.0f};
  Color fadeTo_{1.0f};
  float fadeElapsed_ = 0.0f;
};

}  // namespace cr
