#pragma once
// Small code-built scenes for the economy tests: a screen canvas holding the wallet (icon, label,
// coin template), a camera looking down +z from z = -10, and an upgrade panel with four buttons
// in a row along the bottom of the screen.
#include <string>

#include "economy/money_manager.h"
#include "economy/upgrade_system_manager.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace cr::test {

/// Where the wallet icon sits, in screen pixels.
inline constexpr Vec2 kWalletIcon{500.0f, 900.0f};

/// The coin: a small image.
inline const LambdaPrefab& CoinTemplate() {
  static const LambdaPrefab coin("Coin", [](GameObject& o) { o.AddComponent<Image>(); });
  return coin;
}

/// Places a UI object so that its pivot lies on the screen point `at` (anchored at the bottom
/// left of its parent, which must cover the screen).
inline void PlaceOnScreen(GameObject& object, Vec2 at, Vec2 size = {100.0f, 100.0f}) {
  auto& rect = object.AddComponent<UIRect>();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
}

/// Stretches a UI object over its parent's whole rect.
inline void FillParent(GameObject& object) {
  auto& rect = object.AddComponent<UIRect>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
}

inline GameObject& AddCanvas(World& world) {
  InstallUi(world);
  InstallServices(world);
  world.CreateObject("Main Camera").SetPosition({0.0f, 0.0f, -10.0f});
  world.Find("Main Camera")->AddComponent<Camera>();
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  return canvas;
}

/// The wallet, set up at once (its fields are set before its set-up runs).
inline MoneyManager& AddWallet(World& world, GameObject& canvas, int poolCount = 300) {
  world.BeginSetupBatch();
  GameObject& object = world.CreateObject("Wallet", &canvas);
  FillParent(object);
  auto& wallet = object.AddComponent<MoneyManager>();
  GameObject& icon = world.CreateObject("Icon", &object);
  PlaceOnScreen(icon, kWalletIcon);
  GameObject& label = world.CreateObject("Label", &object);
  auto& text = label.AddComponent<Text>();
  text.SetText("scene text");
  wallet.moneyObject.prefab = &CoinTemplate();
  wallet.moneyPoolCount = poolCount;
  wallet.moneyTargetInUI = &icon;
  wallet.moneyText = &text;
  world.EndSetupBatch();
  return wallet;
}

/// Screen point of upgrade button `n` (1..4).
inline Vec2 UpgradeButtonAt(int n) { return {70.0f + 130.0f * static_cast<float>(n - 1), 100.0f}; }

/// The upgrade panel, its four buttons placed inactive; `configure` sets the level-editor values
/// before the panel starts.
template <class Configure>
UpgradeSystemManager& AddUpgradePanel(World& world, GameObject& canvas, Configure configure) {
  GameObject& panel = world.CreateObject("UpgradePanel", &canvas);
  FillParent(panel);
  auto& manager = panel.AddComponent<UpgradeSystemManager>();
  for (int n = 1; n <= 4; ++n) {
    GameObject& button = world.CreateObject("Upgrade" + std::to_string(n), &panel);
    PlaceOnScreen(button, UpgradeButtonAt(n), {120.0f, 120.0f});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    for (const char* name : {"Level", "MoneyAmount"})
      world.CreateObject(name, &button).AddComponent<Text>().SetRaycastTarget(false);
    for (const char* name : {"Image", "Money"})
      world.CreateObject(name, &button).AddComponent<Image>().SetRaycastTarget(false);
    button.SetActive(false);
  }
  configure(manager);
  return manager;
}

}  // namespace cr::test
