#pragma once
// StageModels: what the stages and paint of a Stackable do to the models under its "Stages"
// child: child 0 the raw model (its first child the chip group), child 1 the pressed model,
// child 2 the punched model (its first child's renderer with two material slots).
#include "platform/scene.h"

namespace cr {

class GManager;

class StageModels {
 public:
  StageModels() = delete;

  /// Sets the active flag of every direct child of `prnt`, in child order.
  static void ActiveDeactiveAllChild(GameObject& prnt, bool _enb);
  /// Shows only child `index` of `stages` (none when it has no such child).
  static void ShowOnly(GameObject& stages, int index);
  /// Splits the chip group off the raw model: it is shown, lowered or raised to y = 3 and left
  /// on the road where the item was pressed.
  static void SplitChips(GameObject& stages);
  /// Paints the models with road colour `index` of the effects' material lists; the chip group
  /// too when `withChips`. A list without that index leaves its models as they are.
  static void Paint(GameObject& stages, const GManager& materials, int index, bool withChips);
};

}  // namespace cr
