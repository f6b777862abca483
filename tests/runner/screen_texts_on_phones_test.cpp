// What a player reads in a runner level on a 9:16 and a 9:21 phone, frame by frame through
// shipped levels played headless from their input scripts:
// - every world label on the screen lies inside it and below the row at its top; the runner's
//   money label keeps a clear gap above the runner's head and, once the finish has paid it into
//   the wallet, is no longer drawn (no "$ 0" left beside the throw or the money tower);
// - the start screen's hint and upgrade buttons stand clear of the runner and of each other;
// - the throw's "Hold" / "Release" band stands clear of the pins and the VIP man once the camera
//   has come round to them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/run_command.h"
#include "frame/object_names.h"
#include "frame/tutorial_types.h"
#include "game/game_setup.h"
#include "platform/content.h"
#include "platform/input.h"
#include "runner/finish/labut.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"
#include "support/screen_boxes.h"

namespace cr {
namespace {

const std::string kContent = CHAINRUN_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLongest = 45.0;  // game seconds; these levels are won in about 35
// The money label's gap above the head, as a part of its line height.
constexpr float kHeadGap = 0.12f;
// After the finish empties the label it counts down for 0.2 s, then goes.
constexpr double kLabelGoneAfter = 0.25;
// The band shows as the finish camera starts its 1 s turn to the VIP man; the pins sweep across
// the screen until it ends.
constexpr double kCameraComesRound = 1.0;

struct Phone {
  const char* name;
  Vec2 size;
};
void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name; }
const Phone kPhones[] = {{"9x16", {540.0f, 960.0f}}, {"9x21", {540.0f, 1260.0f}}};

/// A shipped level on a phone's screen, played with its input script.
class LevelOnPhone {
 public:
  LevelOnPhone(const std::string& level, Vec2 screen) : world_(WorldConfig{.screenSize = screen}) {
    RegisterGame(registry_);
    InstallEngine(world_);
    std::vector<ContentError> errors;
    EXPECT_TRUE(content_.Load(kContent, registry_, world_.assets(), errors));
    world_.SetSceneSource(&content_);
    const std::string script = kContent + "/inputs/" + level + ".txt";
    std::ostringstream text;
    text << std::ifstream(script).rdbuf();
    std::string error;
    input_ = ScriptedInput::Parse(text.str(), script, error);
    EXPECT_NE(input_, nullptr) << error;
    world_.input().SetSource(input_.get());
    world_.LoadSceneNow(test::ShippedSceneIndex(level));
  }
  ~LevelOnPhone() { world_.input().SetSource(nullptr); }
  LevelOnPhone(const LevelOnPhone&) = delete;
  LevelOnPhone& operator=(const LevelOnPhone&) = delete;

  World& world() { return world_; }
  const Camera& camera() const { return *Camera::Main(world_); }
  const PlayerX& runner() const { return *world_.FindFirst<PlayerX>(); }
  const GameObject& figure() const { return *runner().gameObject().FindChild("Figure"); }

  /// The runner's head and cap.
  test::ScreenBox HeadBox() const {
    const test::ScreenBox head = test::MeshBox(camera(), *figure().FindChild("Head"));
    const test::ScreenBox cap = test::MeshBox(camera(), *figure().FindChild("Cap"));
    return {glm::min(head.min, cap.min), glm::max(head.max, cap.max)};
  }

