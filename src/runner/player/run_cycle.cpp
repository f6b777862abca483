#include "runner/player/run_cycle.h"

#include <algorithm>

#include "platform/animation.h"
#include "runner/player/swerve_input.h"

namespace cr {

namespace {

constexpr const char* kRunBool = "run";
// The slowest pace of the cycle: below it the feet would slide visibly.
constexpr float kSlowestPace = 0.45f;

}  // namespace

void RunCycle::Start() {
  mover_ = gameObject().GetComponentInParent<SwerveInput>();
  animator_ = GetComponent<Animator>();
}

void RunCycle::Update() {
  Animator* animator = animator_.get();
  if (!animator) return;
  const SwerveInput* mover = mover_.get();
  const bool running = mover && mover->isActiveAndEnabled();
  if (animator->GetBool(kRunBool) != running) animator->SetBool(kRunBool, running);
  animator->speed = running && fullSpeed > 0.0f ? std::max(kSlowestPace, mover->speedInZAxis / fullSpeed) : 1.0f;
}

}  // namespace cr
