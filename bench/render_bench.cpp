// Frame time of the renderer at 540 x 960, drawn offscreen and waited for (glFinish), so each
// iteration is one whole frame of GPU work. Under Mesa's llvmpipe this is the software renderer's
// cost; on a GPU it is mostly driver overhead.
//
// BM_RenderFrame draws a runner-like scene of about 200 meshes built in code. BM_RenderLevel
// draws a shipped level from the content folder, played headless with its input script up to a
// moment of the run (scene index, seconds): what a player's phone has to draw at that moment.
// Its CPU column is the whole process's CPU time (every rasterizer thread of a software
// renderer), which stays comparable on a busy machine where the real time does not.
//
// Run under xvfb-run where there is no display (SDL's offscreen driver also serves).
#include <benchmark/benchmark.h>

#ifdef CHAINRUN_HAS_WINDOW

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_setup.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/input.h"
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

/// A shipped level, loaded with every game component and played by its input script.
struct Level {
  cr::Registry registry;
  cr::Content content;
  cr::World world;
  std::unique_ptr<cr::ScriptedInput> input;

  /// Plays scene `index` up to `seconds`; false with `error` when the content or script fails.
  bool PlayTo(int index, double seconds, std::string& error) {
    cr::RegisterGame(registry);
    cr::InstallEngine(world);
    std::vector<cr::ContentError> errors;
    if (!content.Load(CHAINRUN_CONTENT_DIR, registry, world.assets(), errors)) {
      error = "content does not load";
      return false;
    }
    world.SetSceneSource(&content);
    const std::string script = std::string(CHAINRUN_CONTENT_DIR) + "/inputs/" + Stem(content.sceneFile(index)) + ".txt";
    input = cr::ScriptedInput::LoadFile(script, error);
    if (!input) return false;
    world.input().SetSource(input.get());
    world.LoadSceneNow(index);
    while (world.time() < seconds) world.Step(1.0f / 60.0f);
    return true;
  }
  ~Level() { world.input().SetSource(nullptr); }

  static std::string Stem(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.find('.'));
  }
};

/// Renders `world` once per iteration at the state's first two arguments (width, height).
void TimeFrames(benchmark::State& state, cr::World& world, int width, int height) {
  cr::ShotSession::Settings settings;
  settings.width = width;
  settings.height = height;
  std::string error;
  const auto session = cr::ShotSession::Open(settings, error);
  if (!session) {
    state.SkipWithError(("cannot render: " + error).c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) session->Render(world);  // warm the driver's shader variants
  session->Finish();
  for (auto _ : state) {
    session->Render(world);
    session->Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderFrame(benchmark::State& state) {
  Scene scene;
  TimeFrames(state, scene.world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({270, 480})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderLevel(benchmark::State& state) {
  Level level;
  std::string error;
  if (!level.PlayTo(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TimeFrames(state, level.world, 540, 960);
}
// Each shipped runner level early in its run, mid-road with its chain grown, and at its finish.
BENCHMARK(BM_RenderLevel)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {4, 12, 20}})
    ->ArgNames({"scene", "second"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

#else

namespace {

void BM_RenderFrame(benchmark::State& state) { state.SkipWithError("built without the window front end"); }
BENCHMARK(BM_RenderFrame);

}  // namespace

#endif

BENCHMARK_MAIN();
