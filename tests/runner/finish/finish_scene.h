#pragma once
// Small code-built scenes of a runner level's finish: the real engine (physics, services, UI) with
// the screens and wallet, the effects service, the runner with its chain owner, the VIP man, the
// aiming arrow with its power bar, the tap-tap hint, the finish cameras and the money tower.
// Each piece is added by the test that needs it; every builder sets fields before set-up runs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/money_manager.h"
#include "frame/ui_manager.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/constraint.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/spin.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "runner/finish/finish_cubes_manager.h"
#include "runner/finish/finish_tap.h"
#include "runner/finish/power_bar_fill.h"
#include "runner/items/g_manager.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "support/raise_log.h"
#include "support/stepping.h"
#include "support/touch.h"

namespace cr::test::finish {


inline AnimState State(std::string name) {
  AnimState state;
  state.name = std::move(name);
  state.loop = true;
  return state;
}

/// A looping state that moves the object at `path` along local x from 0 to 1 in one second.
inline AnimState Sweep(std::string name, std::string path) {
  AnimState state = State(std::move(name));
  AnimTrack track;
  track.path = std::move(path);
  track.keys = {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(1.0f, 0.0f, 0.0f)}};
  state.tracks.push_back(std::move(track));
  return state;
}

inline Animator& AddAnimator(GameObject& object, std::vector<AnimState> states, bool enabled = true) {
  auto& animator = object.AddComponent<Animator>();
  animator.states = std::move(states);
  animator.SetEnabled(enabled);
  return animator;
}

inline VirtualCamera& AddVirtualCamera(World& world, std::string_view name, int priority) {
  auto& cam = world.CreateObject(std::string(name)).AddComponent<VirtualCamera>();
  cam.SetPriority(priority);
  return cam;
}

class FinishScene {
  // Templates first: the world that refers to them goes before they do.
  LambdaPrefab coin_{"Coin", [](GameObject& o) { o.AddComponent<Image>(); }};
  LambdaPrefab plusText_{"PlusText", [](GameObject& o) {
                           o.world().CreateObject("Label", &o).AddComponent<WorldText>();
                         }};
  LambdaPrefab confettiEffect_{"Confetti", [](GameObject&) {}};
  LambdaPrefab moneyStack_{"MoneyStack", [](GameObject&) {}};

 public:
  explicit FinishScene(WorldConfig config = {}) : world(config) {
    InstallPhysics(world);
    InstallServices(world);
    InstallUi(world);
    world.BeginSetupBatch();
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetPosition({0.0f, 6.0f, -10.0f});
    camera.AddComponent<Camera>();
    AddScreens();
    AddEffects();
    world.EndSetupBatch();
  }

  World world;
  Touch touch{world};
  RaiseLog raises{world};
  UIManager* screens = nullptr;
  MoneyManager* wallet = nullptr;
  GManager* effects = nullptr;

  void Run(double seconds) { RunSeconds(world, seconds); }
  void RunUntil(double time) { test::RunUntil(world, time); }

  /// The runner with PlayerX and FinishTap (placed disabled, as in a level), and the chain owner
  /// tagged "Player" with its own chain link.
  PlayerX& AddRunner() {
    world.BeginSetupBatch();
    GameObject& runner = world.CreateObject("Runner");
    auto& player = runner.AddComponent<PlayerX>();
    runner.AddComponent<FinishTap>().SetEnabled(false);
    GameObject& owner = world.CreateObject("ChainOwner");
    owner.SetTag("Player");
    owner.AddComponent<MainPlatformManager>();
    owner.AddComponent<PlatformManager>();
    world.EndSetupBatch();
    return player;
  }
  PlayerX& runner() const { return *world.FindFirst<PlayerX>(); }
  FinishTap& tap() const { return *world.FindFirst<FinishTap>(); }
  MainPlatformManager& chain() const { return *world.FindFirst<MainPlatformManager>(); }

  /// The VIP man at the origin with his hand 2 units up and 1 ahead, and the carrier that takes
  /// him up the money tower.
  GameObject& AddVipMan() {
    world.BeginSetupBatch();
    GameObject& vip = world.CreateObject("VIP_Man");
    AddAnimator(vip, {State("Idle"), State("BowlingThrowing")}).bools.push_back({"jump", false});
    world.CreateObject("BallRef_VIP", &vip).SetLocalPosition({0.0f, 2.0f, 1.0f});
    world.CreateObject("VIP_Man_MoneyRef").SetPosition({0.0f, 0.0f, 60.0f});
    world.EndSetupBatch();
    return vip;
  }

