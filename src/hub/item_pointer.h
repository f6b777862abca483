#pragma once
// ItemPointer: a screen overlay that shows where its target is. A target well inside the screen
// gets the sign sprite at its own screen point; one off screen or within 100 pixels of an edge
// gets the arrow, pinned to that 100-pixel frame. Either way the pointer turns toward the target.
#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class ItemPointer : public Component {
 public:
  /// What is pointed at; while none, the pointer does nothing.
  ObjectRef target;
  /// The child "Pointer", placed in screen pixels.
  ObjectRef pointerRectTransform;
  /// Width of the screen margin, pixels; set to 100 at set-up.
  float borderSize = 0.0f;
  /// The image on the child "Pointer".
  Ref<Image> image;
  /// Shown while the target is off screen or in the margin (level editor).
  SpriteRef arrow;
  /// Shown while the target is inside the margin (level editor).
  SpriteRef sign;

  /// Shows the pointer and points it at `item` from now on.
  void SetItemTransformForTutorials(GameObject& item);

  void Awake() override;
  void Update() override;

 private:
  void Turn(GameObject& pointer, Vec3 cameraPosition);
};

}  // namespace cr
