/*
 * Builds a small running scene in the ItemsTest constructor and gives tests the helpers to add
 * machines and items, advance the scene and read the results. Materials and wallet come first,
 * then BuildEffects and BuildRunner fill the pointers that the later helpers share, and one frame
 * is run. Chain joins items from MakeItem to the chain, while MakeColourRoad and MakeWent build on
 * MakeTrigger. Time advances in steps of kFrame, through RunFrames or RunTo, so a test decides
 * exactly how many frames pass.
 */
#include "runner/items/items_fixture.h"

#include <cmath>

#include "economy/economy_scenes.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "runner/items/color_changer_road.h"
#include "runner/items/went.h"

namespace cr::test {

namespace {

// A template that builds nothing but its own named root: effects are counted by their copies.
LambdaPrefab Marker(std::string name) {
  return LambdaPrefab(std::move(name), [](GameObject&) {});
}

MeshRenderer& AddRenderer(World& world, const std::string& name, GameObject& parent, int slots = 1) {
  auto& renderer = world.CreateObject(name, &parent).AddComponent<MeshRenderer>();
  renderer.materials.resize(static_cast<std::size_t>(slots));
  return renderer;
}

}  // namespace

ItemsTest::ItemsTest()
    : plusText_("PlusText",
                [](GameObject& root) { root.world().CreateObject("Label", &root).AddComponent<WorldText>(); }),
      smoke_(Marker("SmokeVFX")),
      punchinStone_(Marker("PunchinStoneVFX")),
      confetti_(Marker("ConfettiVFX")),
      ballCollider_("Ball", [](GameObject& root) { root.AddComponent<SphereCollider>().isTrigger = true; }) {
  InstallPhysics(world);
  GameObject& canvas = AddCanvas(world);
  wallet = &AddWallet(world, canvas, 20);
  // Index i means the same road colour in main, second, water and the three lists of the effects
  // service, so a test can compare an item's material with main[i] by pointer.
  for (int i = 0; i < kColours; ++i) {
    const std::string n = std::to_string(i);
    main.push_back(&world.assets().AddMaterial({"Main" + n}));
    second.push_back(&world.assets().AddMaterial({"Second" + n}));
    water.push_back(&world.assets().AddMaterial({"Water" + n}));
  }
  // Both builders fill in fields after adding a component, so they share one batch that closes
  // only when the effects and the runner are complete.
  world.BeginSetupBatch();
  BuildEffects();
  BuildRunner();
  world.EndSetupBatch();
  RunFrames(1);
}

void ItemsTest::BuildEffects() {
  GameObject& object = world.CreateObject("Effects");
  effects = &object.AddComponent<GManager>();
  for (int i = 0; i < kColours; ++i) {
    effects->MaterialsElement1.push_back({main[static_cast<std::size_t>(i)]});
    effects->MaterialsElement2.push_back({second[static_cast<std::size_t>(i)]});
    effects->WaterMaterials.push_back({water[static_cast<std::size_t>(i)]});
  }
  effects->PlusText.prefab = &plusText_;
  effects->SmokeVFX.prefab = &smoke_;
  effects->PunchinStoneVFX.prefab = &punchinStone_;
  effects->ConfettiVFX.prefab = &confetti_;

  GameObject& cam = world.CreateObject("CM vcam_Finish");
  cam.SetEulerAngles({10.0f, kFinishCamYaw, 0.0f});
  finishCam = &cam.AddComponent<VirtualCamera>();
  finishCam->SetPriority(1);
  world.CreateObject("FinishBallRefX").SetPosition(kFinishRowStart);
  // Starts far beyond the pins so that a move is easy to see: the lead item test expects it at z
  // 30 once the pin there is reached.
  world.CreateObject("FinishMoneyStackCubes").SetPosition({0.0f, 0.0f, 300.0f});
}

// The runner and the chain owner are both children of the mover, so moving the mover alone, as
// RunTo does, carries them along.
void ItemsTest::BuildRunner() {
  GameObject& moverObject = world.CreateObject("Mover");
  moverObject.SetPosition({0.0f, 1.0f, 0.0f});
  moverObject.AddComponent<CharacterController>();
  mover = &moverObject.AddComponent<SwerveInput>();
  GameObject& runnerObject = world.CreateObject("Runner", &moverObject);
  runner = &runnerObject.AddComponent<PlayerX>();
  runner->Etiket = &world.CreateObject("Etiket", &runnerObject).AddComponent<WorldText>();
  GameObject& owner = world.CreateObject("ChainOwner", &moverObject);
  owner.SetTag("Player");
  owner.SetLocalPosition({0.0f, 0.0f, 2.0f});
  chain = &owner.AddComponent<MainPlatformManager>();
  owner.AddComponent<PlatformManager>();
}

void ItemsTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Rounds to the nearest whole frame: 1.5 s is exactly 96 frames, and 0.1 s, or 6.4 frames, becomes
// 6.
void ItemsTest::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

// At the default speed a frame covers 20 / 64 = 0.3125 units, so going from z 0 to 20 takes 64
// frames. The position is read afresh each frame, which keeps sideways moves made by the game. It
// returns at once when the mover is already at z; otherwise speed must be positive or the loop
// does not end.
void ItemsTest::RunTo(float z, float speed) {
  GameObject& moverObject = mover->gameObject();
  while (moverObject.position().z < z) {
    const Vec3 at = moverObject.position();
    moverObject.SetPosition({at.x, at.y, at.z + speed * kFrame});
    world.Step(kFrame);
  }
}

Stackable& ItemsTest::MakeItem(const std::string& name, Vec3 position, int price) {
  world.BeginSetupBatch();
  GameObject& item = world.CreateObject(name);
  item.SetTag("Platform");
  item.SetPosition(position);
  auto& body = item.AddComponent<Rigidbody>();
  body.isKinematic = true;
  item.AddComponent<SphereCollider>().isTrigger = true;
  item.AddComponent<ParentConstraint>();
  item.AddComponent<PlatformManager>().SetEnabled(false);
  auto& stackable = item.AddComponent<Stackable>();
  stackable.Price = price;
  stackable.BallCollider.prefab = &ballCollider_;

  GameObject& stages = world.CreateObject("Stages", &item);
  // Spins are off: the tests read the turn of "Stages" that the punch gives.
  stages.AddComponent<Spin>().SetEnabled(false);
  // The order of creation sets the indexes ShownStage returns: Raw is 0, Pressed 1 and Punched 2.
  // Only Raw starts active, so a new item reports 0.
  MeshRenderer& raw = AddRenderer(world, "Raw", stages);
  GameObject& chips = world.CreateObject("Chips", &raw.gameObject());
  chips.SetActive(false);
  AddRenderer(world, "Chip0", chips);
  AddRenderer(world, "Chip1", chips);
  AddRenderer(world, "Pressed", stages).gameObject().SetActive(false);
  GameObject& punched = world.CreateObject("Punched", &stages);
  AddRenderer(world, "Body", punched, 2);
  punched.SetActive(false);
  world.EndSetupBatch();
  return stackable;
}

std::vector<Stackable*> ItemsTest::Chain(int count, int price) {
  std::vector<Stackable*> items;
  for (int i = 0; i < count; ++i) {
    // Items stand 3 units apart. With the owner at z 2 and one entry in the list, the first goes
    // to 2 + 3 * 1 = 5 and the second to 8.
    const float z = chain->gameObject().position().z + 3.0f * static_cast<float>(ChainLength());
    Stackable& item = MakeItem("Item" + std::to_string(i + 1), {0.0f, 1.0f, z}, price);
    item.gameObject().SetTag("Rock");
    chain->LinkAt(ChainLength() - 1)->ParentCons(item.gameObject());
    // The item is linked directly instead of being picked up on the road, so its price is added to
    // the label here.
    runner->IncreaseEtiket(price, false, Vec3{0.0f});
    items.push_back(&item);
  }
  RunFrames(2);
  return items;
}

GameObject& ItemsTest::MakeGate(const std::string& name, float z, int price) {
  GameObject& gate = world.CreateObject(name);
  gate.SetPosition({0.0f, 0.0f, z});
  gate.AddComponent<InteractionObjectDoor>().PriceIfItIsAvailable = price;
  return gate;
}

GameObject& ItemsTest::MakeTrigger(const std::string& name, const std::string& tag, Vec3 position, GameObject* parent,
                                   Vec3 size) {
  GameObject& trigger = world.CreateObject(name, parent);
  trigger.SetTag(tag);
  trigger.SetPosition(position);
  auto& box = trigger.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return trigger;
}

GameObject& ItemsTest::MakeColourRoad(GameObject& gate, int left, int right) {
  world.BeginSetupBatch();
  GameObject& road = world.CreateObject("ColorRoad", &gate);
  road.SetLocalPosition(Vec3{0.0f});
  auto& colours = road.AddComponent<ColorChangerRoad>();
  colours.LeftColor = static_cast<ColorChangerRoad::TransformType>(left);
  colours.RightColor = static_cast<ColorChangerRoad::TransformType>(right);
  const float z = gate.position().z;
  // Each bath is 7 wide and centred 3.5 from the middle, so the left covers x -7 to 0 and the
  // right 0 to 7. Left is created first and becomes child 0.
  for (const auto& [side, x] : {std::pair{"left", -3.5f}, std::pair{"right", 3.5f}}) {
    GameObject& bath = MakeTrigger(side, "ColorChangerByRoad", {x, 1.0f, z}, &road, {7.0f, 4.0f, 1.0f});
    AddRenderer(world, "Plane", bath);
  }
  world.EndSetupBatch();
  RunFrames(1);
  return road;
}

// Counts every play since the scene was built, so a test interested in one stretch takes the
// difference of two calls.
int ItemsTest::HapticCount(HapticType type) const {
  int n = 0;
  for (const HapticPlay& play : const_cast<World&>(world).haptics().played()) n += play.type == type ? 1 : 0;
  return n;
}

GameObject& ItemsTest::MakeWent(float z) {
  world.BeginSetupBatch();
  GameObject& went = MakeTrigger("Went", "Went", {0.0f, 1.0f, z});
  went.AddComponent<Went>();
  GameObject& refs = world.CreateObject("Refs", &went);
  for (const Vec3 at : {Vec3{0.0f, 1.0f, z + 2.0f}, Vec3{0.0f, 0.0f, z + 4.0f}, Vec3{0.0f, -3.0f, z + 5.0f}})
    world.CreateObject("WayPoint", &refs).SetPosition(at);
  world.EndSetupBatch();
  return went;
}

std::vector<std::string> ItemsTest::ShownLabels(std::optional<Vec3> near) const {
  std::vector<std::string> texts;
  for (GameObject* label : effects->gameObject().children()) {
    if (!label->activeSelf() || (near && glm::distance(label->position(), *near) > 2.0f)) continue;
    texts.push_back(label->GetChild(0)->GetComponent<WorldText>()->text());
  }
  return texts;
}

int ItemsTest::CopyCount(const std::string& templateName) const {
  int n = 0;
  world.Visit([&](GameObject& o) {
    // The whole name must match, so "Ball" counts "Ball(Clone)" but not the template's own name or
    // a longer one.
    n += o.name() == templateName + "(Clone)" ? 1 : 0;
    return true;
  });
  return n;
}

int ItemsTest::ShownStage(const Stackable& item) {
  const GameObject& stages = StagesOf(item);
  int shown = -1;
  for (int i = 0; i < stages.childCount(); ++i) {
    if (!stages.GetChild(i)->activeSelf()) continue;
    // The first active model stores its index, and a second turns the result into -2, which
    // further ones leave unchanged.
    shown = shown == -1 ? i : -2;
  }
  return shown;
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
  // Each axis is judged alone: being 0.0009 off on all three passes the default tolerance,
  // although the distance is about 0.0016.
  const Vec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace cr::test
