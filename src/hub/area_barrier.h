#pragma once
// AreaBarrier: a solid fence in front of an area that a pad opens. It stands while that area is
// closed and goes away for good once the area is active, so the character walks into new parts
// of the map only after buying them (also when a bought area opens as the scene starts).
#include "platform/scene.h"

namespace cr {

class AreaBarrier : public Component {
 public:
  /// The area this fence closes off: a pad's "NewArea" (level editor).
  ObjectRef area;

  void Update() override;
};

}  // namespace cr
