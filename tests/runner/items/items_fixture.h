#pragma once
// A headless runner scene for the item tests, built in code: the runner (a mover with a
// character controller, the runner with its money label, the chain owner tagged "Player" 2 units
// ahead), the effects service with a few road colours, a wallet, the finish camera and finish
// row start, and items built like the game's rocks (raw model with a chip group, pressed model,
// punched model with two material slots). Frames are 1/64 s, so waits end on known frames.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/money_manager.h"
#include "platform/constraint.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"
#include "runner/items/g_manager.h"
#include "runner/items/interaction_object_door.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"

namespace cr::test {

class ItemsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  /// Road colours the effects service has materials for.
  static constexpr int kColours = 4;
  static constexpr Vec3 kFinishRowStart{0.0f, 1.0f, 100.0f};
  /// Yaw of the finish camera, degrees.
  static constexpr float kFinishCamYaw = 30.0f;

  ItemsTest();

  void RunFrames(int frames);
  void RunSeconds(double seconds);
  /// Moves the runner forward at `speed` units per second, frame by frame, until the mover has
  /// passed `z`.
  void RunTo(float z, float speed = 20.0f);

  /// A loose item ("Platform") at `position`, price `price`.
  Stackable& MakeItem(const std::string& name, Vec3 position, int price = 1);
  /// `count` items joined to the front of the chain in order, as a pick-up joins them; the
  /// label counts their prices. Returns them nearest the runner first.
  std::vector<Stackable*> Chain(int count, int price = 1);
  /// A gate with InteractionObjectDoor (price 2) at z on the road, named `name`.
  GameObject& MakeGate(const std::string& name, float z, int price = 2);
  /// A trigger volume tagged `tag` under `parent` (the scene root when none) at world `position`.
  GameObject& MakeTrigger(const std::string& name, const std::string& tag, Vec3 position, GameObject* parent = nullptr,
                          Vec3 size = Vec3{14.0f, 4.0f, 1.0f});
  /// A colour road under `gate` with two baths of `left` and `right` colour, started.
  GameObject& MakeColourRoad(GameObject& gate, int left, int right);

  int ChainLength() const { return static_cast<int>(chain->platformList.size()); }
  bool InChain(const Stackable& item) const { return chain->IndexOf(item.gameObject()) >= 1; }
  /// For items a machine may have destroyed meanwhile: a destroyed item is not in the chain.
  bool InChain(const ObjectRef& item) const { return item && chain->IndexOf(*item) >= 1; }
  static std::vector<ObjectRef> Refs(const std::vector<Stackable*>& items) {
    std::vector<ObjectRef> refs;
    for (const Stackable* item : items) refs.emplace_back(&item->gameObject());
    return refs;
  }
  int HapticCount(HapticType type) const;
  /// A went machine across the road at z, its way points 2, 4 and 5 units beyond it and
  /// sinking below the road.
  GameObject& MakeWent(float z);

  /// Texts of the active labels of the plus-text pool; only those within 2 units of `near`
  /// when given.
  std::vector<std::string> ShownLabels(std::optional<Vec3> near = std::nullopt) const;
  /// Copies of a template in the scene (effects, ball colliders).
  int CopyCount(const std::string& templateName) const;
  /// Index of the model "Stages" shows (-1 for none, -2 for more than one).
  static int ShownStage(const Stackable& item);
  static GameObject& StagesOf(const Stackable& item) { return *item.gameObject().FindChild("Stages"); }

  World world;
  MoneyManager* wallet = nullptr;
  GManager* effects = nullptr;
  PlayerX* runner = nullptr;
  SwerveInput* mover = nullptr;
  MainPlatformManager* chain = nullptr;
  VirtualCamera* finishCam = nullptr;
  std::vector<const Material*> main;
  std::vector<const Material*> second;
  std::vector<const Material*> water;

 private:
  void BuildRunner();
  void BuildEffects();

  LambdaPrefab plusText_;
  LambdaPrefab smoke_;
  LambdaPrefab punchinStone_;
  LambdaPrefab confetti_;
  LambdaPrefab ballCollider_;
};

/// Component-wise closeness of two vectors, for EXPECT_TRUE with a readable failure.
::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

}  // namespace cr::test
