// Frame time of the renderer: a runner-like scene of about 200 meshes at 540 x 960, drawn
// offscreen and waited for (glFinish), so each iteration is one whole frame of GPU work. Under
// Mesa's llvmpipe this is the software renderer's cost; on a GPU it is mostly driver overhead.
//
// Run under xvfb-run where there is no display (SDL's offscreen driver also serves).
#include <benchmark/benchmark.h>

#ifdef CHAINRUN_HAS_WINDOW

#include <array>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/sdl/shot_session.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

constexpr int kItems = 198;  // plus the road and the ground: 200 meshes
constexpr std::array<cr::Mesh, 4> kShapes = {cr::Mesh::Cube, cr::Mesh::Sphere, cr::Mesh::Cylinder, cr::Mesh::Capsule};
constexpr std::array<cr::Pattern, 5> kPatterns = {cr::Pattern::Plain, cr::Pattern::Spotted, cr::Pattern::Patterned,
                                                   cr::Pattern::FlagStripes, cr::Pattern::Rainbow};

cr::MeshRenderer& AddMesh(cr::World& world, cr::Mesh mesh, cr::Vec3 position, cr::Vec3 scale, const cr::Material& m) {
  cr::GameObject& o = world.CreateObject("Mesh");
  o.SetPosition(position);
  o.SetLocalScale(scale);
  auto& renderer = o.AddComponent<cr::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.SetMaterial(cr::MaterialRef{&m});
  return renderer;
}

void AddUi(cr::World& world) {
  cr::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<cr::Canvas>();
  for (int i = 0; i < 4; ++i) {
    cr::GameObject& button = world.CreateObject("Upgrade", &canvas);
    auto& rect = button.AddComponent<cr::UIRect>();
    rect.SetSizeDelta({110.0f, 110.0f});
    rect.SetAnchoredPosition({-195.0f + 130.0f * static_cast<float>(i), -380.0f});
    button.AddComponent<cr::RoundedImage>().SetColor({0.2f, 0.6f, 0.9f, 1.0f});
    cr::GameObject& label = world.CreateObject("Level", &button);
    label.AddComponent<cr::UIRect>().SetSizeDelta({110.0f, 40.0f});
    label.AddComponent<cr::Text>().SetText("LVL 12");
  }
  cr::GameObject& level = world.CreateObject("LevelBar", &canvas);
  auto& rect = level.AddComponent<cr::UIRect>();
  rect.SetSizeDelta({300.0f, 60.0f});
  rect.SetAnchoredPosition({0.0f, 420.0f});
  level.AddComponent<cr::Text>().SetText("LVL 7");
}

struct Scene {
  cr::World world;
  Scene() {
    cr::InstallServices(world);
    cr::InstallUi(world);
    cr::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0.0f, 9.0f, -12.0f});
    camera.SetEulerAngles({30.0f, 0.0f, 0.0f});
    camera.AddComponent<cr::Camera>();
    world.CreateObject("Sun").SetEulerAngles({50.0f, -30.0f, 0.0f});
    world.Find("Sun")->AddComponent<cr::DirectionalLight>();
    const cr::Material& ground = world.assets().AddMaterial({"Ground", {0.3f, 0.7f, 0.4f, 1.0f}});
    const cr::Material& road = world.assets().AddMaterial({"Road", {0.55f, 0.55f, 0.6f, 1.0f}});
    AddMesh(world, cr::Mesh::Plane, {0.0f, -0.6f, 90.0f}, {10.0f, 1.0f, 25.0f}, ground);
    AddMesh(world, cr::Mesh::Cube, {0.0f, -0.25f, 90.0f}, {8.0f, 0.5f, 200.0f}, road);
    for (int i = 0; i < kItems; ++i) {
      const float hue = static_cast<float>(i % 22) / 22.0f;
      const cr::Material& m = world.assets().AddMaterial(
          {"Item", {hue, 1.0f - hue, 0.5f, 1.0f}, kPatterns[static_cast<std::size_t>(i % 5)], {1.0f, 1.0f, 1.0f, 1.0f}});
      const cr::Vec3 at{-3.0f + 1.5f * static_cast<float>(i % 5), 0.6f, 1.5f * static_cast<float>(i / 5)};
      AddMesh(world, kShapes[static_cast<std::size_t>(i % 4)], at, cr::Vec3(0.8f), m);
    }
    AddUi(world);
    world.Step(1.0f / 60.0f);
  }
};

void BM_RenderFrame(benchmark::State& state) {
  Scene scene;
  cr::ShotSession::Settings settings;
  settings.width = static_cast<int>(state.range(0));
  settings.height = static_cast<int>(state.range(1));
  std::string error;
  const auto session = cr::ShotSession::Open(settings, error);
  if (!session) {
    state.SkipWithError(("cannot render: " + error).c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) session->Render(scene.world);  // warm the driver's shader variants
  session->Finish();
  for (auto _ : state) {
    session->Render(scene.world);
    session->Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({270, 480})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#else

namespace {

void BM_RenderFrame(benchmark::State& state) { state.SkipWithError("built without the window front end"); }
BENCHMARK(BM_RenderFrame);

}  // namespace

#endif

BENCHMARK_MAIN();
