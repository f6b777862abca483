// The wallet: set-up from the store, flying coins with their timings and counts, the level's
// net earnings, and money that is never dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy_scenes.h"
#include "frame/key.h"
#include "frame/ui_manager.h"
#include "frame/frame_test_support.h"
#include "support/alloc_counter.h"
#include "support/code_scenes.h"

namespace cr {
namespace {

// Counts over everything the world has played so far, not one frame or one call. A test that wants
// the ticks of a single call takes the count before it and subtracts.
int LightTicks(World& world) {
  const auto& played = world.haptics().played();
  return static_cast<int>(std::count_if(played.begin(), played.end(),
                                        [](const HapticPlay& p) { return p.type == HapticType::LightImpact; }));
}

// The test framework makes a new fixture for each test, so every test starts with its own world
// and an empty store.
struct Wallet : ::testing::Test {
  World world;
  GameObject* canvas = nullptr;

  // The wallet reads the store during its set-up, which has finished when this returns. A test
  // that wants a starting balance must write it to the store before calling this.
  MoneyManager& Open(int poolCount = 300) {
    canvas = &test::AddCanvas(world);
    return test::AddWallet(world, *canvas, poolCount);
  }
  std::string label() { return world.Find("Label")->GetComponent<Text>()->text(); }
  // The fallback of -1 tells a missing key from a stored balance of 0.
  float stored() { return world.store().GetFloat(Key::Money, -1.0f); }
  // `pool` has to match the count given to Open, or the result is off by the difference.
  int flying(MoneyManager& wallet, int pool = 300) { return pool - wallet.idleCoins(); }

