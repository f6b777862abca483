#pragma once
// ColorChangerMachine: the waterfall colour of a colour machine. Its child "waterfall" holds one
// waterfall per colour, in the order of TransformType.
#include "platform/scene.h"

namespace cr {

class ColorChangerMachine : public Component {
 public:
  enum class TransformType { Red, Blue };

  TransformType Color = TransformType::Red;

  /// Shows the waterfall of `Color`; the other waterfalls are left as they are.
  void OnValidate() override;
};

}  // namespace cr
