#pragma once
// Small code-built scenes of a hub level: the real engine (physics, services, UI) with the
// screens, the wallet and the camera looking down with +z up the screen; the character walked by
// a finger on the floating joystick; pads, a shelf, a money thrower and the payment spawner.
// Each piece is added by the test that needs it; every builder sets fields before set-up runs.
// A scene can keep its store in a save file, so that a second scene plays a restart.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/money_manager.h"
#include "frame/ui_manager.h"
#include "hub/ball_distributor_manager.h"
#include "hub/buy_new_area.h"
#include "hub/buy_new_thing.h"
#include "hub/idle_character.h"
#include "hub/joystick_control.h"
#include "hub/money_instantiate_system.h"
#include "hub/upgrade_area.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/stepping.h"
#include "support/touch.h"

namespace cr::test::hub {

/// Where the stick is pressed; the screen is 540 x 960.
constexpr Vec2 kStickCentre{270.0f, 300.0f};

/// Serves the templates a hub scene copies at run time.
class Templates final : public SceneSource {
 public:
  int sceneCount() const override { return 0; }
  void BuildScene(World& /*world*/, int /*index*/) override {}
  const Prefab* FindPrefab(std::string_view name) const override {
    for (const Prefab* p : prefabs)
      if (p->name() == name) return p;
    return nullptr;
  }
  std::vector<const Prefab*> prefabs;
};

/// How many haptics of `type` have played.
inline int Haptics(World& world, HapticType type) {
  int n = 0;
  for (const HapticPlay& play : world.haptics().played()) n += play.type == type ? 1 : 0;
  return n;
}

class HubScene {
  // Templates first: the world that refers to them goes before they do.
  LambdaPrefab coin_{"Coin", [](GameObject& o) { o.AddComponent<Image>(); }};
  LambdaPrefab ball_{"ShelfBall", [](GameObject&) {}};
  LambdaPrefab pathMoney_{"PathMoney", [](GameObject&) {}};
  LambdaPrefab spawner_{"MoneyInstantiateSystem", [this](GameObject& o) {
                          o.AddComponent<MoneyInstantiateSystem>();
                          BuildPlaced(pathMoney_, &o).SetActive(false);
                          o.world().CreateObject("PathInstantiatePoint", &o).SetLocalPosition({0.0f, 2.0f, 0.0f});
                        }};
  LambdaPrefab money_{"MoneyPickUp", [](GameObject& o) {
                        o.SetTag("Money");
                        auto& collider = o.AddComponent<SphereCollider>();
                        collider.isTrigger = true;
                        collider.radius = 0.5f;
                      }};
  Templates templates_;

