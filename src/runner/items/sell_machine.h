#pragma once
// SellMachine: swallows the items handed to it. The item has already settled its money and left
// the chain (Stackable); the machine opens, slides the item in along x to its child "ref" and
// destroys it, and closes once the last item of a run has slid in.
//
// Layout: a child "SellMachine" with an animator holding the states "SellMachine" (opening and
// working) and "SellMachine_Close"; a child "ref".
#include <vector>

#include "platform/scene.h"

namespace cr {

class SellMachine : public Component {
 public:
  /// Seconds an item takes to slide in.
  static constexpr float kSlideTime = 0.5f;
  static constexpr std::size_t kSoldRoom = 128;

  /// Plays the swallowing of `ball` and destroys it at the end of its slide.
  void SellThis(GameObject& ball);

  /// Every item handed over, in order; never shrinks.
  const std::vector<ObjectRef>& soldRocks() const { return SoldRocks; }

  void Start() override;

 private:
  void Slid(ObjectRef ball);
  void PlayState(const char* state) const;

  std::vector<ObjectRef> SoldRocks;
  ObjectRef Ref;
};

}  // namespace cr
