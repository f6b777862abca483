#pragma once
// The 3D pass: a shadow map from the sun, then every mesh lit and painted.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/gl_mesh.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/scene_frame.h"
#include "platform/sdl/shadow_map.h"

namespace cr {

struct PixelRect;

/// Opaque meshes first, then those whose colour has alpha below 1, blended from the farthest in
/// without writing depth (and casting no shadow). Needs a current GL context for its whole life.
class ScenePass {
 public:
  /// Compiles the programs and uploads the primitives; false with `error` on a driver refusal.
  bool Init(std::string& error);
  /// Draws `frame` into `framebuffer` (already cleared) within `viewport`.
  void Draw(const SceneFrame& frame, GLuint framebuffer, const PixelRect& viewport);

 private:
  struct LitUniforms {
    GLint model, viewProj, normalMatrix, scale, halfHeight, color, secondary, pattern;
    GLint lightDir, lightColor, ambient, cameraPos, fogColor, fog, lightViewProj, shadowTexel, normalOffset, shadowMap;
  };
  void RenderShadows(const SceneFrame& frame, const Mat4& lightViewProj);
  void RenderLit(const SceneFrame& frame, const Mat4& lightViewProj);
  void RenderTranslucent();
  void SetFrameUniforms(const SceneFrame& frame, const Mat4& lightViewProj) const;
  void DrawMesh(const MeshDraw& draw) const;
  const GlMesh& MeshFor(Mesh mesh) const { return *meshes_[static_cast<std::size_t>(mesh)]; }

  GlProgram lit_;
  GlProgram depth_;
  LitUniforms u_{};
  GLint depthModel_ = -1;
  GLint depthLight_ = -1;
  std::array<std::unique_ptr<GlMesh>, 6> meshes_;
  std::unique_ptr<ShadowMap> shadow_;
  struct Translucent {
    float distance;
    const MeshDraw* draw;
  };
  std::vector<Translucent> translucent_;  // this frame's see-through meshes, kept for its storage
};

}  // namespace cr
