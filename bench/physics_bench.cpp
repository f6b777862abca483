// One physics step in a level-sized scene: 200 static colliders, 20 triggers and 20 kinematic
// bodies that move every step, through the real frame loop. Target: under 0.5 ms per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics.h"
#include "platform/world.h"

namespace cr {
namespace {

constexpr float kStep = 0.02f;

// Drifts its object along the road and back, crossing the triggers.
class Drifter : public Component {
 public:
  explicit Drifter(float phase) : phase_(phase) {}
  void FixedUpdate() override {
    phase_ += world().fixedDeltaTime();
    Vec3 p = gameObject().position();
    p.z = 100.0f * (0.5f + 0.5f * std::sin(phase_ * 0.5f));
    gameObject().SetPosition(p);
  }

 private:
  float phase_;
};

// Counts overlaps so the trigger callbacks do some work.
class Counter : public Component {
 public:
  long count = 0;
  void OnTriggerEnter(Collider&) override { ++count; }
  void OnTriggerStay(Collider&) override { ++count; }
  void OnTriggerExit(Collider&) override { ++count; }
};

// Builds the scene; returns the triggers' counters.
std::vector<Counter*> BuildLevel(World& world) {
  std::vector<Counter*> counters;
  GameObject& road = world.CreateObject("road");
  road.SetPosition(Vec3{0.0f, -0.5f, 50.0f});
  road.AddComponent<BoxCollider>().size = Vec3{12.0f, 1.0f, 110.0f};
  for (int i = 1; i < 200; ++i) {  // the road plus 199 props along its sides
    GameObject& prop = world.CreateObject("prop");
    const float side = i % 2 == 0 ? -7.0f : 7.0f;
    prop.SetPosition(Vec3{side, 0.5f, static_cast<float>(i / 2)});
    prop.AddComponent<BoxCollider>();
  }
  for (int i = 0; i < 20; ++i) {
    GameObject& gate = world.CreateObject("gate");
    gate.SetPosition(Vec3{0.0f, 1.0f, 5.0f * static_cast<float>(i)});
    auto& box = gate.AddComponent<BoxCollider>();
    box.size = Vec3{10.0f, 2.0f, 1.0f};
    box.isTrigger = true;
    counters.push_back(&gate.AddComponent<Counter>());
  }
  for (int i = 0; i < 20; ++i) {
    GameObject& item = world.CreateObject("item");
    item.SetPosition(Vec3{-4.5f + 0.45f * static_cast<float>(i), 0.6f, 0.0f});
    item.AddComponent<SphereCollider>().radius = 0.5f;
    item.AddComponent<Rigidbody>().isKinematic = true;
    item.AddComponent<Drifter>(0.3f * static_cast<float>(i));
  }
  return counters;
}

void BM_PhysicsStep(benchmark::State& state) {
  World world;
  Physics& physics = InstallPhysics(world);
  const std::vector<Counter*> counters = BuildLevel(world);
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  long callsBefore = 0;
  for (const Counter* c : counters) callsBefore += c->count;
  PhysicsProfile total;
  for (auto _ : state) {
    world.Step(kStep);  // exactly one physics step per frame
    const PhysicsProfile& p = physics.profile();
    total.sync += p.sync;
    total.simulate += p.simulate;
    total.writeBack += p.writeBack;
    total.contacts += p.contacts;
    total.events += p.events;
  }
  long calls = -callsBefore;
  for (const Counter* c : counters) calls += c->count;
  const double n = static_cast<double>(state.iterations());
  state.counters["sync_us"] = 1000.0 * total.sync / n;
  state.counters["simulate_us"] = 1000.0 * total.simulate / n;
  state.counters["writeback_us"] = 1000.0 * total.writeBack / n;
  state.counters["contacts_us"] = 1000.0 * total.contacts / n;
  state.counters["events_us"] = 1000.0 * total.events / n;
  state.counters["trigger_calls"] = static_cast<double>(calls) / n;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cr

BENCHMARK_MAIN();
