#pragma once
// Small scenes of the bowling mode on the real engine (physics, services, UI): the screens, the
// mode's GameManager, and pieces added by the test that needs them. The thrower's pieces are
// built in code; the collectible items, machines, finish volume and obstacle are copies of the
// shipped templates, so their layouts are tested with them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bowling/ball.h"
#include "bowling/ball_collector_manager.h"
#include "bowling/game_manager.h"
#include "bowling/player.h"
#include "bowling/power_arrow.h"
#include "bowling/stackable_objects.h"
#include "bowling/test.h"
#include "frame/swerve_movement.h"
#include "frame/transform_door_manager.h"
#include "frame/ui_manager.h"
#include "game/game_setup.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/raise_log.h"
#include "support/stepping.h"
#include "support/touch.h"

namespace cr::test::bowling {


class BowlingScene {
  // Templates first: the world that refers to them goes before they do.
  Registry registry_;
  std::unique_ptr<Content> templates_;

 public:
  BowlingScene() {
    RegisterGame(registry_);
    InstallEngine(world);
    world.BeginSetupBatch();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    screens = &canvas.AddComponent<UIManager>();
    GameObject& success = world.CreateObject("FullscreenSuccess", &canvas);
    world.CreateObject("Continue", &success).AddComponent<Button>();
    success.SetActive(false);
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& floor = world.CreateObject("Floor");
    floor.SetPosition({0.0f, -0.5f, 50.0f});
    floor.AddComponent<BoxCollider>().size = {40.0f, 1.0f, 200.0f};
    world.EndSetupBatch();
  }

  World world;
  Touch touch{world};
  RaiseLog raises{world};
  UIManager* screens = nullptr;
  GameManager* game = nullptr;

  void Frame() { world.Step(kFrame); }
  void Run(double seconds) { RunSeconds(world, seconds); }
  void RunUntil(double time) { test::RunUntil(world, time); }

  // --- The thrower ------------------------------------------------------------------------------

  /// The runner at `at`: a character controller, the swerve movement (sideways gain 2) and Player.
  Player& AddPlayer(Vec3 at) {
    world.BeginSetupBatch();
    GameObject& runner = world.CreateObject("Runner");
    runner.SetPosition(at);
    auto& controller = runner.AddComponent<CharacterController>();
    controller.center = {0.0f, 1.0f, 0.0f};
    runner.AddComponent<SwerveMovement>().speedInXAxis = 2.0f;
    auto& player = runner.AddComponent<Player>();
    world.EndSetupBatch();
    return player;
  }
  Player& player() const { return *world.FindFirst<Player>(); }
  SwerveMovement& swerve() const { return *world.FindFirst<SwerveMovement>(); }
  /// Moves the runner to `z` (it is teleported; the physics step sees it there).
  void PutPlayerAt(float z) const {
    GameObject& runner = player().gameObject();
    const Vec3 at = runner.position();
    runner.SetPosition({at.x, at.y, z});
  }

  /// A trigger volume across the road at `z` with `tag` ("Finish", "ThrowBallArea").
  GameObject& AddVolume(std::string tag, float z) {
    world.BeginSetupBatch();
    GameObject& volume = world.CreateObject(tag);
    volume.SetTag(std::move(tag));
    volume.SetPosition({0.0f, 0.0f, z});
    auto& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0.0f, 2.0f, 0.0f};
    box.size = {16.0f, 4.0f, 1.0f};
    world.EndSetupBatch();
    return volume;
  }

  /// The ball to throw at `at`: a 5 kg rigid body with a unit sphere and Ball placed disabled,
  /// pushed by (aim - ball) x 40 x the frame time.
  Ball& AddBall(Vec3 at) {
    world.BeginSetupBatch();
    GameObject& object = world.CreateObject("ThrowBall");
    object.SetPosition(at);
    object.AddComponent<Rigidbody>().mass = 5.0f;
    object.AddComponent<SphereCollider>().radius = 1.0f;
    auto& ball = object.AddComponent<Ball>();
    ball.launchForce = 40.0f;
    ball.SetEnabled(false);
    world.EndSetupBatch();
    game->bowlingBall = &object;
    return ball;
  }
  Ball& ball() const { return *world.FindFirst<Ball>(); }

