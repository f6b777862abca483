// Cost of one frame of a runner level's player: the mover following a dragging finger, the
// runner, and a chain of items each following the one before it and easing sideways.
//
// Each iteration is one World::Step of 0.02 s (one physics step) in steady state: the chain is
// built and settled before timing, the finger moves every frame so the whole chain keeps
// swerving, and nothing joins or leaves. The physics variant includes the Bullet step with every
// item's trigger sphere and kinematic body; the other measures the game side alone (swerve,
// sideways follows, fall check, parent constraints). `per_item` divides a frame by the items.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frame/tags.h"
#include "platform/constraint.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/spin.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"

namespace {

constexpr float kFrame = 0.02f;

/// A finger sweeping left and right across 200 pixels, one move per frame.
class SweepingFinger final : public cr::InputSource {
 public:
  void Poll(double /*now*/, std::vector<cr::InputEvent>& out) override {
    cr::InputEvent e;
    e.kind = started_ ? cr::InputEvent::Kind::Move : cr::InputEvent::Kind::Down;
    started_ = true;
    step_ = (step_ + 1) % 40;
    const int phase = step_ < 20 ? step_ : 40 - step_;
    e.position = cr::Vec2{170.0f + 10.0f * static_cast<float>(phase), 400.0f};
    out.push_back(e);
  }

 private:
  bool started_ = false;
  int step_ = 0;
};

struct RunnerScene {
  cr::World world;
  SweepingFinger finger;
  cr::MainPlatformManager* chain = nullptr;

  RunnerScene(int items, bool physics) {
    cr::InstallServices(world);
    cr::InstallUi(world);
    if (physics) cr::InstallPhysics(world);
    world.input().SetSource(&finger);
    world.BeginSetupBatch();
    cr::GameObject& mover = world.CreateObject("Runner");
    mover.AddComponent<cr::CharacterController>();
    cr::SwerveInput& swerve = mover.AddComponent<cr::SwerveInput>();
    swerve.speedInXAxis = 2.0f;
    swerve.speedInZAxis = 10.0f;
    cr::GameObject& owner = world.CreateObject("PlayerTrigger", &mover);
    owner.SetTag(std::string(cr::Tags::Player));
    chain = &owner.AddComponent<cr::MainPlatformManager>();
    owner.AddComponent<cr::PlatformManager>();
    Volume(owner);
    cr::GameObject& body = world.CreateObject("Model", &mover);
    body.AddComponent<cr::PlayerX>().Etiket = &world.CreateObject("Etiket", &body).AddComponent<cr::WorldText>();
    world.EndSetupBatch();

    cr::GameObject* front = &owner;
    for (int k = 1; k <= items; ++k) {
      cr::GameObject& item = Item(k);
      front->GetComponent<cr::PlatformManager>()->ParentCons(item);
      front = &item;
    }
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
  }

  static void Volume(cr::GameObject& object) {
    object.AddComponent<cr::Rigidbody>().isKinematic = true;
    auto& sphere = object.AddComponent<cr::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1.0f;
  }

  cr::GameObject& Item(int k) {
    cr::GameObject& item = world.CreateObject("Stackable");
    item.SetTag(std::string(cr::Tags::Rock));
    item.SetPosition(cr::Vec3{0.0f, 0.0f, 3.0f * static_cast<float>(k)});
    Volume(item);
    item.AddComponent<cr::Stackable>();
    auto& constraint = item.AddComponent<cr::ParentConstraint>();
    constraint.translationAxis = cr::ConstraintAxes{false, true, true};
    item.AddComponent<cr::PlatformManager>();
    world.CreateObject("Stages", &item).AddComponent<cr::Spin>();
    return item;
  }
};

void RunFrames(benchmark::State& state, bool physics) {
  const int items = static_cast<int>(state.range(0));
  RunnerScene scene(items, physics);
  for (auto _ : state) scene.world.Step(kFrame);
  if (static_cast<int>(scene.chain->platformList.size()) != items + 1) state.SkipWithError("the chain broke");
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RunnerFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_RunnerFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_RunnerFrameGameSideOnly(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_RunnerFrameGameSideOnly)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
