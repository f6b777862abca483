// The pay-in-parts pad: a twentieth of the price every 0.1 s while the character stands on it,
// the wallet's rest when it holds less, "NotEnough" on an empty wallet, and nothing while walking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_setup.h"
#include "hub/hub_scene.h"
#include "platform/content.h"

namespace cr::test::hub {
namespace {

/// Runs `seconds` and returns every amount the wallet went down by, with the time of each.
struct Payments {
  std::vector<float> amounts;
  std::vector<double> times;
};
// Compares the wallet before and after each frame, so two payments within one frame would come
// back as a single amount. The times are world times taken after the frame.
Payments Watch(HubScene& s, double seconds) {
  Payments p;
  float last = s.wallet->money;
  // Adding 0.5 before the cast rounds to the nearest frame count; otherwise a quotient a hair
  // below a whole number would lose a frame.
  const auto frames = static_cast<int>(seconds / kFrame + 0.5);
  for (int i = 0; i < frames; ++i) {
    s.world.Step(kFrame);
    if (s.wallet->money < last) {
      p.amounts.push_back(last - s.wallet->money);
      p.times.push_back(s.world.time());
    }
    // Updated on every frame, not only after a payment, so that a rise in the wallet also sets the
    // level from which the next fall is measured.
    last = s.wallet->money;
  }
  return p;
}

struct PartsRow {
  const char* name;
  float cost;
  float wallet;
  std::vector<float> payments;
  bool complete;
};

void PrintTo(const PartsRow& c, std::ostream* os) { *os << c.name; }

class PayInParts : public ::testing::TestWithParam<PartsRow> {};

TEST_P(PayInParts, TakesItsStepsMoreThanATenthOfASecondApart) {
  const PartsRow& row = GetParam();
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  BuyNewThing& pad = s.AddPartsPad("Bench", row.cost, {0.0f, 0.0f, 0.0f});
  s.world.Step(kFrame);
  s.Earn(row.wallet);
  s.StartLevel();
  // The longest row has 25 payments, whose 24 gaps of a little over 0.1 s need about 2.5 s. The
  // rest of the 6 s would reveal a payment too many.
  const Payments p = Watch(s, 6.0);
  // Must stop the test on a mismatch, because the loop indexes both lists with the same counter.
  ASSERT_EQ(p.amounts.size(), row.payments.size());
  for (std::size_t i = 0; i < p.amounts.size(); ++i) {
    EXPECT_FLOAT_EQ(p.amounts[i], row.payments[i]) << "payment " << i;
    if (i > 0) {
      EXPECT_GT(p.times[i] - p.times[i - 1], 0.1) << "payment " << i;
    }
  }
  EXPECT_EQ(s.AreaOpen("Bench"), row.complete);
  EXPECT_EQ(s.PadChild("Bench", "Canvas").activeSelf(), !row.complete);
  EXPECT_EQ(s.PadChild("Bench", "NotEnough").activeSelf(), !row.complete) << "an empty wallet shows the notice";
  // For this pad the key holds the amount paid so far as a float, not the 0 or 1 that an area pad
  // stores.
  EXPECT_FLOAT_EQ(s.world.store().GetFloat("IsBoughtBench", -1.0f), pad.openPart);
  EXPECT_FLOAT_EQ(s.world.store().GetFloat("Money", -1.0f), s.wallet->money);
  // With a wallet of 3.5 the pad ends with 3.5 and the wallet with 0; with 100 against a price of
  // 20 they end with 20 and 80.
  EXPECT_FLOAT_EQ(pad.openPart + s.wallet->money, row.wallet) << "every unit left the wallet into the pad";
}

std::vector<float> Steps(int n, float step) { return std::vector<float>(static_cast<std::size_t>(n), step); }

// A step is the price divided by 20, cut to whole money. 20 gives 1, so a wallet of 3.5 pays 1, 1,
// 1 and then its last 0.5; 50 gives 2.5, cut to 2, and therefore takes 25 steps instead of 20.
INSTANTIATE_TEST_SUITE_P(
    Pads, PayInParts,
    ::testing::Values(PartsRow{"WalletBelowThePrice", 20.0f, 3.5f, {1.0f, 1.0f, 1.0f, 0.5f}, false},
                      PartsRow{"WalletOfExactlyOneStep", 20.0f, 1.0f, {1.0f}, false},
                      PartsRow{"TwentySteps", 20.0f, 100.0f, Steps(20, 1.0f), true},
                      PartsRow{"TwentyFiveStepsOfTwo", 50.0f, 100.0f, Steps(25, 2.0f), true},
                      // Below 20 a twentieth is no whole money: such a pad pays 1 at a time.
                      PartsRow{"PriceBelowTwentyStillCompletes", 10.0f, 100.0f, Steps(10, 1.0f), true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PayInPartsPad, WalkingAcrossWithoutStoppingPaysNothing) {
  HubScene s;
  s.AddCharacter({-6.0f, 0.0f, 0.0f});
  s.AddPartsPad("Bench", 20.0f, {0.0f, 0.0f, 0.0f});
  s.world.Step(kFrame);
  s.Earn(50.0f);
  s.StartLevel();
  // The wallet of 50 covers the price of 20, so only the lack of a stop keeps the pad from taking
  // money on the way from x = -6 to beyond 5.
  s.Walk({1.0f, 0.0f}, 1.2);
  EXPECT_GT(s.player().position().x, 5.0f) << "walked over the whole pad";
  EXPECT_FLOAT_EQ(s.wallet->money, 50.0f);
  EXPECT_FLOAT_EQ(s.world.store().GetFloat("IsBoughtBench", 0.0f), 0.0f);
}

TEST(PayInPartsPad, ContentCheckReportsAPriceBelowTwentyByFileObjectAndField) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("hub_check_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // Both streams are temporaries that close at the end of their statement, so the files are
  // complete on disk before the check reads them.
  std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/hub.json"], "templates": []})";
  std::ofstream(dir / "scenes/hub.json")
      << R"({"objects": [{"name": "Bench", "components": [{"type": "BuyNewThing", "cost": 10}]}]})";
  Registry registry;
  RegisterGame(registry);
  const std::vector<ContentError> errors = CheckContent(dir.string(), registry, InstallEngine);
  // Removed before the first assertion, since a failing ASSERT leaves the test at once and would
  // leave the directory behind.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].file.find("scenes/hub.json"), std::string::npos) << errors[0].file;
  EXPECT_EQ(errors[0].objectPath, "Bench");
  EXPECT_EQ(errors[0].field, "BuyNewThing.cost");
  EXPECT_NE(errors[0].message.find("below 20"), std::string::npos) << errors[0].message;
}

}  // namespace
}  // namespace cr::test::hub
