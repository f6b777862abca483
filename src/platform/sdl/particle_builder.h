#pragma once
// Particles as camera-facing squares in the world batch of the UI pass.
#include <vector>

#include "platform/sdl/scene_frame.h"
#include "platform/sdl/ui_batch.h"

namespace cr {

class World;
class ParticleEffect;

/// Adds one square per live particle, `size` on a side, facing the camera and fading out over
/// the burst's lifetime. Reuses its storage, so steady frames allocate nothing.
class ParticleBuilder {
 public:
  void Build(World& world, const CameraFrame& camera, UiBatch& worldBatch);

 private:
  std::vector<ParticleEffect*> effects_;
};

}  // namespace cr