 public:
  /// A hub scene whose store is `store` (none: in memory).
  explicit HubScene(std::unique_ptr<Store> store = nullptr, WorldConfig config = {}) : world(config) {
    templates_.prefabs = {&ball_, &pathMoney_, &spawner_, &money_};
    world.SetSceneSource(&templates_);
    if (store) world.SetStore(std::move(store));
    InstallPhysics(world);
    InstallServices(world);
    InstallUi(world);
    world.BeginSetupBatch();
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0.0f, 30.0f, 0.0f});
    camera.SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>();
    AddScreens();
    world.EndSetupBatch();
  }

  World world;
  Touch finger{world};
  UIManager* screens = nullptr;
  MoneyManager* wallet = nullptr;

  void Run(double seconds) { RunSeconds(world, seconds); }
  /// Taps the start button and lets the character's controls start.
  void StartLevel() {
    world.Step(kFrame);
    screens->TapToStart();
    Run(2 * kFrame);
  }

  /// Holds the stick pushed by `direction` (x right, y up the screen, at most 1) for `seconds`,
  /// then lets go and waits one frame.
  void Walk(Vec2 direction, double seconds) {
    finger.Down(kStickCentre);
    world.Step(kFrame);
    finger.Move(kStickCentre + direction * 50.0f);
    Run(seconds);
    finger.Up();
    world.Step(kFrame);
  }

  /// The character "Player" at `at` (height 3.2), walking 10 units per second, carrying up to
  /// `maxBalls`, with its stack anchor 1 unit above its origin and the "full" notice hidden.
  IdleCharacter& AddCharacter(Vec3 at, int maxBalls = 6) {
    world.BeginSetupBatch();
    GameObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    player.SetPosition({at.x, JoystickControl::kHeight, at.z});
    auto& controller = player.AddComponent<CharacterController>();
    controller.center = {0.0f, -2.0f, 0.0f};
    auto& control = player.AddComponent<JoystickControl>();
    control.movSpeed = 10.0f;
    control.rotSpeed = 720.0f;
    control.SetEnabled(false);
    auto& animator = player.AddComponent<Animator>();
    AnimState idle;
    idle.name = "Idle";
    animator.states = {idle};
    animator.bools = {{"Walk", false}, {"Idle", true}};
    auto& character = player.AddComponent<IdleCharacter>();
    character.maxBallCount = maxBalls;
    character.moneyInstantiateSystem.prefab = &spawner_;
    world.CreateObject("MoneyStackPoint", &player).SetLocalPosition({0.0f, 1.0f, 0.0f});
    GameObject& full = world.CreateObject("FullText");
    full.SetActive(false);
    character.fullText = &full;
    AddJoystick();
    world.EndSetupBatch();
    return character;
  }
  GameObject& player() const { return *world.Find("Player"); }
  IdleCharacter& character() const { return *world.FindFirst<IdleCharacter>(); }
  JoystickControl& control() const { return *world.FindFirst<JoystickControl>(); }

  /// An area unlock pad tagged "NewArea", 4 units square around `at`, with its price `price`.
  BuyNewArea& AddAreaPad(std::string name, float price, Vec3 at) {
    world.BeginSetupBatch();
    GameObject& pad = AddPad(std::move(name), "NewArea", at, true);
    auto& area = pad.AddComponent<BuyNewArea>();
    area.needMoneyCount = price;
    world.EndSetupBatch();
    return area;
  }
  /// A speed pad tagged "UpgradeSpeed" with its first price `price`.
  UpgradeArea& AddUpgradePad(std::string name, float price, Vec3 at) {
    world.BeginSetupBatch();
    GameObject& pad = AddPad(std::move(name), "UpgradeSpeed", at, true);
    auto& upgrade = pad.AddComponent<UpgradeArea>();
    upgrade.needMoneyCount = price;
    world.EndSetupBatch();
    return upgrade;
  }
  /// A pay-in-parts pad with its price `cost`.
  BuyNewThing& AddPartsPad(std::string name, float cost, Vec3 at) {
    world.BeginSetupBatch();
    GameObject& pad = AddPad(std::move(name), "Untagged", at, false);
    auto& parts = pad.AddComponent<BuyNewThing>();
    parts.cost = cost;
    world.EndSetupBatch();
    return parts;
  }
  GameObject& PadChild(std::string_view pad, std::string_view child) const {
    GameObject* canvas = world.Find(pad)->FindChild("Canvas");
    return child == "Canvas" ? *canvas : *canvas->FindChild(child);
  }
  std::string Label(std::string_view pad) const { return PadChild(pad, "TextMP").GetComponent<Text>()->text(); }
  bool AreaOpen(std::string_view pad) const { return world.Find(pad)->FindChild("NewArea")->activeSelf(); }

  /// A shelf of `balls` display balls in a row along +x from `at`, with its area volume.
  BallDistributorManager& AddShelf(int balls, Vec3 at) {
    world.BeginSetupBatch();
    GameObject& shelf = world.CreateObject("Shelf");
    shelf.SetPosition(at);
    auto& distributor = shelf.AddComponent<BallDistributorManager>();
    for (int i = 0; i < balls; ++i) {
      GameObject& ball = BuildPlaced(ball_, &shelf);
      ball.SetLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
      distributor.rafBalls.emplace_back(&ball);
    }
    GameObject& area = world.CreateObject("RafBallArea", &shelf);
    area.SetTag("RafBallArea");
    auto& volume = area.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4.0f, 8.0f, 4.0f};
    world.EndSetupBatch();
    return distributor;
  }

  const Prefab& moneyTemplate() const { return money_; }
  /// Earns `amount` into the wallet at once.
  void Earn(float amount) const { wallet->IncreaseMoneyAndWrite(amount); }

 private:
  /// A copy of `prefab` as the level places one: named like the template.
  GameObject& BuildPlaced(const LambdaPrefab& prefab, GameObject* parent) {
    GameObject& o = prefab.Build(world, parent);
    return o;
  }

  GameObject& AddPad(std::string name, std::string tag, Vec3 at, bool rounded) {
    GameObject& pad = world.CreateObject(std::move(name));
    pad.SetTag(std::move(tag));
    pad.SetPosition(at);
    auto& volume = pad.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4.0f, 8.0f, 4.0f};
    GameObject& canvas = world.CreateObject("Canvas", &pad);
    canvas.AddComponent<Canvas>(CanvasMode::World);
    GameObject& bar = world.CreateObject("Image", &canvas);
    if (rounded) {
      bar.AddComponent<RoundedImage>().SetFillAmount(0.0f);
    } else {
      auto& image = bar.AddComponent<Image>();
      image.SetType(ImageType::Filled);
      image.SetFillAmount(0.0f);
    }
    world.CreateObject("TextMP", &canvas).AddComponent<Text>();
    world.CreateObject("NotEnough", &canvas).SetActive(false);
    if (rounded) world.CreateObject("ImageBg", &canvas).AddComponent<RoundedImage>().SetAlpha(100.0f / 255.0f);
    world.CreateObject("NewArea", &pad).SetActive(false);
    return pad;
  }

  void AddJoystick() {
    GameObject& canvas = *world.Find("Canvas");
    GameObject& stick = world.CreateObject("Joystick", &canvas);
    stick.SetTag("FloatingJoystick");
    auto& rect = stick.AddComponent<UIRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    stick.AddComponent<FloatingJoystick>();
  }

  void AddScreens() {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    screens = &canvas.AddComponent<UIManager>();
    GameObject& start = world.CreateObject("FullscreenButton", &canvas);
    start.AddComponent<Button>();
    start.SetActive(false);
    GameObject& success = world.CreateObject("FullscreenSuccess", &canvas);
    world.CreateObject("Continue", &success).AddComponent<Button>();
    success.SetActive(false);
    GameObject& purse = world.CreateObject("Wallet", &canvas);
    wallet = &purse.AddComponent<MoneyManager>();
    GameObject& icon = world.CreateObject("Icon", &purse);
    icon.SetPosition({500.0f, 900.0f, 0.0f});
    wallet->moneyObject.prefab = &coin_;
    wallet->moneyPoolCount = 20;
    wallet->moneyTargetInUI = &icon;
    wallet->moneyText = &world.CreateObject("Label", &purse).AddComponent<Text>();
  }
};

}  // namespace cr::test::hub
