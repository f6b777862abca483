#pragma once
// SwerveMovement: what a game mode other than the runner may change on the runner's sideways
// mover (SwerveInput): its sideways gain, which StopSwerving zeroes, and its enabled flag, which
// stops the run.
#include "platform/scene.h"

namespace cr {

class SwerveMovement : public Component {
 public:
  /// Sideways gain: a frame's step is the drag in pixels x this x the physics step length.
  float speedInXAxis = 0.0f;

  /// The finger's drag no longer steers; forward running goes on.
  void StopSwerving() { speedInXAxis = 0.0f; }
};

}  // namespace cr
