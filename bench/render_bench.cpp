// Frame time of the renderer at 540 x 960, drawn offscreen and waited for (glFinish), so each
// iteration is one whole frame of GPU work. Under Mesa's llvmpipe this is the software renderer's
// cost; on a GPU it is mostly driver overhead.
//
// BM_RenderFrame draws a runner-like scene of about 200 meshes built in code. BM_Render/<level>
// draws each shipped level (every scene of the build after the launch scene), played headless by
// its input script or the bot as `chainrun sim` plays it, at two moments: halfway through its play
// ("middle": the chain grown, the hub's areas in use) and one second before its win ("finish":
// the finish row, the pins, the money tower). That is what a player's phone has to draw then.
// The `median_ms` counter is the median of the frames' real times, the figure the 60 frames a
// second goal is judged by; the CPU column is the whole process's CPU time (every rasterizer
// thread of a software renderer), which stays comparable on a busy machine where the real time
// does not. Run as `render_bench --benchmark_filter=hub_plaza` for one level.
//
// Run under xvfb-run where there is no display (SDL's offscreen driver also serves).
#include <benchmark/benchmark.h>

#ifdef CHAINRUN_HAS_WINDOW

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "level_play.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/sdl/shot_session.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

constexpr double kLongestPlay = 120.0;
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

/// Renders `world` once per iteration at `width` x `height` pixels.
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
  std::vector<double> frameMs;
  frameMs.reserve(4096);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    session->Render(world);
    session->Finish();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
  state.counters["median_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderFrame(benchmark::State& state) {
  Scene scene;
  TimeFrames(state, scene.world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({270, 480})->Unit(benchmark::kMillisecond)->UseRealTime();

/// When in a play of `length` game seconds a level is drawn.
using Moment = double (*)(double length);
double Middle(double length) { return 0.5 * length; }
double BeforeTheWin(double length) { return std::max(0.0, length - 1.0); }

/// Plays scene `index` once to its win to learn its length, then again to `moment` of that
/// length, and times its frames there at the phone size.
void RenderLevel(benchmark::State& state, int index, const std::string& script, Moment moment) {
  double length = 0.0;
  std::string error;
  {
    cr::bench::LevelPlay whole;
    if (!whole.Open(script, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    length = whole.Play(index, kLongestPlay);
  }
  cr::bench::LevelPlay level;
  if (!level.Open(script, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.counters["second"] = level.Play(index, moment(length));
  TimeFrames(state, *level.world, 540, 960);
}

/// Two benchmarks per scene of the build after the launch scene, named after its file.
bool RegisterLevels() {
  cr::bench::LevelPlay probe;
  std::string error;
  if (!probe.Open("", error)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return false;
  }
  const struct {
    const char* name;
    Moment moment;
  } moments[] = {{"middle", Middle}, {"finish", BeforeTheWin}};
  for (int index = 1; index < probe.content.sceneCount(); ++index) {
    const std::string script = probe.ScriptOf(index);
    for (const auto& [name, moment] : moments) {
      const std::string benchmark = "BM_Render/" + probe.SceneName(index) + "/" + name;
      benchmark::RegisterBenchmark(benchmark.c_str(), [index, script, moment](benchmark::State& s) {
        RenderLevel(s, index, script, moment);
      })
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime()
          ->UseRealTime();
    }
  }
  return true;
}

}  // namespace

#else

namespace {

void BM_RenderFrame(benchmark::State& state) { state.SkipWithError("built without the window front end"); }
BENCHMARK(BM_RenderFrame);

}  // namespace

#endif

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef CHAINRUN_HAS_WINDOW
  if (!RegisterLevels()) return 1;
#endif
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
