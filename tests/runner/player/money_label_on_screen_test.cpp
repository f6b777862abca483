// The runner's money label and the floating "+$" labels as a player sees them on a 9:16 and a
// 9:21 phone, frame by frame through shipped levels played headless from their input scripts:
// every label on the screen lies inside it and below the row at its top, the money label keeps a
// clear gap above the runner's head, and once the finish has paid the label into the wallet it is
// no longer drawn (no "$ 0" left beside the throw or the money tower).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/run_command.h"
#include "game/game_setup.h"
#include "platform/content.h"
#include "platform/input.h"
#include "runner/player/player_x.h"
#include "runner/player/swerve_input.h"
#include "support/drawn_labels.h"

namespace cr {
namespace {

const std::string kContent = CHAINRUN_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLongest = 45.0;  // game seconds; these levels are won in about 35
// The money label's gap above the head, as a part of its line height.
constexpr float kHeadGap = 0.12f;
// After the finish empties the label it counts down for 0.2 s, then goes.
constexpr double kLabelGoneAfter = 0.25;

struct Phone {
  const char* name;
  Vec2 size;
};
void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name; }

using Case = std::tuple<std::string, Phone>;

class MoneyLabelOnScreen : public ::testing::TestWithParam<Case> {
 protected:
  MoneyLabelOnScreen() : world_(WorldConfig{.screenSize = std::get<1>(GetParam()).size}) {}

  void SetUp() override {
    const std::string& level = std::get<0>(GetParam());
    RegisterGame(registry_);
    InstallEngine(world_);
    std::vector<ContentError> errors;
    ASSERT_TRUE(content_.Load(kContent, registry_, world_.assets(), errors));
    world_.SetSceneSource(&content_);
    const std::string script = kContent + "/inputs/" + level + ".txt";
    std::ostringstream text;
    text << std::ifstream(script).rdbuf();
    std::string error;
    input_ = ScriptedInput::Parse(text.str(), script, error);
    ASSERT_NE(input_, nullptr) << error;
    world_.input().SetSource(input_.get());
    world_.LoadSceneNow(test::ShippedSceneIndex(level));
  }
  void TearDown() override { world_.input().SetSource(nullptr); }

  /// The runner's head and cap, seen by `camera`.
  test::ScreenBox HeadBox(const Camera& camera) const {
    const GameObject* figure = world_.FindFirst<PlayerX>()->gameObject().FindChild("Figure");
    test::ScreenBox box = test::SphereBox(camera, *figure->FindChild("Head"));
    const test::ScreenBox cap = test::SphereBox(camera, *figure->FindChild("Cap"));
    return {glm::min(box.min, cap.min), glm::max(box.max, cap.max)};
  }

  Registry registry_;
  Content content_;
  World world_;
  std::unique_ptr<ScriptedInput> input_;
};

TEST_P(MoneyLabelOnScreen, LabelsStayInsideTheScreenAndTheMoneyLabelClearOfTheHeadUntilItIsPaidOut) {
  const Vec2 screen = std::get<1>(GetParam()).size;
  const float top = screen.y * (1.0f - WorldTextPlacer::kTopBand);
  const PlayerX* runner = world_.FindFirst<PlayerX>();
  ASSERT_NE(runner, nullptr);
  const WorldText* money = runner->Etiket.get();
  ASSERT_NE(money, nullptr);
  UiDrawList list;
  double stopped = -1.0;
  int headChecks = 0, frame = 0;
  bool goneAfterPayOut = false;
  float closest = 1e9f;  // the smallest gap over the head, in line heights, and when
  double closestAt = 0.0;
  for (; world_.time() < kLongest; ++frame) {
    world_.Step(kFrame);
    const SwerveInput* mover = world_.FindFirst<SwerveInput>();
    if (stopped < 0.0 && world_.time() > 1.0 && (mover == nullptr || !mover->enabled())) stopped = world_.time();
    if (frame % 3 != 0) continue;
    const Camera* camera = Camera::Main(world_);
    ASSERT_NE(camera, nullptr);
    list.Build(world_);
    const test::ScreenBox head = HeadBox(*camera);
    const bool paidOut = stopped >= 0.0 && world_.time() > stopped + kLabelGoneAfter;
    bool moneyDrawn = false;
    for (const test::DrawnLabel& drawn : test::DrawnLabels(*camera, list)) {
      const test::ScreenBox& b = drawn.box;
      if (!b.OnScreen(screen)) continue;
      SCOPED_TRACE(drawn.label->text() + " at " + std::to_string(world_.time()) + " s");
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
        closestAt = world_.time();
      }
    }
    if (paidOut) {
      EXPECT_FALSE(moneyDrawn) << "the emptied money label is still drawn at " << world_.time() << " s";
      goneAfterPayOut = true;
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(headChecks, 100) << "the money label was seen over the head too seldom to tell";
  EXPECT_GE(closest, kHeadGap) << "the money label comes that close to the head at " << closestAt << " s";
  EXPECT_TRUE(goneAfterPayOut) << "the runner never stopped at the finish";
}

const Phone kPhones[] = {{"9x16", {540.0f, 960.0f}}, {"9x21", {540.0f, 1260.0f}}};

INSTANTIATE_TEST_SUITE_P(Shipped, MoneyLabelOnScreen,
                         ::testing::Combine(::testing::Values("runner_level1", "runner_thrower", "runner_multiplier",
                                                              "runner_waiters", "runner_dead"),
                                            ::testing::ValuesIn(kPhones)),
                         [](const ::testing::TestParamInfo<Case>& row) {
                           return std::get<0>(row.param) + "_" + std::get<1>(row.param).name;
                         });

}  // namespace
}  // namespace cr
