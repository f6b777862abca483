/*
 * Takes a snapshot of a world for drawing: Collect fills the caller's SceneFrame with the main
 * camera, one light and a list of mesh draws, in that order. Only enabled lights and renderers
 * count. The two member vectors are scratch space refilled on each call, and the light and mesh
 * list are reset too, so one SceneFrame can serve frame after frame.
 */
#include "platform/sdl/frame_collector.h"

#include "platform/camera.h"
#include "platform/directional_light.h"
#include "platform/world.h"

namespace cr {

namespace {

// Stands in when a renderer's first material is null, so DrawOf can read colours and pattern
// without further checks.
const Material& Fallback() {
  static const Material white{};
  return white;
}

MeshDraw DrawOf(const MeshRenderer& renderer) {
  const Material* main = renderer.material().get();
  const Material& m = main ? *main : Fallback();
  MeshDraw draw;
  draw.mesh = renderer.mesh;
  draw.model = renderer.gameObject().localToWorld();
  draw.color = m.color;
  draw.pattern = m.pattern;
  draw.castsShadow = renderer.castShadows;
  // A second slot carries the colour that shows through the pattern on two-material parts.
  const Material* second = renderer.materials.size() > 1 ? renderer.materials[1].get() : nullptr;
  // A null second slot counts as absent, and the first material's own secondary colour is used.
  draw.secondary = second ? second->color : m.secondary;
  return draw;
}

CameraFrame CameraOf(const Camera& camera) {
  const GameObject& object = camera.gameObject();
  CameraFrame frame;
  frame.view = camera.viewMatrix();
  frame.projection = camera.projectionMatrix();
  frame.position = object.position();
  frame.forward = object.forward();
  frame.right = object.right();
  frame.up = object.up();
  frame.farClip = camera.farClipPlane;
  frame.background = camera.backgroundColor;
  return frame;
}

}  // namespace

LightFrame FrameCollector::DefaultLight() {
  LightFrame light;
  light.direction = glm::normalize(Vec3(0.35f, -0.8f, 0.5f));
  return light;
}

void FrameCollector::Collect(World& world, SceneFrame& out) {
  const Camera* camera = Camera::Main(world);
  out.hasCamera = camera != nullptr;
  // Without a camera, out.camera keeps its earlier values, so readers must test hasCamera first.
  if (camera) out.camera = CameraOf(*camera);
  CollectLight(world, out);
  CollectMeshes(world, out);
}

void FrameCollector::CollectLight(World& world, SceneFrame& out) {
  lights_.clear();
  world.FindAll(lights_);
  // Written first, so it stands when the loop finds no enabled light.
  out.light = DefaultLight();
  for (const DirectionalLight* light : lights_) {
    if (!light->enabled()) continue;
    out.light.direction = glm::normalize(light->direction());
    // Intensity scales the direct colour only; ambient is taken as it is.
    out.light.color = Vec3(light->color) * light->intensity;
    out.light.ambient = Vec3(light->ambientColor);
    return;
  }
}

void FrameCollector::CollectMeshes(World& world, SceneFrame& out) {
  renderers_.clear();
  out.meshes.clear();
  world.FindAll(renderers_);
  for (const MeshRenderer* renderer : renderers_)
    if (renderer->enabled()) out.meshes.push_back(DrawOf(*renderer));
}

}  // namespace cr
