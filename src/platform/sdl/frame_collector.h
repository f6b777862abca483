#pragma once
// Gathers the 3D scene's render data from a world into a SceneFrame.
#include <vector>

#include "platform/sdl/scene_frame.h"

namespace cr {

class World;
class MeshRenderer;
class DirectionalLight;

/// Reads the main camera, the first running directional light (or a default one) and every
/// running MeshRenderer. Reuses its storage, so steady frames allocate nothing.
class FrameCollector {
 public:
  void Collect(World& world, SceneFrame& out);

  /// The light used when a scene has none: from above, a little from the front left.
  static LightFrame DefaultLight();

 private:
  void CollectMeshes(World& world, SceneFrame& out);
  void CollectLight(World& world, SceneFrame& out);

  std::vector<MeshRenderer*> renderers_;
  std::vector<DirectionalLight*> lights_;
};

}  // namespace cr
