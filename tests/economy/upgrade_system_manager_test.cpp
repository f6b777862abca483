// The upgrade panel: first set-up from an empty store, the look of affordable and unaffordable
// buttons, purchases and refusals through taps, a first price of 0, which buttons show, and the
// hiding at the start tap.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "economy_scenes.h"
#include "frame/frame_test_support.h"
#include "frame/key.h"
#include "frame/ui_manager.h"
#include "support/code_scenes.h"

namespace cr {
namespace {

// The first prices differ, so a balance can cover some upgrades and not others: 120 covers the
// first two. Upgrades 3 and 4 keep their default increase, as no test buys them.
void FirstPrices(UpgradeSystemManager& panel) {
  panel.upgrade1BeginMoney = 50;
  panel.upgrade2BeginMoney = 100;
  panel.upgrade3BeginMoney = 150;
  panel.upgrade4BeginMoney = 200;
  panel.upgrade1IncreasingMoneyAmountPerLevel = 25;
  panel.upgrade2IncreasingMoneyAmountPerLevel = 30;
}

// The scene builder reads `configure` and `buttonCount` through the fixture each time the scene is
// built. A test can therefore change them up to the next load; later changes wait for another
// load.
struct Panel : ::testing::Test {
  World world;
  test::Finger finger{world};
  int buttonCount = 2;
  std::function<void(UpgradeSystemManager&)> configure = FirstPrices;
  test::CodeScenes scenes{{[this](World& w) {
    GameObject& canvas = test::AddCanvas(w);
    test::AddWallet(w, canvas);
    test::AddUpgradePanel(w, canvas, [this](UpgradeSystemManager& panel) {
      configure(panel);
      // Set after `configure`, so the fixture's count wins over one that a `configure` function
      // sets.
      panel.upgradeButtonCount = buttonCount;
    });
  }}};

