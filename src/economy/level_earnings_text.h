#pragma once
// LevelEarningsText: the success panel's "+69" beside a coin: what the level earned.
//
// While its object is shown it writes "+" and the wallet's earnings of the level (spending left
// out) as a whole number, every frame, so coins still flying in when the panel opens are counted
// up as they land.
#include "platform/format.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class MoneyManager;

class LevelEarningsText : public Component {
 public:
  /// The label to write; set in the level editor.
  Ref<Text> label;

  void Start() override;
  void Update() override;

 private:
  Ref<MoneyManager> wallet;
  NumberText digits{};
  std::array<char, kNumberTextMax + 1> text{};
};

}  // namespace cr
