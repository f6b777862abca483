#pragma once
// A small runner for the chain tests: the mover with the chain owner "PlayerTrigger" (tagged
// "Player") and the runner with its money label, plus items built like the level's rocks: a
// kinematic body, a trigger sphere of radius 1, a parent constraint that drives z only (so the
// sideways follow and falls show), and a child "Stages" with a stopped spin.
#include <string>
#include <vector>

#include "platform/constraint.h"
#include "platform/spin.h"
#include "platform/ui.h"
#include "runner/items/g_manager.h"
#include "runner/items/stackable.h"
#include "runner/player/main_platform_manager.h"
#include "runner/player/platform_manager.h"
#include "runner/player/player_x.h"
#include "runner_test_world.h"

namespace cr::test {

struct ChainScene : RunnerWorld {
  GameObject* mover = nullptr;
  GameObject* owner = nullptr;
  MainPlatformManager* chain = nullptr;
  PlayerX* runner = nullptr;
  WorldText* label = nullptr;
  GManager* effects = nullptr;
  /// The floating price label: a root with a world text on child 0.
  LambdaPrefab plusText{"PlusText", [](GameObject& root) {
                          root.world().CreateObject("Text", &root).AddComponent<WorldText>();
                        }};

  ChainScene() {
    InstallUi(world);
    Build([&] {
      effects = &world.CreateObject("GManager").AddComponent<GManager>();
      effects->PlusText = PrefabRef{&plusText};
      mover = &world.CreateObject("Mover");
      owner = &world.CreateObject("PlayerTrigger", mover);
      owner->SetTag("Player");
      chain = &owner->AddComponent<MainPlatformManager>();
      owner->AddComponent<PlatformManager>();
      owner->AddComponent<Rigidbody>().isKinematic = true;
      Volume(*owner, 1.0f);
      GameObject& body = world.CreateObject("Runner", mover);
      body.SetLocalPosition(Vec3{0.0f, 0.0f, -2.0f});
      runner = &body.AddComponent<PlayerX>();
      label = &world.CreateObject("Etiket", &body).AddComponent<WorldText>();
      runner->Etiket = label;
    });
  }

  static SphereCollider& Volume(GameObject& object, float radius) {
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    return sphere;
  }

  /// A loose item lying on the road, as placed in a level.
  GameObject& Item(const std::string& name, Vec3 at, int price = 1) {
    GameObject& item = world.CreateObject(name);
    item.SetTag("Platform");
    item.SetPosition(at);
    item.AddComponent<Rigidbody>().isKinematic = true;
    Volume(item, 1.0f);
    item.AddComponent<Stackable>().Price = price;
    auto& constraint = item.AddComponent<ParentConstraint>();
    constraint.translationAxis = ConstraintAxes{false, false, true};
    constraint.rotationAxis = ConstraintAxes{false, false, false};
    item.AddComponent<PlatformManager>().SetEnabled(false);
    world.CreateObject("Stages", &item).AddComponent<Spin>().SetEnabled(false);
    return item;
  }

  /// `count` items joined one after the other at the front, standing at their places 3 units
  /// apart; the label is not moved. Runs one frame, which also starts the scene (the plus-text
  /// pool fills then).
  std::vector<GameObject*> Chain(int count) {
    std::vector<GameObject*> items;
    GameObject* front = owner;
    for (int k = 1; k <= count; ++k) {
      GameObject& item = Item("Item" + std::to_string(k), Vec3{0.0f, 0.0f, 3.0f * static_cast<float>(k)}, k);
      item.SetTag("Rock");
      Link(*front).ParentCons(item);
      items.push_back(&item);
      front = &item;
    }
    Frames(1);
    return items;
  }

  static PlatformManager& Link(GameObject& item) { return *item.GetComponent<PlatformManager>(); }
  static Stackable& Stack(GameObject& item) { return *item.GetComponent<Stackable>(); }
  static ParentConstraint& Constraint(GameObject& item) { return *item.GetComponent<ParentConstraint>(); }
  static bool Spinning(GameObject& item) { return item.FindChild("Stages")->GetComponent<Spin>()->enabled(); }
  int Index(const GameObject& item) const { return chain->IndexOf(item); }
  int Entries() const { return static_cast<int>(chain->platformList.size()); }
  /// The object entry `index` follows through its parent constraint.
  static GameObject* Followed(GameObject& item) {
    const ParentConstraint& c = Constraint(item);
    return c.sourceCount() == 1 ? c.GetSource(0).sourceTransform.get() : nullptr;
  }
  int Haptics(HapticType type) {
    int n = 0;
    for (const HapticPlay& play : world.haptics().played()) n += play.type == type ? 1 : 0;
    return n;
  }
  /// The floating price labels showing now.
  std::vector<GameObject*> ShownPlusTexts() const {
    std::vector<GameObject*> shown;
    for (GameObject* text : effects->gameObject().children())
      if (text->activeSelf()) shown.push_back(text);
    return shown;
  }
  static std::string PlusTextOf(const GameObject& plus) {
    return plus.GetChild(0)->GetComponent<WorldText>()->text();
  }
  /// Lets the label's 0.2 s count run out.
  void SettleLabel() { Frames(11); }
};

}  // namespace cr::test
