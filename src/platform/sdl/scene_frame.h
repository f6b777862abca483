#pragma once
// What the 3D pass draws in one frame, gathered from the world by FrameCollector.
#include <vector>

#include "platform/assets.h"
#include "platform/maths.h"
#include "platform/render.h"

namespace cr {

/// One primitive to draw.
struct MeshDraw {
  Mesh mesh = Mesh::Cube;
  Mat4 model{1.0f};        ///< object to world, scale included
  Color color{1.0f};       ///< the main colour
  Color secondary{1.0f};   ///< the pattern's second colour
  Pattern pattern = Pattern::Plain;
  bool castsShadow = true;
};

/// The eye: view and projection as the main camera defines them.
struct CameraFrame {
  Mat4 view{1.0f};        ///< world to camera space (left-handed: x right, y up, z forward)
  Mat4 projection{1.0f};  ///< camera space to OpenGL clip space
  Vec3 position{0.0f};
  Vec3 forward{kForward};
  Vec3 right{kRight};
  Vec3 up{kUp};
  float farClip = 1000.0f;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
};

/// The sun.
struct LightFrame {
  Vec3 direction{0.0f, -1.0f, 0.0f};  ///< unit, the way the light travels
  Vec3 color{1.0f};                    ///< colour times intensity
  Vec3 ambient{0.35f};
};

struct SceneFrame {
  bool hasCamera = false;  ///< without a camera only the UI's screen canvases draw
  CameraFrame camera;
  LightFrame light;
  std::vector<MeshDraw> meshes;
};

}  // namespace cr
