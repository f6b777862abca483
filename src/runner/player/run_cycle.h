#pragma once
// RunCycle: drives a runner figure's animator from the runner's mover. While the mover runs the
// animator's boolean "run" is on (the run cycle plays) and its speed follows the forward speed,
// so the figure walks slowly past the waiters; before the start tap and after the finish, when
// the mover is disabled or gone, "run" is off and the figure stands in its idle pose.
#include "platform/scene.h"

namespace cr {

class Animator;
class SwerveInput;

class RunCycle : public Component {
 public:
  /// Forward speed, world units per second, at which the cycle plays at its own pace. Default 15.
  float fullSpeed = 15.0f;

  void Start() override;
  void Update() override;

 private:
  Ref<SwerveInput> mover_;
  Ref<Animator> animator_;
};

}  // namespace cr