  /// The aim: an arrow at `at` with a swing animator (placed disabled, as PowerArrow leaves it)
  /// and the marker at its root turned so that its ray runs along the arrow (+z); a wall across
  /// the lane at z = `wallZ`, which the ray meets; and the power bar's fill on a screen canvas,
  /// placed inactive.
  PowerArrow& AddAim(Vec3 at, float wallZ) {
    world.BeginSetupBatch();
    GameObject& wall = world.CreateObject("Wall");
    wall.SetPosition({0.0f, 2.0f, wallZ + 0.5f});
    wall.AddComponent<BoxCollider>().size = {20.0f, 4.0f, 1.0f};
    GameObject& holder = world.CreateObject("Aim");
    GameObject& arrow = world.CreateObject("Arrow", &holder);
    arrow.SetPosition(at);
    auto& swing = arrow.AddComponent<Animator>();
    AnimState state;
    state.name = "Swing";
    state.loop = true;
    swing.states.push_back(std::move(state));
    GameObject& marker = world.CreateObject("Marker", &arrow);
    marker.SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    marker.AddComponent<Test>();
    GameObject& bar = world.CreateObject("PowerBar", world.Find("Canvas"));
    auto& fill = world.CreateObject("Fill", &bar).AddComponent<Image>();
    fill.SetType(ImageType::Filled);
    fill.SetFillAmount(0.0f);
    bar.SetActive(false);
    auto& aim = holder.AddComponent<PowerArrow>();
    aim.arrowAnim = &swing;
    aim.arrow = &arrow;
    aim.powerBarMask = &fill;
    world.EndSetupBatch();
    return aim;
  }
  PowerArrow& aim() const { return *world.FindFirst<PowerArrow>(); }
  Animator& swing() const { return *world.Find("Arrow")->GetComponent<Animator>(); }
  Image& fill() const { return *aim().powerBarMask; }

  /// A money object at `at`, placed inactive, added to the GameManager's list.
  GameObject& AddMoney(Vec3 at) {
    GameObject& money = world.CreateObject("Money" + std::to_string(game->moneyList.size()));
    money.SetPosition(at);
    money.SetActive(false);
    game->moneyList.emplace_back(&money);
    return money;
  }

  // --- Collectible items, from the shipped templates --------------------------------------------

  /// A copy of the shipped template `name` at `at`.
  GameObject& AddTemplate(std::string_view name, Vec3 at) {
    const Prefab* prefab = Templates().FindPrefab(name);
    EXPECT_NE(prefab, nullptr) << name;
    return world.Instantiate(*prefab, at, kIdentityRotation);
  }
  /// A "BowlingItem" copy of form `form` lying loose at `at`.
  StackableObjects& AddItem(Vec3 at, StackableObjects::BallType form) {
    GameObject& item = AddTemplate("BowlingItem", at);
    auto& forms = *item.GetComponent<StackableObjects>();
    forms.ballType = form;
    forms.OnValidate();
    return forms;
  }
  /// A "BowlingMachine" copy of `type` across the road at `z`.
  GameObject& AddMachine(float z, TransformDoorManager::TransformType type) {
    GameObject& machine = AddTemplate("BowlingMachine", {0.0f, 0.0f, z});
    auto& models = *machine.GetComponent<TransformDoorManager>();
    models.type = type;
    models.OnValidate();
    return machine;
  }
  /// The collector with `count` slots at x = -5, 2 units up, z = 100, 103, ...
  BallCollectorManager& AddSlots(int count) {
    GameObject& rack = world.CreateObject("Rack");
    auto& collector = rack.AddComponent<BallCollectorManager>();
    for (int i = 0; i < count; ++i) {
      GameObject& slot = world.CreateObject("Slot" + std::to_string(i), &rack);
      slot.SetPosition(SlotAt(i));
      collector.balls.emplace_back(&slot);
    }
    return collector;
  }
  static Vec3 SlotAt(int i) { return {-5.0f, 2.0f, 100.0f + 3.0f * static_cast<float>(i)}; }

  /// Carries `item` along z to `toZ`, half a unit a frame, the way a chain carries it.
  void Carry(GameObject& item, float toZ) {
    while (item.position().z < toZ) {
      const Vec3 at = item.position();
      item.SetPosition({at.x, at.y, std::min(toZ, at.z + 0.5f)});
      Frame();
    }
  }

 private:
  Content& Templates() {
    if (!templates_) {
      templates_ = std::make_unique<Content>();
      std::vector<ContentError> errors;
      templates_->Load(CHAINRUN_CONTENT_DIR, registry_, world.assets(), errors);
      EXPECT_TRUE(errors.empty()) << errors.front().ToString();
      world.SetSceneSource(templates_.get());
    }
    return *templates_;
  }
};

}  // namespace cr::test::bowling
