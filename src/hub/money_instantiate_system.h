#pragma once
// MoneyInstantiateSystem: the short money stream shown at the character after a pad payment.
// Once created it emits eight copies of its child "PathMoney" at its child "PathInstantiatePoint",
// 0.05 s apart, each gone 0.65 s after it appears.
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class MoneyInstantiateSystem : public Component {
 public:
  /// The child "PathMoney": a copy of a template with the template's name, placed inactive.
  ObjectRef pathMoney;
  /// The child "PathInstantiatePoint": where the copies appear.
  ObjectRef moneySpawnPoint;

  static constexpr int kCopies = 8;
  static constexpr float kInterval = 0.05f;
  static constexpr float kCopyLifetime = 0.65f;

  void Start() override;

 private:
  Routine Spawn();
};

}  // namespace cr
