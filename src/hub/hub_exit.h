#pragma once
// HubExit: the way out of a hub level. When the object tagged "Player" walks into this object's
// trigger volume, the level is won (the success panel shows; continue goes to the next level).
// Placed inside an area a pad unlocks, it makes buying that area the hub's goal.
#include "platform/physics.h"
#include "platform/scene.h"

namespace cr {

class HubExit : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  bool _lock = false;
};

}  // namespace cr
