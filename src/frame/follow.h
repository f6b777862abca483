#pragma once
// Follow: glues its object's position to another object's, once per frame. Rotation and scale
// are left alone.
#include "platform/scene.h"

namespace cr {

class Follow : public Component {
 public:
  /// The object to follow; set in the level editor. An unset or destroyed target leaves the
  /// object where it is.
  ObjectRef tar;

  void Update() override;
};

}  // namespace cr
