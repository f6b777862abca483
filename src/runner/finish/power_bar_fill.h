#pragma once
// PowerBarFill: shows the finish throw's power on a filled Image. Animators move objects, not
// fill amounts, so the power bar's animation moves an invisible marker and this component, on
// the Image's object, keeps the fill amount at the marker's place along its local x axis: empty
// at emptyX, full at fullX. When the animator stops, the fill stays where the marker stopped;
// the finish throw reads that fill as its power.
#include "platform/scene.h"

namespace cr {

class PowerBarFill : public Component {
 public:
  /// The object the power bar's animation moves.
  ObjectRef marker;
  /// Local x of the marker for an empty bar. Default 0.
  float emptyX = 0.0f;
  /// Local x of the marker for a full bar. Default 1.
  float fullX = 1.0f;

  void Update() override;
};

}  // namespace cr
