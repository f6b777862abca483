#pragma once
// TransformDoorManager: a second model selector that picks its models by name. Every model
// whose name contains the chosen type's name is shown, every other one hidden. Runner gates and
// the bowling mode's machines both carry it, and the bowling items read its type.
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace cr {

class TransformDoorManager : public Component {
 public:
  enum class TransformType { Pressing, PaintingMachine, BallPiercing };

  TransformType type = TransformType::Pressing;
  /// The candidate models.
  std::vector<ObjectRef> models;

  /// The name a model's name must contain to be shown for `t` (case-sensitive).
  static std::string_view TypeName(TransformType t);

  void OnValidate() override;
};

}  // namespace cr
