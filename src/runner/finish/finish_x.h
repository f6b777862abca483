#pragma once
// Finish_X: lays out the row of multiplier pins at the end of a multiplier road while the level is
// built (the level editor's edit hook, which the loader runs on every scene and copy). It shows
// as many pins as the chosen multiplier, labels each "X " with its number, and moves the VIP
// area 40 units beyond the last pin shown. It does nothing while the game runs.
//
// Layout under its object: a child "XX" whose children are the pins in order (pin i carries the
// multiplier i + 1), each with a child "X1" holding a WorldText label and a child
// "Pin_Finish_X"; and a child "VIP_Area".
#include "platform/scene.h"

namespace cr {

class Finish_X : public Component {
 public:
  /// The highest multiplier shown.
  enum class TransformType { X1, X2, X3, X4, X5, X6, X7, X8, X9, X10 };

  /// Default X1.
  TransformType type = TransformType::X1;

  void OnValidate() override;

 private:
  void LayOutPin(GameObject& pin, int index) const;
};

}  // namespace cr