  // Steps frame by frame for `seconds`, noting the game time of every rise of the balance.
  std::vector<double> LandingTimes(MoneyManager& wallet, double seconds) {
    std::vector<double> times;
    // Starts from the balance at the time of the call, so money credited before it is not taken
    // for a landing.
    float last = wallet.money;
    // Rounding to the nearest whole number keeps a slightly low quotient from costing a frame.
    for (int i = 0; i < std::lround(seconds / test::kFrame); ++i) {
      world.Step(test::kFrame);
      // Adds one entry for each whole unit gained, so two coins landing in the same frame give two
      // equal times.
      for (; last < wallet.money; last += 1.0f) times.push_back(world.time());
    }
    return times;
  }
};

TEST_F(Wallet, FirstRunWritesZeroAndLeavesTheLabel) {
  MoneyManager& wallet = Open();
  EXPECT_EQ(wallet.money, 0.0f);
  EXPECT_TRUE(world.store().HasKey(Key::Money));
  EXPECT_EQ(stored(), 0.0f);
  // This is the text the scene builder put there: with nothing stored, set-up leaves the label
  // alone.
  EXPECT_EQ(label(), "scene text");
  EXPECT_EQ(wallet.idleCoins(), 300) << "the pool is filled at set-up";
}

TEST_F(Wallet, StoredBalanceIsShownInF0) {
  world.store().SetFloat(Key::Money, 1234.5f);
  MoneyManager& wallet = Open();
  EXPECT_EQ(wallet.money, 1234.5f);
  // The half is rounded away from zero. Formatting that rounds halves to the even digit would give
  // 1234 here, so the choice of rounding shows in this value.
  EXPECT_EQ(label(), "1235");
}

TEST_F(Wallet, FiveCoinsLeaveFiftyMillisecondsApartAndLandOneByOne) {
  MoneyManager& wallet = Open();
  test::RunFrames(world, 1);
  const double t0 = world.time();
  wallet.CreateMoney(5, true, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(LightTicks(world), 5) << "every tick in the call's frame";
  EXPECT_EQ(wallet.money, 0.0f);

  std::vector<double> departures;
  std::vector<double> landings;
  float last = 0.0f;
  int taken = 0;
  // The last of the five leaves at 0.2 s and lands at 1.2 s, well within these steps.
  for (int i = 0; i < 128; ++i) {
    world.Step(test::kFrame);
    // Coins that left the pool so far: those flying plus those landed (each landing adds 1).
    for (const int left = flying(wallet) + static_cast<int>(wallet.money); taken < left; ++taken)
      departures.push_back(world.time());
    for (; last < wallet.money; last += 1.0f) landings.push_back(world.time());
  }
  ASSERT_EQ(departures.size(), 5u);
  ASSERT_EQ(landings.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(departures[static_cast<std::size_t>(i)], t0 + 0.05 * i, test::kFrame);
    // Coin i leaves 0.05 * i seconds after the call and flies for one second, so coin 4 lands at
    // about 1.2 s. Departure and landing are both seen at frame steps, hence the wider tolerance.
    EXPECT_NEAR(landings[static_cast<std::size_t>(i)], t0 + 0.05 * i + 1.0, 1.5 * test::kFrame);
  }
  EXPECT_EQ(wallet.money, 5.0f);
  EXPECT_EQ(stored(), 5.0f);
  EXPECT_EQ(label(), "5");
  EXPECT_EQ(wallet.idleCoins(), 300) << "every coin is back in the pool";
}

TEST_F(Wallet, AtMostElevenCoinsFlyAndTheRestAreCreditedAtOnce) {
  struct Case {
    int count;
    int flying;
  };
  // Eleven is the limit: 12 coins give 11 flights and 1 credited at once, and 30 give 11 and 19.
  // Zero and a negative count give nothing and take nothing away.
  for (const Case c : {Case{11, 11}, Case{12, 11}, Case{30, 11}, Case{0, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.count);
    World fresh;
    MoneyManager& wallet = test::AddWallet(fresh, test::AddCanvas(fresh));
    const int ticksBefore = LightTicks(fresh);
    wallet.CreateMoney(c.count, false, {0.0f, 0.0f, 0.0f});
    const int immediate = std::max(c.count, 0) - c.flying;
    EXPECT_EQ(wallet.money, static_cast<float>(immediate));
    EXPECT_EQ(LightTicks(fresh) - ticksBefore, c.flying);
    // The eleventh coin leaves at 0.5 s, before the first one lands at 1 s, so at some point all
    // eleven are in the air together. The peak is therefore the full number of flights.
    int most = 0;
    for (int i = 0; i < 64; ++i) {
      fresh.Step(test::kFrame);
      most = std::max(most, 300 - wallet.idleCoins());
    }
    EXPECT_EQ(most, c.flying);
    // The steps above covered the first second. The eleventh coin lands at 10 * 0.05 + 1.0 = 1.5
    // s, and the extra frame allows for frame steps.
    test::RunSeconds(fresh, 1.5 - 1.0 + test::kFrame);  // 1.5 s after the call, and a frame
    EXPECT_EQ(wallet.money, static_cast<float>(std::max(c.count, 0)));
    EXPECT_EQ(wallet.KazanilanParaPerLevel, std::max(c.count, 0));
  }
}

TEST_F(Wallet, CoinsFlyFromTheEarnedPointToTheIcon) {
  MoneyManager& wallet = Open();
  wallet.CreateMoney(1, false, {0.0f, 0.0f, 0.0f});  // the screen's middle for this camera
  test::RunFrames(world, 1);
  std::vector<GameObject*> coins;
  world.Visit([&](GameObject& o) {
    if (o.name() == "Coin(Clone)") coins.push_back(&o);
    return true;
  });
  ASSERT_EQ(coins.size(), 1u) << "only active coins are visited";
  GameObject& coin = *coins[0];
  const Vec3 first = coin.position();
  // The bounds are loose because a frame has already passed since the call.
  EXPECT_NEAR(first.x, 270.0f, 40.0f);
  EXPECT_NEAR(first.y, 480.0f, 60.0f);
  // With the frame already run, this stops one frame short of the one-second flight. The coin is
  // then almost at the icon but not yet back in the pool.
  test::RunSeconds(world, 1.0 - 2 * test::kFrame);
  EXPECT_NEAR(coin.position().x, test::kWalletIcon.x, 1.0f);
  EXPECT_NEAR(coin.position().y, test::kWalletIcon.y, 1.0f);
}

TEST_F(Wallet, NetEarningsFollowEverySaveTruncated) {
  MoneyManager& wallet = Open();
  wallet.IncreaseMoneyAndWrite(10.7f);
  // A second save of an unchanged balance must not count the 10.7 again.
  wallet.SaveMoney();
  EXPECT_EQ(wallet.KazanilanParaPerLevel, 10);
  wallet.IncreaseMoneyAndWrite(-20.0f);
  // The earnings are worked out from the whole change since the level began, 10.7 - 20 = -9.3.
  // Truncating each step and adding them up would give 10 - 20 = -10 instead.
  EXPECT_EQ(wallet.KazanilanParaPerLevel, -9) << "-9.3 truncates toward zero";
  EXPECT_NEAR(wallet.money, -9.3f, 1e-5f) << "the wallet refuses nothing";
  EXPECT_NEAR(stored(), -9.3f, 1e-5f);
  EXPECT_EQ(label(), "-9");
}

TEST_F(Wallet, EarningsStartFromZeroInEveryLevelWhileTheBalanceCarriesOver) {
  test::CodeScenes scenes({[](World& w) { test::AddWallet(w, test::AddCanvas(w)); }});
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  MoneyManager::Instance(world)->IncreaseMoneyAndWrite(7.0f);
  world.LoadSceneNow(0);
  // The reload replaced the wallet with a new one, so it has to be looked up again. It takes the 7
  // from the store, but its earnings count from there: 2 afterwards, not 9.
  MoneyManager& next = *MoneyManager::Instance(world);
  EXPECT_EQ(next.money, 7.0f);
  next.IncreaseMoneyAndWrite(2.0f);
  EXPECT_EQ(next.KazanilanParaPerLevel, 2);
}

TEST_F(Wallet, WinningWritesTheBalanceEvenWhenNothingChanged) {
  MoneyManager& wallet = Open();
  wallet.IncreaseMoneyAndWrite(3.0f);
  world.store().SetFloat(Key::Money, 99.0f);  // changed behind the wallet's back
  // The balance in memory is still 3, so a save that skipped unchanged values would leave the 99
  // in place.
  UIManager::OnSuccess(world).Raise();
  EXPECT_EQ(stored(), 3.0f);
}

// The two pooled objects go to coins 0 and 1 and come back after about a second. Coins 2 to 4 come
// due long before that and find the pool empty.
TEST_F(Wallet, ACoinThatFindsThePoolEmptyIsCreditedWhenItsDelayEnds) {
  MoneyManager& wallet = Open(2);
  test::RunFrames(world, 1);
  const double t0 = world.time();
  wallet.CreateMoney(5, false, {0.0f, 0.0f, 0.0f});
  const std::vector<double> landings = LandingTimes(wallet, 2.0);
  ASSERT_EQ(landings.size(), 5u) << "no coin is dropped";
  // Coins 2, 3 and 4 find no object: credited at 0.1, 0.15 and 0.2 s; coins 0 and 1 land ~1 s.
  EXPECT_NEAR(landings[0], t0 + 0.10, test::kFrame);
  EXPECT_NEAR(landings[1], t0 + 0.15, test::kFrame);
  EXPECT_NEAR(landings[2], t0 + 0.20, test::kFrame);
  EXPECT_NEAR(landings[3], t0 + 1.00, 1.5 * test::kFrame);
  EXPECT_NEAR(landings[4], t0 + 1.05, 1.5 * test::kFrame);
  EXPECT_EQ(wallet.idleCoins(), 2);
}

TEST_F(Wallet, CoinsStillFlyingWhenTheSceneGoesAreKept) {
  test::CodeScenes scenes({[](World& w) { test::AddWallet(w, test::AddCanvas(w)); }, [](World&) {}});
  world.SetSceneSource(&scenes);
  world.LoadSceneNow(0);
  MoneyManager::Instance(world)->CreateMoney(15, false, {0.0f, 0.0f, 0.0f});
  // Of the 15 coins, 4 were credited at once. After 0.25 s some of the other 11 are in the air and
  // the rest still wait for their delay, so both kinds must be saved when the scene goes.
  test::RunSeconds(world, 0.25);
  world.LoadScene(1);
  test::RunFrames(world, 1);
  // The second scene has no wallet, which leaves the store as the place to look.
  EXPECT_EQ(stored(), 15.0f);
}

TEST_F(Wallet, DirectCreditNeedsNoFlight) {
  MoneyManager& wallet = Open();
  // Without a start point there is nothing to fly from, so the money is added and saved inside the
  // call and no tick is played.
  wallet.CreateMoney(4, true);
  EXPECT_EQ(wallet.money, 4.0f);
  EXPECT_EQ(stored(), 4.0f);
  EXPECT_EQ(LightTicks(world), 0);
}

TEST_F(Wallet, FlightsAllocateNothingOnceWarm) {
  MoneyManager& wallet = Open();
  wallet.CreateMoney(11, true, {0.0f, 0.0f, 0.0f});
  test::RunSeconds(world, 2);  // warm the routine and tween pools and the label
  wallet.CreateMoney(11, true, {0.0f, 0.0f, 0.0f});
  // The count is taken after the call, so the test covers the frames of the flights and not the
  // call that starts them.
  const std::uint64_t before = test::AllocationCount();
  test::RunSeconds(world, 2);
  EXPECT_EQ(test::AllocationCount(), before);
  // Shows that the second eleven coins really landed while allocations were being counted.
  EXPECT_EQ(wallet.money, 22.0f);
}

}  // namespace
}  // namespace cr
