#include "platform/sdl/scene_pass.h"

#include <algorithm>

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

// Half the height of each primitive along y, for patterns laid out over an object's height.
float HalfHeight(Mesh mesh) { return mesh == Mesh::Cylinder || mesh == Mesh::Capsule ? 1.0f : 0.5f; }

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

Vec3 ScaleOf(const Mat4& model) {
  return {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
}

bool Visible(const Frustum& frustum, const MeshDraw& draw) {
  const Vec3 scale = ScaleOf(draw.model);
  const float largest = glm::max(scale.x, glm::max(scale.y, scale.z));
  return frustum.Overlaps(Vec3(draw.model[3]), BoundingRadius(draw.mesh) * largest);
}

}  // namespace

bool ScenePass::Init(std::string& error) {
  if (!lit_.Build("lit", kLitVertexShader, kLitFragmentShader, error)) return false;
  if (!depth_.Build("depth", kDepthVertexShader, kDepthFragmentShader, error)) return false;
  u_ = {lit_.Uniform("uModel"),       lit_.Uniform("uViewProj"),     lit_.Uniform("uNormalMatrix"),
        lit_.Uniform("uScale"),       lit_.Uniform("uHalfHeight"),   lit_.Uniform("uColor"),
        lit_.Uniform("uSecondary"),   lit_.Uniform("uPattern"),      lit_.Uniform("uLightDir"),
        lit_.Uniform("uLightColor"),  lit_.Uniform("uAmbient"),      lit_.Uniform("uCameraPos"),
        lit_.Uniform("uFogColor"),    lit_.Uniform("uFog"),          lit_.Uniform("uLightViewProj"),
        lit_.Uniform("uShadowTexel"), lit_.Uniform("uNormalOffset"), lit_.Uniform("uShadowMap")};
  depthModel_ = depth_.Uniform("uModel");
  depthLight_ = depth_.Uniform("uLightViewProj");
  for (Mesh mesh : kMeshes) meshes_[static_cast<std::size_t>(mesh)] = std::make_unique<GlMesh>(BuildPrimitive(mesh));
  shadow_ = std::make_unique<ShadowMap>();
  return true;
}

void ScenePass::Draw(const SceneFrame& frame, GLuint framebuffer, const PixelRect& viewport) {
  if (!frame.hasCamera) return;
  const Mat4 lightViewProj = ShadowMap::FitLight(
      frame.light.direction, frame.camera.position + frame.camera.forward * kShadowAhead, kShadowRadius);
  RenderShadows(frame, lightViewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  RenderLit(frame, lightViewProj);
}

void ScenePass::RenderShadows(const SceneFrame& frame, const Mat4& lightViewProj) {
  shadow_->BeginRender();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin and open shapes (quads, planes) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 4.0f);
  depth_.Use();
  glUniformMatrix4fv(depthLight_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  const Frustum lightBox(lightViewProj);
  for (const MeshDraw& draw : frame.meshes) {
    // See-through meshes would throw shadows as dark as solid ones; they cast none.
    if (!draw.castsShadow || draw.color.a < 1.0f || !Visible(lightBox, draw)) continue;
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(draw.model));
    MeshFor(draw.mesh).Draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::RenderLit(const SceneFrame& frame, const Mat4& lightViewProj) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  lit_.Use();
  SetFrameUniforms(frame, lightViewProj);
  const Frustum view(frame.camera.projection * frame.camera.view);
  translucent_.clear();
  for (const MeshDraw& draw : frame.meshes) {
    if (!Visible(view, draw)) continue;
    if (draw.color.a < 1.0f)
      translucent_.push_back({glm::distance(Vec3(draw.model[3]), frame.camera.position), &draw});
    else
      DrawMesh(draw);
  }
  RenderTranslucent();
  glFrontFace(GL_CCW);
}

void ScenePass::RenderTranslucent() {
  // Farthest first, over the opaque scene, without hiding what lies behind each other.
  std::sort(translucent_.begin(), translucent_.end(),
            [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Translucent& t : translucent_)
    if (t.draw->color.a > 0.0f) DrawMesh(*t.draw);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void ScenePass::SetFrameUniforms(const SceneFrame& frame, const Mat4& lightViewProj) const {
  const Mat4 viewProj = frame.camera.projection * frame.camera.view;
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3fv(u_.lightDir, 1, glm::value_ptr(frame.light.direction));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(frame.light.color));
  glUniform3fv(u_.ambient, 1, glm::value_ptr(frame.light.ambient));
  glUniform3fv(u_.cameraPos, 1, glm::value_ptr(frame.camera.position));
  glUniform3fv(u_.fogColor, 1, glm::value_ptr(Vec3(frame.camera.background)));
  const float fogEnd = glm::min(kFogEnd, frame.camera.farClip);
  glUniform2f(u_.fog, glm::min(kFogStart, fogEnd * 0.5f), fogEnd);
  const float texel = 1.0f / static_cast<float>(ShadowMap::kResolution);
  glUniform1f(u_.shadowTexel, texel);
  glUniform1f(u_.normalOffset, 2.0f * kShadowRadius * texel * 1.5f);
  shadow_->BindTexture(0);
  glUniform1i(u_.shadowMap, 0);
}

void ScenePass::DrawMesh(const MeshDraw& draw) const {
  const glm::mat3 linear(draw.model);
  // The camera space is left-handed, so faces wound counter-clockwise seen from outside arrive
  // clockwise on screen; a mirroring scale turns them round again.
  glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(draw.model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform3fv(u_.scale, 1, glm::value_ptr(ScaleOf(draw.model)));
  glUniform1f(u_.halfHeight, HalfHeight(draw.mesh));
  glUniform4fv(u_.color, 1, glm::value_ptr(draw.color));
  glUniform4fv(u_.secondary, 1, glm::value_ptr(draw.secondary));
  glUniform1i(u_.pattern, static_cast<GLint>(draw.pattern));
  MeshFor(draw.mesh).Draw();
}

}  // namespace cr
