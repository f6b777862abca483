#pragma once
// InteractionObjectDoor: a gate. The gate object holds every machine and obstacle model as its
// children 0 to 6, in the order of TransformType, and shows only the one chosen for it; it also
// carries the price its press, punching machine or colour road adds to an item it processes.
#include "platform/scene.h"

namespace cr {

class InteractionObjectDoor : public Component {
 public:
  /// The model shown; its value is the index of the gate's child that shows it.
  enum class TransformType { ColorChanger, Pressing, Punching, SellMachine, Engel_3Bacakli, Engel_Saw, Went };

  TransformType type = TransformType::ColorChanger;
  /// Money units the gate's machine adds to an item's price. Default 2.
  int PriceIfItIsAvailable = 2;

  /// Shows child `type` and hides every other child (children past 6 are always hidden).
  void OnValidate() override;
};

}  // namespace cr
