#pragma once
// StackableTrigger: an extra pick-up volume on a child of an item. Loose items it touches join
// the chain behind the item that owns it, or, on the runner's own lead item, behind the chain
// owner's link "PlayerTrigger".
#include "platform/scene.h"

namespace cr {

class PlatformManager;
class PlayerX;
class Stackable;

class StackableTrigger : public Component {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  /// The link that takes what this volume touches.
  PlatformManager* TakingLink(const GameObject& owner) const;

  Ref<PlayerX> _PlayerX;
  Ref<Stackable> _Stackable;
};

}  // namespace cr