 private:
  Registry registry_;
  Content content_;
  World world_;
  std::unique_ptr<ScriptedInput> input_;
};

std::string Describe(const test::ScreenBox& b) {
  return "(" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + ")-(" + std::to_string(b.max.x) + ", " +
         std::to_string(b.max.y) + ")";
}

using LevelCase = std::tuple<std::string, Phone>;

class MoneyLabelOnPhone : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MoneyLabelOnPhone, LabelsStayInsideTheScreenAndTheMoneyLabelClearOfTheHeadUntilItIsPaidOut) {
  LevelOnPhone play(std::get<0>(GetParam()), std::get<1>(GetParam()).size);
  World& world = play.world();
  const Vec2 screen = world.screenSize();
  const float top = screen.y * (1.0f - WorldTextPlacer::kTopBand);
  const WorldText* money = play.runner().Etiket.get();
  ASSERT_NE(money, nullptr);
  UiDrawList list;
  double stopped = -1.0;
  int headChecks = 0;
  bool goneAfterPayOut = false;
  float closest = 1e9f;  // the smallest gap over the head, in line heights, and when
  double closestAt = 0.0;
  for (int frame = 0; world.time() < kLongest; ++frame) {
    world.Step(kFrame);
    const SwerveInput* mover = world.FindFirst<SwerveInput>();
    if (stopped < 0.0 && world.time() > 1.0 && (mover == nullptr || !mover->enabled())) stopped = world.time();
    if (frame % 3 != 0) continue;
    list.Build(world);
    const test::ScreenBox head = play.HeadBox();
    bool moneyDrawn = false;
    for (const test::DrawnLabel& drawn : test::DrawnLabels(play.camera(), list)) {
      const test::ScreenBox& b = drawn.box;
      if (!b.OnScreen(screen)) continue;
      SCOPED_TRACE(drawn.label->text() + " at " + std::to_string(world.time()) + " s");
      EXPECT_GE(b.min.x, -0.5f);
      EXPECT_LE(b.max.x, screen.x + 0.5f);
      EXPECT_GE(b.min.y, -0.5f);
      EXPECT_LE(b.max.y, top + 0.5f) << "over the row at the top";
      if (drawn.label != money) continue;
      moneyDrawn = true;
      if (!head.OnScreen(screen)) continue;
      ++headChecks;
      const float gap = (b.min.y - head.max.y) / (b.max.y - b.min.y);
      if (gap < closest) {
        closest = gap;
        closestAt = world.time();
      }
    }
    if (stopped >= 0.0 && world.time() > stopped + kLabelGoneAfter) {
      EXPECT_FALSE(moneyDrawn) << "the emptied money label is still drawn at " << world.time() << " s";
      goneAfterPayOut = true;
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(headChecks, 100) << "the money label was seen over the head too seldom to tell";
  EXPECT_GE(closest, kHeadGap) << "the money label comes that close to the head at " << closestAt << " s";
  EXPECT_TRUE(goneAfterPayOut) << "the runner never stopped at the finish";
}

INSTANTIATE_TEST_SUITE_P(Shipped, MoneyLabelOnPhone,
                         ::testing::Combine(::testing::Values("runner_level1", "runner_thrower", "runner_multiplier",
                                                              "runner_waiters", "runner_dead"),
                                            ::testing::ValuesIn(kPhones)),
                         [](const ::testing::TestParamInfo<LevelCase>& row) {
                           return std::get<0>(row.param) + "_" + std::get<1>(row.param).name;
                         });

class RunnerLevelOnPhone : public ::testing::TestWithParam<Phone> {};

TEST_P(RunnerLevelOnPhone, TheStartHintAndUpgradeButtonsStandClearOfTheRunnerAndOfEachOther) {
  LevelOnPhone play("runner_level1", GetParam().size);
  World& world = play.world();
  while (world.time() < 0.3) world.Step(kFrame);  // the start screen, before the tap at 0.5 s
  const GameObject* hint = world.Find("Canvas")->FindChild("FullscreenButton")->FindChild("Caption");
  ASSERT_TRUE(hint->activeInHierarchy());
  std::vector<std::pair<std::string, test::ScreenBox>> items = {
      {"start hint", test::TextBox(*hint->GetComponent<Text>())}};
  const GameObject* panel = world.Find("Canvas")->FindChild("RunnerUpgradePanel");
  for (const char* name : {"Upgrade1", "Upgrade2"}) {
    const GameObject* button = panel->FindChild(name);
    ASSERT_TRUE(button->activeInHierarchy()) << name;
    items.emplace_back(name, test::RectBox(*button));
  }
  const test::ScreenBox runner = test::ModelBox(play.camera(), play.figure());
  const Vec2 screen = world.screenSize();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [name, box] = items[i];
    EXPECT_TRUE(box.min.x >= 0.0f && box.min.y >= 0.0f && box.max.x <= screen.x && box.max.y <= screen.y)
        << name << " sticks out of the screen: " << Describe(box);
    EXPECT_FALSE(box.Overlaps(runner)) << name << " " << Describe(box) << " covers the runner " << Describe(runner);
    for (std::size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(box.Overlaps(items[j].second))
          << name << " " << Describe(box) << " overlaps " << items[j].first << " " << Describe(items[j].second);
  }
}

TEST_P(RunnerLevelOnPhone, OnceTheCameraHasComeRoundTheThrowBandStandsClearOfThePinsAndTheVipMan) {
  LevelOnPhone play("runner_thrower", GetParam().size);
  World& world = play.world();
  const GameObject* band = world.Find(ObjectNames::TutorialUI)->FindChild(TutorialTypes::TapTap);
  std::vector<Labut*> pins;
  world.FindAll(pins);
  ASSERT_FALSE(pins.empty());
  const GameObject* vip = world.Find(ObjectNames::VipMan);
  const float top = world.screenSize().y * (1.0f - WorldTextPlacer::kTopBand);
  int shown = 0;
  double from = -1.0;
  while (world.time() < kLongest && !(shown > 0 && !band->activeInHierarchy())) {
    world.Step(kFrame);
    if (!band->activeInHierarchy()) continue;
    if (from < 0.0) from = world.time() + kCameraComesRound;
    if (world.time() < from) continue;
    ++shown;
    const test::ScreenBox box = test::RectBox(*band);
    SCOPED_TRACE("at " + std::to_string(world.time()) + " s, the band at " + Describe(box));
    ASSERT_LE(box.max.y, top) << "over the row at the top";
    ASSERT_FALSE(box.Overlaps(test::ModelBox(play.camera(), *vip))) << "over the VIP man";
    for (const Labut* pin : pins) {
      const test::ScreenBox pinBox = test::ModelBox(play.camera(), pin->gameObject());
      ASSERT_FALSE(box.Overlaps(pinBox)) << "over a pin at " << Describe(pinBox);
    }
  }
  EXPECT_GT(shown, 30) << "the band was never shown for the throw";
}

INSTANTIATE_TEST_SUITE_P(Phones, RunnerLevelOnPhone, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cr
