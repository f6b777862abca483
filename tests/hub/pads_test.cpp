// The area unlock and upgrade pads as a player meets them: stop on a pad and it takes its price
// once per stop; a wallet one short is refused with the failure haptic and a notice for 1 s; the
// price label and the stored keys follow each purchase.
#include <gtest/gtest.h>

#include <string>

#include "hub/hub_scene.h"

namespace cr::test::hub {
namespace {

constexpr float kHighlight = 200.0f / 255.0f;
constexpr float kRest = 100.0f / 255.0f;

float Highlight(const HubScene& s, std::string_view pad) {
  return s.PadChild(pad, "ImageBg").GetComponent<RoundedImage>()->color().a;
}

TEST(PadStop, MakesOneAttemptPerStopAndAnotherAfterTheStickMoves) {
  // Nothing is earned in this test, so each attempt at the price of 100 is refused. That lets the
  // count of Failure haptics stand for the count of attempts.
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  s.AddUpgradePad("Speed", 100.0f, {0.0f, 0.0f, 0.0f});
  s.StartLevel();
  s.Run(3.0);
  EXPECT_EQ(Haptics(s.world, HapticType::Failure), 1) << "standing still makes one attempt";
  EXPECT_FLOAT_EQ(Highlight(s, "Speed"), kHighlight);

  // A touch of the stick that stays on the pad re-arms it; the attempt comes once it is let go.
  s.finger.Down(kStickCentre);
  // The press gets a frame of its own before the finger moves, so the scene sees a touch and then
  // a drag rather than both at once.
  s.world.Step(kFrame);
  s.finger.Move(kStickCentre + Vec2(1.0f, 0.0f));
  s.Run(0.1);
  EXPECT_FALSE(s.character().onProcess);
  EXPECT_EQ(Haptics(s.world, HapticType::Failure), 1) << "no attempt while the finger is on the stick";
  EXPECT_FLOAT_EQ(Highlight(s, "Speed"), kHighlight) << "highlighted while moving on the pad too";
  s.finger.Up();
  // The haptic count runs over the whole test, so 2 is the refusal from the first stop plus one
  // for this stop.
  s.Run(0.5);
  EXPECT_EQ(Haptics(s.world, HapticType::Failure), 2);

  s.Walk({1.0f, 0.0f}, 1.0);
  EXPECT_FLOAT_EQ(Highlight(s, "Speed"), kRest) << "leaving the pad restores the highlight";
  EXPECT_EQ(Haptics(s.world, HapticType::Failure), 2) << "walking makes no attempt";
}

// One purchase and its expected outcome. labelAfter is compared only in the upgrade branch, so it
// has no effect in the area rows.
struct PurchaseRow {
  const char* name;
  bool upgrade;
  float price;
  float wallet;
  bool bought;
  const char* labelBefore;
  const char* labelAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const PurchaseRow& c, std::ostream* os) { *os << c.name; }

class Purchase : public ::testing::TestWithParam<PurchaseRow> {};

TEST_P(Purchase, TakesThePriceOrRefusesWithANoticeForOneSecond) {
  const PurchaseRow& row = GetParam();
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  if (row.upgrade) {
    s.AddUpgradePad("Pad", row.price, {0.0f, 0.0f, 0.0f});
  } else {
    s.AddAreaPad("Pad", row.price, {0.0f, 0.0f, 0.0f});
  }
  // This frame runs before any money is earned and before the level starts, so the label read next
  // is the one for an untouched pad.
  s.world.Step(kFrame);
  EXPECT_EQ(s.Label("Pad"), row.labelBefore);
  s.Earn(row.wallet);
  // Read before the level starts: the character already stands on the pad, so the purchase can
  // raise the speed as soon as frames run.
  const float speed = s.control().movSpeed;
  s.StartLevel();
  // Half a second covers the attempt and still falls inside the notice's 1 s. The further second
  // below brings the total to 1.5 s, by which time the notice must be gone although the character
  // has not moved.
  s.Run(0.5);
  GameObject& notice = s.PadChild("Pad", "NotEnough");
  EXPECT_EQ(notice.activeSelf(), !row.bought);
  EXPECT_EQ(Haptics(s.world, HapticType::Failure), row.bought ? 0 : 1);
  EXPECT_EQ(Haptics(s.world, HapticType::Success), row.bought ? 1 : 0);
  s.Run(1.0);
  EXPECT_FALSE(notice.activeSelf()) << "the notice shows for 1 s";

  const Store& store = s.world.store();
  // The full price is taken, not the one on the label: the 99.5 pad shows 99$, yet a wallet of 100
  // ends at 0.5.
  EXPECT_FLOAT_EQ(s.wallet->money, row.bought ? row.wallet - row.price : row.wallet);
  // The default of -1 tells a missing key from a stored 0, which is what the wallet holds after a
  // purchase at the exact price.
  EXPECT_FLOAT_EQ(store.GetFloat("Money", -1.0f), s.wallet->money);
  if (row.upgrade) {
    EXPECT_EQ(s.Label("Pad"), row.labelAfter);
    // Levels count from 1, so a refused purchase passes whether the key is absent or holds 1.
    EXPECT_EQ(store.GetInt("LevelPad", 1), row.bought ? 2 : 1);
    EXPECT_FLOAT_EQ(s.control().movSpeed, speed + (row.bought ? 1.0f : 0.0f));
  } else {
    EXPECT_EQ(s.AreaOpen("Pad"), row.bought);
    EXPECT_EQ(s.PadChild("Pad", "Canvas").activeSelf(), !row.bought);
    EXPECT_EQ(store.GetInt("IsBoughtPad", 0), row.bought ? 1 : 0);
    EXPECT_EQ(s.world.Find("Pad")->GetComponent<BoxCollider>()->enabled(), !row.bought);
  }
}

// Each price is tried with a wallet that just covers it and with one that is 1 short, on both
// kinds of pad. The row names become test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Pads, Purchase,
    ::testing::Values(PurchaseRow{"AreaAtExactPrice", false, 50.0f, 50.0f, true, "50$", ""},
                      PurchaseRow{"AreaOneShort", false, 50.0f, 49.0f, false, "50$", ""},
                      PurchaseRow{"AreaPriceWithAHalf", false, 99.5f, 100.0f, true, "99$", ""},
                      PurchaseRow{"UpgradeAtExactPrice", true, 100.0f, 100.0f, true, "100$", "150$"},
                      PurchaseRow{"UpgradeOneShort", true, 100.0f, 99.0f, false, "100$", "100$"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(UpgradePad, PriceGrowsByHalfTruncatedAndEachLevelAddsWalkingSpeed) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  s.AddUpgradePad("Speed", 100.0f, {0.0f, 0.0f, 0.0f});
  s.world.Step(kFrame);
  s.Earn(2000.0f);
  const float speed = s.control().movSpeed;
  s.StartLevel();
  // Each price is 1.5 times the last, cut to whole money before the next step: 100, 150, 225, 337
  // (from 337.5), 505 (from 505.5). Carrying the fraction along would give 506.25 and a last label
  // of 506$. The four purchases cost 100 + 150 + 225 + 337 = 812, well within the 2000 earned.
  const float prices[] = {150.0f, 225.0f, 337.0f, 505.0f};
  float spent = 0.0f;
  float paid = 100.0f;
  for (int i = 0; i < 4; ++i) {
    s.Run(1.5);
    // At this point paid holds the price of the purchase just made; prices[i] is what the pad asks
    // next, so it is added only in the following round.
    spent += paid;
    paid = prices[i];
    EXPECT_EQ(s.Label("Speed"), std::to_string(static_cast<int>(prices[i])) + "$");
    EXPECT_FLOAT_EQ(s.world.store().GetFloat("NeedMoneyCountSpeed", 0.0f), prices[i]);
    EXPECT_EQ(s.world.store().GetInt("LevelSpeed", 0), i + 2);
    EXPECT_FLOAT_EQ(s.wallet->money, 2000.0f - spent);
    // Step off the stop and on again: a touch of the stick.
    s.finger.Down(kStickCentre);
    s.world.Step(kFrame);
    s.finger.Move(kStickCentre + Vec2(1.0f, 0.0f));
    s.world.Step(kFrame);
    s.finger.Up();
  }
  EXPECT_FLOAT_EQ(s.control().movSpeed, speed + 4.0f);
}

TEST(AreaPad, AnAttemptDuringTheFillIsIgnoredAndLeavingDoesNotStopIt) {
  HubScene s;
  s.AddCharacter({0.0f, 0.0f, 0.0f});
  s.AddAreaPad("Gate", 30.0f, {0.0f, 0.0f, 0.0f});
  s.world.Step(kFrame);
  s.Earn(100.0f);
  s.StartLevel();
  // Long enough for the payment, too short for the bar to fill, so the walk below starts in the
  // middle of the fill.
  s.Run(0.2);
  ASSERT_FLOAT_EQ(s.wallet->money, 70.0f);
  EXPECT_EQ(s.world.store().GetInt("IsBoughtGate", 0), 1) << "stored with the payment, not after the bar";
  s.Walk({1.0f, 0.0f}, 0.4);
  s.Run(1.0);
  EXPECT_TRUE(s.AreaOpen("Gate"));
  // The 70 left would cover the price of 30 again, so a second payment would show here as 40.
  EXPECT_FLOAT_EQ(s.wallet->money, 70.0f) << "paid once";
}

}  // namespace
}  // namespace cr::test::hub
