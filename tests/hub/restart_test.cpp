// Pad progress in the save file: a second opening of the hub, as after a restart or when the
// level cycle comes back, shows every pad as it was left, also when the first was cut short in
// the middle of a fill, and the wallet agrees with what the pads hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hub/hub_scene.h"

namespace cr::test::hub {
namespace {

class SaveFile {
 public:
  SaveFile() : path_((std::filesystem::temp_directory_path() / ("hub_save_" + std::to_string(::getpid()) + ".db")).string()) {
    std::filesystem::remove(path_);
  }
  ~SaveFile() { std::filesystem::remove(path_); }
  std::unique_ptr<Store> Open() const {
    std::string notice;
    return OpenSaveFile(path_, notice);
  }

 private:
  std::string path_;
};

/// The three pads side by side, 10 units apart along x, and the character at `at`.
void AddPads(HubScene& s, Vec3 at) {
  s.AddCharacter(at);
  s.AddAreaPad("Gate", 30.0f, {0.0f, 0.0f, 0.0f});
  s.AddUpgradePad("Speed", 100.0f, {10.0f, 0.0f, 0.0f});
  s.AddPartsPad("Bench", 40.0f, {20.0f, 0.0f, 0.0f});
}

TEST(HubRestart, RestoresEveryPadAndTheSpeedBonus) {
  SaveFile save;
  float speed = 0.0f;
  {
    HubScene s(save.Open());
    AddPads(s, {10.0f, 0.0f, 0.0f});
    s.world.Step(kFrame);
    s.Earn(400.0f);
    speed = s.control().movSpeed;
    s.StartLevel();
    s.Run(1.5);  // on the speed pad: 100
    s.Walk({-1.0f, 0.0f}, 1.0);
    s.Run(1.5);  // on the area pad: 30
    s.Walk({1.0f, 0.0f}, 2.0);
    s.Run(0.5);  // on the pay-in-parts pad: a few steps of 2
    ASSERT_TRUE(s.AreaOpen("Gate"));
    ASSERT_EQ(s.Label("Speed"), "150$");
  }
  HubScene s(save.Open());
  AddPads(s, {-20.0f, 0.0f, 0.0f});
  s.world.Step(kFrame);
  s.world.Step(kFrame);
  const BuyNewThing& bench = *s.world.Find("Bench")->GetComponent<BuyNewThing>();
  EXPECT_TRUE(s.AreaOpen("Gate"));
  EXPECT_FALSE(s.PadChild("Gate", "Canvas").activeSelf());
  EXPECT_FALSE(s.world.Find("Gate")->GetComponent<BoxCollider>()->enabled()) << "a bought area's volume stays off";
  EXPECT_EQ(s.Label("Speed"), "150$");
  EXPECT_FLOAT_EQ(s.control().movSpeed, speed + 1.0f) << "the speed level is applied when the scene starts";
  EXPECT_GT(bench.openPart, 0.0f);
  EXPECT_EQ(s.Label("Bench"), FormatGeneral(40.0f - bench.openPart) + "$");
  EXPECT_FLOAT_EQ(s.wallet->money, 400.0f - 100.0f - 30.0f - bench.openPart);
}

TEST(HubRestart, APaymentCutShortByTheSceneGoingKeepsWhatItBought) {
  SaveFile save;
  {
    HubScene s(save.Open());
    s.AddCharacter({0.0f, 0.0f, 0.0f});
    s.AddAreaPad("Gate", 30.0f, {0.0f, 0.0f, 0.0f});
    s.AddUpgradePad("Speed", 100.0f, {0.0f, 0.0f, 20.0f});
    s.world.Step(kFrame);
    s.Earn(50.0f);
    s.StartLevel();
    s.Run(0.2);  // paid, the bar a fifth full
    ASSERT_FALSE(s.AreaOpen("Gate"));
  }
  HubScene s(save.Open());
  s.AddCharacter({0.0f, 0.0f, 10.0f});
  s.AddAreaPad("Gate", 30.0f, {0.0f, 0.0f, 0.0f});
  s.world.Step(kFrame);
  s.world.Step(kFrame);
  EXPECT_TRUE(s.AreaOpen("Gate"));
  EXPECT_FLOAT_EQ(s.wallet->money, 20.0f);
}

}  // namespace
}  // namespace cr::test::hub
