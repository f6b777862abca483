#pragma once
// Shared set-up for physics tests: a world with physics installed, helpers that place colliders
// and bodies, and a component that logs the physics callbacks it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics.h"
#include "platform/world.h"

namespace cr::test {

/// The default physics step; one frame of this length runs exactly one step.
inline constexpr float kStep = 0.02f;

/// Logs "Enter <other>", "Stay <other>", "Exit <other>" and "Collision <other>".
class EventLog : public Component {
 public:
  std::vector<std::string> entries;
  Collision lastCollision;

  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    lastCollision = collision;
    Note("Collision", *collision.collider);
  }

  int Count(std::string_view entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
  }
  /// Entries since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(entries);
    return taken;
  }

 private:
  void Note(const char* what, const Collider& other) {
    entries.push_back(std::string(what) + " " + other.gameObject().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  Physics& physics = InstallPhysics(world);

  /// Runs `steps` frames of one physics step each.
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kStep);
  }

  GameObject& Box(std::string name, Vec3 position, Vec3 size = Vec3{1.0f}, bool trigger = false) {
    GameObject& object = world.CreateObject(std::move(name));
    object.SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return object;
  }

  GameObject& Ball(std::string name, Vec3 position, float radius = 0.5f, bool trigger = false) {
    GameObject& object = world.CreateObject(std::move(name));
    object.SetPosition(position);
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return object;
  }

  static Rigidbody& Body(GameObject& object, bool kinematic = false, bool gravity = true) {
    auto& body = object.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    body.useGravity = gravity;
    return body;
  }

  static EventLog& Log(GameObject& object) { return object.AddComponent<EventLog>(); }
};

}  // namespace cr::test
