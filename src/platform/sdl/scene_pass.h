#pragma once
// The 3D pass: a shadow map from the sun, then every mesh lit and painted.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/gl_mesh.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/instance_batch.h"
#include "platform/sdl/scene_frame.h"
#include "platform/sdl/shadow_map.h"

namespace cr {

struct PixelRect;

/// Opaque meshes first, then those whose colour has alpha below 1, blended from the farthest in
/// without writing depth (and casting no shadow). Meshes are drawn instanced, one draw call per
/// run of equal primitive, detail, pattern and handedness; curved primitives small on screen use
/// coarser cuts; opaque ones go nearest first within a run and the large backdrop last, so
/// hidden pixels fail the depth test before they are shaded. The shadow map is drawn again only
/// when a caster or the light's box has moved. Needs a current GL context for its whole life.
class ScenePass {
 public:
  /// Compiles the plain and the shadow programs and uploads the primitives; false with `error`
  /// on a driver refusal. Each patterned program is compiled when a frame first shows its pattern:
  /// a level without it never pays its compiling or the driver's memory for it. Every program
  /// comes from `programs` where it can; `programs` must outlive the pass.
  bool Init(ProgramCache& programs, std::string& error);
  /// Draws `frame` into `framebuffer` (already cleared) within `viewport`.
  void Draw(const SceneFrame& frame, GLuint framebuffer, const PixelRect& viewport);

 private:
  struct LitProgram {
    bool built = false;
    GlProgram program;
    GLint viewProj, lightViewProj, normalOffset, lightDir, lightColor, ambient, cameraPos, fogColor, fog;
  };
  /// A caster as the shadow map last drew it.
  struct Caster {
    Mesh mesh;
    Mat4 model;
    bool operator==(const Caster&) const = default;
  };
  bool BuildLit(int pattern, std::string& error);
  void BuildPatternsShown();
  const LitProgram& LitFor(Pattern pattern) const;
  void Sort(const SceneFrame& frame, const Mat4& lightViewProj, float viewportHeight);
  bool ShadowsMoved(const Mat4& lightViewProj);
  void RenderShadows(std::span<const InstanceRun> runs, const Mat4& lightViewProj);
  void RenderLit(std::span<const InstanceRun> opaque, std::span<const InstanceRun> translucent);
  void DrawRuns(std::span<const InstanceRun> runs) const;
  void SetFrameUniforms(const SceneFrame& frame, const Mat4& lightViewProj) const;
  const GlMesh& MeshFor(const InstanceRun& run) const {
    return *meshes_[static_cast<std::size_t>(run.mesh)][static_cast<std::size_t>(run.detail)];
  }

  ProgramCache* programs_ = nullptr;
  std::array<LitProgram, 5> lit_;  // one per pattern
  std::array<bool, 5> refused_{};  // patterns whose program the driver would not build
  GlProgram depth_;
  GLint depthLight_ = -1;
  std::array<std::array<std::unique_ptr<GlMesh>, 3>, 6> meshes_;  // by primitive, then level of detail
  std::unique_ptr<ShadowMap> shadow_;
  std::unique_ptr<InstanceBatch> batch_;
  // This frame's meshes in drawing order, kept for their storage.
  std::vector<SortedDraw> opaque_;
  std::vector<SortedDraw> translucent_;
  std::vector<SortedDraw> casters_;
  std::vector<Caster> drawnCasters_;
  Mat4 drawnLight_{0.0f};  // no light matches: the first frame draws the map
};

}  // namespace cr