  // The balance goes into the store before the load because the wallet reads it during set-up, and
  // the frame afterwards lets the panel start. Calling it again builds the scene anew but keeps
  // the rest of the store.
  void Open(float balance) {
    world.store().SetFloat(Key::Money, balance);
    world.SetSceneSource(&scenes);
    world.LoadSceneNow(0);
    test::RunFrames(world, 1);
  }
  // Searches below the panel because World::Find would miss a hidden button. The result is
  // dereferenced unchecked, so `n` must be 1 to 4.
  GameObject& button(int n) { return *world.Find("UpgradePanel")->FindChild("Upgrade" + std::to_string(n)); }
  std::string text(int n, const char* child) { return button(n).FindChild(child)->GetComponent<Text>()->text(); }
  // Alphas of the button's own image and of its "Image" and "Money" children.
  std::array<float, 3> alphas(int n) {
    GameObject& b = button(n);
    return {b.GetComponent<Image>()->color().a, b.FindChild("Image")->GetComponent<Image>()->color().a,
            b.FindChild("Money")->GetComponent<Image>()->color().a};
  }
  Color pressedTint(int n) { return button(n).GetComponent<Button>()->colors().pressed; }
  // Looks the wallet up on each call, since a reload replaces it.
  float balance() { return MoneyManager::Instance(world)->money; }
  Store& store() { return world.store(); }
};

TEST_F(Panel, FreshInstallStoresFirstLevelsAndPricesAndShowsTheFirstButtons) {
  Open(0.0f);
  const int prices[] = {50, 100, 150, 200};
  // Goes through all four although two are shown: the hidden ones get their level, price and texts
  // as well.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // The fallback of 0 differs from the expected 1, so a key that was never written fails the
    // check.
    EXPECT_EQ(store().GetInt("Button" + std::to_string(n) + "_Level", 0), 1);
    EXPECT_EQ(store().GetFloat("Button" + std::to_string(n) + "_Money", 0.0f), static_cast<float>(prices[n - 1]));
    EXPECT_EQ(text(n, "Level"), "LVL 1");
    EXPECT_EQ(text(n, "MoneyAmount"), std::to_string(prices[n - 1]));
    EXPECT_EQ(alphas(n), (std::array<float, 3>{0.6f, 0.6f, 0.6f})) << "faded with a balance of 0";
    EXPECT_EQ(button(n).activeSelf(), n <= 2);
  }
}

TEST_F(Panel, AffordableButtonsAreBrightWithTheirPressedTint) {
  Open(120.0f);  // covers upgrades 1 (50) and 2 (100), not 3 and 4
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const Color grey{0.76f, 0.76f, 0.76f, 1.0f};
  EXPECT_EQ(alphas(1), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(alphas(2), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(alphas(3), (std::array<float, 3>{0.6f, 0.6f, 0.6f}));
  EXPECT_EQ(pressedTint(1), white);
  // Upgrade 2 is the one with a grey pressed tint here; upgrade 1 is affordable too, but its tint
  // is white.
  EXPECT_EQ(pressedTint(2), grey);
  EXPECT_EQ(pressedTint(3), white);
  EXPECT_EQ(button(2).GetComponent<Button>()->colors().normal, white) << "other tints untouched";
}

TEST_F(Panel, TappingAnAffordableUpgradeBuysOneLevel) {
  Open(60.0f);
  finger.Tap(test::UpgradeButtonAt(1));
  // 60 - 50 leaves 10, and the price rises by 25 to 75. Since 10 no longer covers 75, the button
  // fades straight away.
  EXPECT_EQ(balance(), 10.0f);
  EXPECT_EQ(store().GetFloat(Key::Money, 0.0f), 10.0f);
  EXPECT_EQ(store().GetInt(Key::Button1_Level, 0), 2);
  EXPECT_EQ(store().GetFloat(Key::Button1_Money, 0.0f), 75.0f);
  EXPECT_EQ(text(1, "Level"), "LVL 2");
  EXPECT_EQ(text(1, "MoneyAmount"), "75");
  EXPECT_EQ(alphas(1), (std::array<float, 3>{0.6f, 0.6f, 0.6f})) << "re-coloured against the new balance";
  EXPECT_TRUE(world.haptics().played().empty()) << "a purchase plays nothing";

  // The panel is configured with a first price of 50 again, so seeing 75 and level 2 proves that
  // stored values go before the configured ones.
  world.LoadSceneNow(0);  // the next level sets the panel up again from the store
  test::RunFrames(world, 1);
  EXPECT_EQ(text(1, "Level"), "LVL 2");
  EXPECT_EQ(text(1, "MoneyAmount"), "75");
  EXPECT_EQ(balance(), 10.0f);
}

TEST_F(Panel, TappingAnUnaffordableUpgradeChangesNothing) {
  // One short of the first price of 50, to test the edge of the comparison.
  Open(49.0f);
  finger.Tap(test::UpgradeButtonAt(1));
  finger.Tap(test::UpgradeButtonAt(3));  // not shown: nothing there to tap
  EXPECT_EQ(balance(), 49.0f);
  EXPECT_EQ(store().GetInt(Key::Button1_Level, 0), 1);
  EXPECT_EQ(store().GetFloat(Key::Button1_Money, 0.0f), 50.0f);
  EXPECT_EQ(store().GetInt(Key::Button3_Level, 0), 1);
  EXPECT_EQ(text(1, "Level"), "LVL 1");
  EXPECT_TRUE(world.haptics().played().empty());
}

TEST_F(Panel, AStoredPriceOfZeroCountsAsAbsent) {
  configure = [](UpgradeSystemManager& panel) {
    panel.upgrade1BeginMoney = 0;
    panel.upgrade1IncreasingMoneyAmountPerLevel = 10;
  };
  Open(0.0f);
  // The fallback of -1 shows that a 0 was really written, not that the key is missing.
  EXPECT_EQ(store().GetFloat(Key::Button1_Money, -1.0f), 0.0f);
  finger.Tap(test::UpgradeButtonAt(1));  // a free first level: 0 >= 0
  EXPECT_EQ(store().GetInt(Key::Button1_Level, 0), 2);
  // The increase is added to the price just paid: 0 + 10.
  EXPECT_EQ(store().GetFloat(Key::Button1_Money, -1.0f), 10.0f);

  store().SetFloat(Key::Button2_Money, 0.0f);
  // This function no longer sets anything for upgrade 1. Its stored 10 is not zero, so it survives
  // the reload, while the 0 stored for upgrade 2 is replaced by 40.
  configure = [](UpgradeSystemManager& panel) { panel.upgrade2BeginMoney = 40; };
  world.LoadSceneNow(0);
  test::RunFrames(world, 1);
  EXPECT_EQ(store().GetFloat(Key::Button2_Money, -1.0f), 40.0f) << "a stored 0 takes the first price again";
  EXPECT_EQ(store().GetFloat(Key::Button1_Money, -1.0f), 10.0f);
}

TEST_F(Panel, OnlyCountsFromOneToFourShowButtons) {
  // A count outside 1 to 4 shows no button at all; 5 is not cut down to 4.
  for (const int count : {0, 1, 4, 5, -1}) {
    SCOPED_TRACE(count);
    buttonCount = count;
    // The scene is rebuilt for each count, so buttons shown in one round don't carry over to the
    // next.
    Open(0.0f);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(button(n).activeSelf(), count >= 1 && count <= 4 && n <= count) << n;
  }
}

TEST_F(Panel, TheStartTapHidesEveryButton) {
  buttonCount = 4;
  Open(0.0f);
  // Raises the event directly, so the test needs no start button in its scene.
  UIManager::OnStart(world).Raise();
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(button(n).activeSelf()) << n;
}

TEST_F(Panel, WithoutAWalletNothingIsBought) {
  // Replaced before Open, which hands the address of this member to the world. The new scene has a
  // canvas and a panel but no wallet.
  scenes = test::CodeScenes({[](World& w) { test::AddUpgradePanel(w, test::AddCanvas(w), FirstPrices); }});
  buttonCount = 2;
  Open(500.0f);
  // Called directly instead of through a tap, so it doesn't matter whether the button is showing.
  // The stored 500 would cover the price of 50; the missing wallet is what stops the purchase.
  world.Find("UpgradePanel")->GetComponent<UpgradeSystemManager>()->OnClickUpgrade1();
  EXPECT_EQ(store().GetInt(Key::Button1_Level, 0), 1);
  EXPECT_EQ(store().GetFloat(Key::Money, 0.0f), 500.0f);
}

}  // namespace
}  // namespace cr
