#pragma once
// CanvasGroup: alpha and input switches over a whole subtree.
#include "platform/scene.h"
#include "platform/ui/ui_maths.h"

namespace cr {

class Registry;

/// Fades and gates everything on its object and below. Nested groups multiply their alphas; a
/// disabled group has no effect. Alpha 0 only hides: the subtree still takes clicks unless
/// blocksRaycasts is off (an invisible full-screen start button must still start the level).
class CanvasGroup : public Component {
 public:
  /// Opacity multiplier in [0, 1]; default 1.
  float alpha() const { return ClampFraction(alpha_); }
  void SetAlpha(float alpha) { alpha_ = ClampFraction(alpha); }
  /// When off, buttons below take no clicks (they still catch the pointer). Default true.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// When off, nothing below catches the pointer: presses pass to what lies beneath. Default true.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  /// Product of the alphas of the enabled groups on `object` and its ancestors.
  static float AlphaAt(const GameObject& object);
  /// False when an enabled group on `object` or an ancestor is not interactable.
  static bool InteractableAt(const GameObject& object);
  /// False when an enabled group on `object` or an ancestor does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);

 private:
  friend void RegisterUiComponents(Registry&);
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace cr
