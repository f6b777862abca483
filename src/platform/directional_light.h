#pragma once
// DirectionalLight: the scene's sun. Its light travels along its object's forward axis; the
// renderer uses the first running one and a default light when there is none.
#include "platform/assets.h"
#include "platform/scene.h"

namespace cr {

class DirectionalLight : public Component {
 public:
  /// Colour of the light. Default white.
  Color color{1.0f};
  /// Multiplier of color; 1 lights a surface facing the light at full colour. Default 1.
  float intensity = 1.0f;
  /// Light every surface receives whatever its facing. Default dark grey (0.35).
  Color ambientColor{0.35f, 0.35f, 0.35f, 1.0f};

  /// Unit direction the light travels in, world space (the object's forward).
  Vec3 direction() const { return gameObject().forward(); }
};

}  // namespace cr