  /// The aiming arrow 1 unit up, its swing and power-bar animators placed disabled, with "ref"
  /// 30 units straight ahead of the VIP man's hand, at its height. With `fillFollowsBar` the
  /// power bar's animation drives the fill; otherwise the test sets the fill itself.
  GameObject& AddArrow(bool fillFollowsBar) {
    world.BeginSetupBatch();
    GameObject& arrow = world.CreateObject("ArrowParent");
    arrow.SetPosition({0.0f, 1.0f, 0.0f});
    AddAnimator(arrow, {State("Swing")}, false);
    GameObject& bar = world.CreateObject("PowerBar", &arrow);
    bar.AddComponent<Canvas>(CanvasMode::World);
    AddAnimator(bar, {Sweep("Charge", "Track/Fill/Level")}, false);
    GameObject& track = world.CreateObject("Track", &bar);
    GameObject& fill = world.CreateObject("Fill", &track);
    auto& image = fill.AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.0f);
    GameObject& level = world.CreateObject("Level", &fill);
    if (fillFollowsBar) fill.AddComponent<PowerBarFill>().marker = &level;
    world.CreateObject("ref", &arrow).SetLocalPosition({0.0f, 1.0f, 31.0f});
    world.EndSetupBatch();
    return arrow;
  }
  Animator& swing() const { return *world.Find("ArrowParent")->GetComponent<Animator>(); }
  Animator& powerBar() const { return *world.Find("PowerBar")->GetComponent<Animator>(); }
  Image& fill() const { return *world.Find("Fill")->GetComponent<Image>(); }

  /// "TutorialUI" with its "TapTap" hint (inactive) and the hint's "ActionText" label.
  Text& AddTutorial() {
    world.BeginSetupBatch();
    GameObject& overlay = world.CreateObject("TutorialUI", world.Find("Canvas"));
    GameObject& hint = world.CreateObject("TapTap", &overlay);
    auto& label = world.CreateObject("ActionText", &hint).AddComponent<Text>();
    label.SetText("Tap");
    hint.SetActive(false);
    world.EndSetupBatch();
    return label;
  }

  /// A finish ball of `mass` kilograms in the VIP man's hand, held as the runner leaves it:
  /// kinematic trigger, collider off, frozen, spin off, still chain entry 1.
  GameObject& AddBallInHand(float mass) {
    world.BeginSetupBatch();
    GameObject& ball = world.CreateObject("Ball", world.Find("BallRef_VIP"));
    auto& body = ball.AddComponent<Rigidbody>();
    body.mass = mass;
    body.isKinematic = true;
    body.useGravity = false;
    body.constraints = RigidbodyConstraints::FreezeAll;
    auto& collider = ball.AddComponent<SphereCollider>();
    collider.isTrigger = true;
    collider.radius = 1.0f;
    collider.SetEnabled(false);
    world.CreateObject("Stages", &ball).AddComponent<Spin>().SetEnabled(false);
    world.EndSetupBatch();
    chain().platformList.emplace_back(&ball);
    return ball;
  }

  /// The three finish cameras.
  void AddFinishCameras() {
    AddVirtualCamera(world, "CM vcam_Finish", 16);
    AddVirtualCamera(world, "CM vcam_Finish_VIPManThrowing", 20).follow = world.Find("VIP_Man");
    AddVirtualCamera(world, "CM vcam_Finish_MoneyStage", 5);
  }

  /// The money tower "FinishMoneyStackCubes" with `floors` floor cubes 4 units apart upward
  /// from y = 2 at z = 60, a marker per floor, and "MoneyPrefab_Ref" placed inactive.
  FinishCubesManager& AddTower(int floors) {
    world.BeginSetupBatch();
    GameObject& tower = world.CreateObject("FinishMoneyStackCubes");
    tower.SetPosition({0.0f, 0.0f, 60.0f});
    auto& manager = tower.AddComponent<FinishCubesManager>();
    manager.MoneyFinishPrefab.prefab = &moneyStack_;
    GameObject& cubes = world.CreateObject("Floors", &tower);
    GameObject& markers = world.CreateObject("Markers", &tower);
    for (int i = 0; i < floors; ++i) {
      GameObject& cube = world.CreateObject("Floor" + std::to_string(i), &cubes);
      cube.SetLocalPosition({0.0f, 2.0f + 4.0f * static_cast<float>(i), 0.0f});
      cube.SetLocalScale(Vec3(0.0f));
      world.CreateObject("Marker" + std::to_string(i), &markers).SetLocalScale(Vec3(0.0f));
    }
    world.CreateObject("MoneyPrefab_Ref", &tower).SetActive(false);
    world.EndSetupBatch();
    return manager;
  }
  GameObject& floor(int i) const { return *world.Find("FinishMoneyStackCubes")->GetChild(0)->GetChild(i); }
  GameObject& marker(int i) const { return *world.Find("FinishMoneyStackCubes")->GetChild(1)->GetChild(i); }
  /// Money stacks placed on the tower so far.
  /// Money stacks shown: active ones (the tower keeps the rest of its stacks inactive).
  int moneyStacks() const {
    return CountActiveChildren(*world.Find("FinishMoneyStackCubes")->FindChild("MoneyPrefab_Ref"));
  }
  /// Confetti shown: copies out of the effects' pool (which keeps its unused copies inactive).
  int confetti() const {
    int shown = 0;
    world.Visit([&](GameObject& o) {
      shown += o.name() == "Confetti(Clone)" ? 1 : 0;
      return true;
    });
    return shown;
  }

  /// Money earned in the level as the wallet counts it.
  void Earn(float amount) const { wallet->IncreaseMoneyAndWrite(amount); }

 private:
  void AddScreens() {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    screens = &canvas.AddComponent<UIManager>();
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
  void AddEffects() {
    GameObject& object = world.CreateObject("GManager");
    effects = &object.AddComponent<GManager>();
    effects->PlusText.prefab = &plusText_;
    effects->ConfettiVFX.prefab = &confettiEffect_;
  }

};

}  // namespace cr::test::finish
