#include "platform/sdl/scene_pass.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/frustum.h"
#include "platform/sdl/scene_shaders.h"
#include "platform/sdl/screen_mapping.h"

namespace cr {

namespace {

// The shadowed area: a square this many world units to each side of a point this far ahead of
// the camera, which covers a runner's road from the runner to well past the chain.
constexpr float kShadowRadius = 30.0f;
constexpr float kShadowAhead = 20.0f;
// Fog from this distance to that, world units: far road fades into the sky colour.
constexpr float kFogStart = 80.0f;
constexpr float kFogEnd = 320.0f;

constexpr std::array<Mesh, 6> kMeshes = {Mesh::Cube, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Plane, Mesh::Quad};

// Curved primitives finest first, and the radius in pixels (on screen, or in the shadow map)
// from which each level is used: below it, a coarser cut looks the same, and a software
// rasterizer shades a whole block of pixels for every tiny triangle it would draw.
constexpr std::array<Tessellation, 3> kDetails = {{{20, 12}, {12, 8}, {8, 6}}};
constexpr std::array<float, 3> kDetailFromPixels = {48.0f, 16.0f, 0.0f};

// Meshes this large in the world (road, ground, walls) are drawn after the rest, so most of
// what they cover is already hidden behind nearer things and skips their shading.
constexpr float kBackdropRadius = 10.0f;

// Radius of a sphere around each primitive's origin that holds all of it, at unit scale.
float BoundingRadius(Mesh mesh) {
  switch (mesh) {
    case Mesh::Cube: return 0.8661f;
    case Mesh::Sphere: return 0.5f;
    case Mesh::Cylinder: return 1.1181f;
    case Mesh::Capsule: return 1.0f;
    case Mesh::Plane: return 7.0711f;
    case Mesh::Quad: return 0.7072f;
  }
  return 8.0f;
}

float WorldRadius(const MeshDraw& draw) {
  const glm::mat3 linear(draw.model);
  const float largest = glm::max(glm::length(linear[0]), glm::max(glm::length(linear[1]), glm::length(linear[2])));
  return BoundingRadius(draw.mesh) * largest;
}

bool Visible(const Frustum& frustum, const MeshDraw& draw) {
  return frustum.Overlaps(Vec3(draw.model[3]), WorldRadius(draw));
}

bool Curved(Mesh mesh) { return mesh == Mesh::Sphere || mesh == Mesh::Cylinder || mesh == Mesh::Capsule; }

int DetailFor(const MeshDraw& draw, float pixels) {
  if (!Curved(draw.mesh)) return 0;
  int detail = 0;
  while (pixels < kDetailFromPixels[static_cast<std::size_t>(detail)]) ++detail;
  return detail;
}

// Level of detail on screen: the bounding radius in pixels of a viewport `height` pixels high.
int ScreenDetail(const MeshDraw& draw, const CameraFrame& camera, const Mat4& viewProj, float height) {
  const float w = (viewProj * Vec4(Vec3(draw.model[3]), 1.0f)).w;
  if (w <= 1e-3f) return 0;
  return DetailFor(draw, WorldRadius(draw) * camera.projection[1][1] / w * height * 0.5f);
}

bool Backdrop(const MeshDraw& draw) { return WorldRadius(draw) > kBackdropRadius; }

float DistanceSquared(const MeshDraw& draw, Vec3 eye) {
  const Vec3 d = Vec3(draw.model[3]) - eye;
  return glm::dot(d, d);
}

}  // namespace

bool ScenePass::Init(ProgramCache& programs, std::string& error) {
  programs_ = &programs;
  if (!BuildLit(0, error)) return false;
  if (!depth_.Build(programs, "depth", kDepthVertexShader, kDepthFragmentShader, error)) return false;
  depthLight_ = depth_.Uniform("uLightViewProj");
  for (Mesh mesh : kMeshes)
    for (std::size_t d = 0; d < (Curved(mesh) ? kDetails.size() : 1); ++d)
      meshes_[static_cast<std::size_t>(mesh)][d] = std::make_unique<GlMesh>(BuildPrimitive(mesh, kDetails[d]));
  shadow_ = std::make_unique<ShadowMap>();
  batch_ = std::make_unique<InstanceBatch>();
  return true;
}

bool ScenePass::BuildLit(int pattern, std::string& error) {
  LitProgram& lit = lit_[static_cast<std::size_t>(pattern)];
  const std::string defines = "#define PATTERN " + std::to_string(pattern) + "\n";
  if (!lit.program.Build(*programs_, "lit", kLitVertexShader, kLitFragmentShader, error, defines.c_str())) return false;
  const GlProgram& p = lit.program;
  lit.viewProj = p.Uniform("uViewProj");
  lit.lightViewProj = p.Uniform("uLightViewProj");
  lit.normalOffset = p.Uniform("uNormalOffset");
  lit.lightDir = p.Uniform("uLightDir");
  lit.lightColor = p.Uniform("uLightColor");
  lit.ambient = p.Uniform("uAmbient");
  lit.cameraPos = p.Uniform("uCameraPos");
  lit.fogColor = p.Uniform("uFogColor");
  lit.fog = p.Uniform("uFog");
  p.Use();
  glUniform1i(p.Uniform("uShadowMap"), 0);
  lit.built = true;
  return true;
}

// The plain program compiled at start-up, so a pattern the driver refuses (it takes the same
// source) is drawn plain rather than not at all, and said once.
void ScenePass::BuildPatternsShown() {
  for (const auto* list : {&opaque_, &translucent_}) {
    for (const SortedDraw& sorted : *list) {
      const auto pattern = static_cast<std::size_t>(sorted.draw->pattern);
      if (lit_[pattern].built || refused_[pattern]) continue;
      std::string error;
      refused_[pattern] = !BuildLit(static_cast<int>(pattern), error);
      if (refused_[pattern]) std::fprintf(stderr, "chainrun: %s; drawing that pattern plain\n", error.c_str());
    }
  }
}

const ScenePass::LitProgram& ScenePass::LitFor(Pattern pattern) const {
  const LitProgram& lit = lit_[static_cast<std::size_t>(pattern)];
  return lit.built ? lit : lit_[0];
}

void ScenePass::Draw(const SceneFrame& frame, GLuint framebuffer, const PixelRect& viewport) {
  if (!frame.hasCamera) return;
  const Mat4 lightViewProj = ShadowMap::FitLight(
      frame.light.direction, frame.camera.position + frame.camera.forward * kShadowAhead, kShadowRadius);
  Sort(frame, lightViewProj, static_cast<float>(viewport.height));
  BuildPatternsShown();
  batch_->Clear();
  const auto opaque = batch_->Add(opaque_);
  const auto translucent = batch_->Add(translucent_);
  const auto casters = batch_->Add(casters_);
  batch_->Upload();
  if (ShadowsMoved(lightViewProj)) RenderShadows(batch_->Runs(casters), lightViewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  SetFrameUniforms(frame, lightViewProj);
  RenderLit(batch_->Runs(opaque), batch_->Runs(translucent));
  glBindVertexArray(0);
}

void ScenePass::Sort(const SceneFrame& frame, const Mat4& lightViewProj, float viewportHeight) {
  opaque_.clear();
  translucent_.clear();
  casters_.clear();
  const Mat4 viewProj = frame.camera.projection * frame.camera.view;
  const Frustum view(viewProj);
  const Frustum lightBox(lightViewProj);
  const float shadowTexel = 2.0f * kShadowRadius / static_cast<float>(ShadowMap::kResolution);
  for (const MeshDraw& draw : frame.meshes) {
    const bool solid = draw.color.a >= 1.0f;
    // See-through meshes would throw shadows as dark as solid ones; they cast none.
    if (solid && draw.castsShadow && Visible(lightBox, draw))
      casters_.push_back({&draw, DetailFor(draw, WorldRadius(draw) / shadowTexel)});
    if (!Visible(view, draw)) continue;
    const SortedDraw sorted{&draw, ScreenDetail(draw, frame.camera, viewProj, viewportHeight)};
    if (solid)
      opaque_.push_back(sorted);
    else if (draw.color.a > 0.0f)
      translucent_.push_back(sorted);
  }
  const Vec3 eye = frame.camera.position;
  std::sort(opaque_.begin(), opaque_.end(), [eye](const SortedDraw& a, const SortedDraw& b) {
    const MeshDraw& x = *a.draw;
    const MeshDraw& y = *b.draw;
    if (Backdrop(x) != Backdrop(y)) return Backdrop(y);
    if (x.pattern != y.pattern) return x.pattern < y.pattern;
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    if (a.detail != b.detail) return a.detail < b.detail;
    return DistanceSquared(x, eye) < DistanceSquared(y, eye);
  });
  // Farthest first, over the opaque scene, without hiding what lies behind each other.
  std::sort(translucent_.begin(), translucent_.end(), [eye](const SortedDraw& a, const SortedDraw& b) {
    return DistanceSquared(*a.draw, eye) > DistanceSquared(*b.draw, eye);
  });
  // In the frame's order within a primitive (the pointers run along one list), so an unchanged
  // scene lists its casters the same way every frame.
  std::sort(casters_.begin(), casters_.end(), [](const SortedDraw& a, const SortedDraw& b) {
    if (a.draw->mesh != b.draw->mesh) return a.draw->mesh < b.draw->mesh;
    if (a.detail != b.detail) return a.detail < b.detail;
    return a.draw < b.draw;
  });
}

bool ScenePass::ShadowsMoved(const Mat4& lightViewProj) {
  bool same = lightViewProj == drawnLight_ && casters_.size() == drawnCasters_.size();
  for (std::size_t i = 0; same && i < casters_.size(); ++i)
    same = drawnCasters_[i] == Caster{casters_[i].draw->mesh, casters_[i].draw->model};
  if (same) return false;
  drawnLight_ = lightViewProj;
  drawnCasters_.clear();
  for (const SortedDraw& caster : casters_) drawnCasters_.push_back({caster.draw->mesh, caster.draw->model});
  return true;
}

void ScenePass::RenderShadows(std::span<const InstanceRun> runs, const Mat4& lightViewProj) {
  shadow_->BeginRender();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin and open shapes (quads, planes) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 4.0f);
  depth_.Use();
  glUniformMatrix4fv(depthLight_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (const InstanceRun& run : runs) batch_->Draw(MeshFor(run), run);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::RenderLit(std::span<const InstanceRun> opaque, std::span<const InstanceRun> translucent) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  shadow_->BindTexture(0);
  DrawRuns(opaque);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawRuns(translucent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

void ScenePass::DrawRuns(std::span<const InstanceRun> runs) const {
  for (const InstanceRun& run : runs) {
    LitFor(run.pattern).program.Use();
    // The camera space is left-handed, so faces wound counter-clockwise seen from outside arrive
    // clockwise on screen; a mirroring scale turns them round again.
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    batch_->Draw(MeshFor(run), run);
  }
}

void ScenePass::SetFrameUniforms(const SceneFrame& frame, const Mat4& lightViewProj) const {
  const Mat4 viewProj = frame.camera.projection * frame.camera.view;
  const float fogEnd = glm::min(kFogEnd, frame.camera.farClip);
  const float texel = 1.0f / static_cast<float>(ShadowMap::kResolution);
  for (const LitProgram& lit : lit_) {
    if (!lit.built) continue;
    lit.program.Use();
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform1f(lit.normalOffset, 2.0f * kShadowRadius * texel * 1.5f);
    glUniform3fv(lit.lightDir, 1, glm::value_ptr(frame.light.direction));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(frame.light.color));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(frame.light.ambient));
    glUniform3fv(lit.cameraPos, 1, glm::value_ptr(frame.camera.position));
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(Vec3(frame.camera.background)));
    glUniform2f(lit.fog, glm::min(kFogStart, fogEnd * 0.5f), fogEnd);
  }
}

}  // namespace cr
