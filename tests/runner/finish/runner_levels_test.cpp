// The runner levels with the finish built, as shipped in the content folder: each is played
// headless by the chainrun executable with its committed input script and must be won, and the
// finish of each is checked in a world loaded from the same content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_setup.h"
#include "app/run_command.h"
#include "platform/content.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "runner/finish/labut.h"
#include "runner/finish/waiter.h"
#include "runner/player/swerve_input.h"
#include "support/stepping.h"

namespace cr {
namespace {

// Tests the shipped levels in two ways. RunnerLevelSim starts the executable as a separate process
// and judges the run by its exit status and JSON report. RunnerLevel loads the same content into
// its own World, steps it at a fixed 1/60 second and notes the time of each OnSuccess, so a test
// can look at objects, sounds and the store. There, Play has to come first, since it sets the
// scene and the input; RunUntil or StopTimeThenRun then moves time on.
const std::string kContent = CHAINRUN_CONTENT_DIR;

std::string InputScript(const std::string& level) { return kContent + "/inputs/" + level + ".txt"; }

class RunnerLevelSim : public ::testing::TestWithParam<std::string> {};

TEST_P(RunnerLevelSim, IsWonFromTheStartTapWithinNinetySecondsWithMoneyEarned) {
  const std::string level = GetParam();
  const int scene = test::ShippedSceneIndex(level);
  // Index 0 is the launch scene, so a playable level has to come out at 1 or higher.
  ASSERT_GE(scene, 1) << level << " is not in the build";
  // The level name and the process id keep test processes that run side by side from writing to
  // the same report.
  const std::string report =
      (std::filesystem::temp_directory_path() / (level + "_" + std::to_string(::getpid()) + ".json")).string();
  const test::CommandResult run = test::RunChainrun("sim --scene " + std::to_string(scene) +
                                                    " --until success --seconds 90 --input " + InputScript(level) +
                                                    " --report " + report);
  // Checked before the report is read, so a failed run shows the command's own output instead of a
  // parse error.
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json r = test::ReadJson(report);
  std::filesystem::remove(report);
  EXPECT_TRUE(r.value("until_reached", false));
  EXPECT_LE(r["sim_seconds"].get<double>(), 90.0);
  EXPECT_GT(r["store"]["floats"].value("Money", 0.0), 0.0);
  EXPECT_EQ(r["store"]["ints"].value("tuto", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Finishes, RunnerLevelSim,
                         ::testing::Values("runner_level1", "runner_thrower", "runner_multiplier", "runner_waiters",
                                           "runner_dead"));

/// A level from the content folder in a world of its own, played with its input script.
class RunnerLevel : public ::testing::Test, public WorldObserver {
 protected:
  void OnEventRaised(std::string_view name, double time) override {
    if (name == "OnSuccess") successes_.push_back(time);
  }
  /// Plays until the runner's mover stops (the money stage starts in that same step), then on
  /// until `after` seconds later; returns the time it stopped.
  double StopTimeThenRun(double after) {
    // Needs a loaded level with a SwerveInput. The first loop waits until the mover is on and a
    // second has passed; without it, a mover that is still off before the start would count as
    // stopped at once. The second loop waits for it to go off. Both give up at 60 seconds of world
    // time.
    const SwerveInput* mover = world_.FindFirst<SwerveInput>();
    while (world_.time() < 60.0 && !(mover->enabled() && world_.time() > 1.0)) world_.Step(1.0f / 60.0f);
    while (world_.time() < 60.0 && mover->enabled()) world_.Step(1.0f / 60.0f);
    const double stopped = world_.time();
    RunUntil(stopped + after);
    return stopped;
  }

  // Returns nothing because gtest's ASSERT_ macros can only be used in a void function. The input
  // source and the observer are set before the scene loads, so they are in place from its first
  // step.
  void Play(const std::string& level, const std::string& moreInput = "", bool fromLaunch = false) {
    RegisterGame(registry_);
    InstallEngine(world_);
    std::vector<ContentError> errors;
    ASSERT_TRUE(content_.Load(kContent, registry_, world_.assets(), errors));
    world_.SetSceneSource(&content_);
    std::ostringstream script;
    // The extra input goes straight after the file's text and is parsed with it, so it has to be
    // written as whole script lines.
    script << std::ifstream(InputScript(level)).rdbuf() << moreInput;
    std::string error;
    input_ = ScriptedInput::Parse(script.str(), InputScript(level), error);
    ASSERT_NE(input_, nullptr) << error;
    world_.input().SetSource(input_.get());
    world_.SetObserver(this);
    // The launch scene's level manager survives into the level, as in play.
    if (fromLaunch) world_.LoadSceneNow(0);
    world_.LoadSceneNow(test::ShippedSceneIndex(level));
    EXPECT_TRUE(content_.buildErrors().empty());
  }
  // The world holds plain pointers to the script and to this fixture. input_ and successes_ are
  // declared after world_ and so are destroyed before it, which is why both links are cut here
  // first.
  void TearDown() override {
    world_.input().SetSource(nullptr);
    world_.SetObserver(nullptr);
  }
  // Whole steps only, so the world may stop up to one step past the time asked for.
  void RunUntil(double time) {
    while (world_.time() < time) world_.Step(1.0f / 60.0f);
  }

  // The order of these members matters: world_ comes after registry_ and content_, so it is
  // destroyed while the scene source it points to still exists.
  Registry registry_;
  Content content_;
  World world_;
  std::unique_ptr<ScriptedInput> input_;
  std::vector<double> successes_;
};

TEST_F(RunnerLevel, TheThrowerFinishBowlsTheBallIntoThePinsAndTheyPay) {
  Play("runner_thrower");
  std::vector<Labut*> pins;
  world_.FindAll(pins);
  ASSERT_EQ(pins.size(), 10u);
  RunUntil(40.0);
  int paid = 0;
  // The pin pointers were collected before the run, so the pins have to outlive being knocked
  // over.
  for (const Labut* pin : pins) paid += pin->paid() ? 1 : 0;
  EXPECT_GE(paid, 3);
}

TEST_F(RunnerLevel, TheMultiplierRowShowsEightPinsAndTheVipAreaBeyondThem) {
  Play("runner_multiplier");
  const GameObject* row = world_.Find("FinishMultipliers");
  ASSERT_NE(row, nullptr);
  const GameObject* pins = row->FindChild("XX");
  for (int i = 0; i < pins->childCount(); ++i) EXPECT_EQ(pins->GetChild(i)->activeSelf(), i < 8) << "pin " << i;
  // Index 7 is the eighth and last shown pin; the area lies 40 units past it.
  EXPECT_FLOAT_EQ(row->FindChild("VIP_Area")->position().z, pins->GetChild(7)->position().z + 40.0f);
}

TEST_F(RunnerLevel, EveryWaiterTakesAnItemFromTheChain) {
  Play("runner_waiters");
  RunUntil(21.0);
  std::vector<Waiter*> waiters;
  world_.FindAll(waiters);
  ASSERT_EQ(waiters.size(), 3u);
  for (const Waiter* waiter : waiters) EXPECT_TRUE(waiter->Ball) << waiter->gameObject().name();
}

TEST_F(RunnerLevel, TheLastMultiplierPinStartsAMoneyStageThatWinsFivePointTwoSecondsLater) {
  Play("runner_multiplier");
  // Six seconds leave 0.8 after the expected win, so a second success soon after it would show up
  // in the count below.
  const double stopped = StopTimeThenRun(6.0);
  ASSERT_EQ(successes_.size(), 1u);
  // The tolerance is three steps, 0.05 seconds.
  EXPECT_NEAR(successes_[0] - stopped, 5.2, 3.0 / 60.0);
}

TEST_F(RunnerLevel, TheDeadLineStartsAMoneyStageThatWinsFivePointTwoSecondsLaterAtTheTowerMovedThere) {
  Play("runner_dead");
  const double stopped = StopTimeThenRun(6.0);
  ASSERT_EQ(successes_.size(), 1u);
  EXPECT_NEAR(successes_[0] - stopped, 5.2, 3.0 / 60.0);
  const GameObject* line = world_.Find("FinishLineDead");
  const GameObject* tower = world_.Find("FinishMoneyStackCubes");
  ASSERT_TRUE(line && tower);
  EXPECT_FLOAT_EQ(tower->position().z, line->position().z);
  EXPECT_EQ(test::CountActiveChildren(*tower->FindChild("MoneyPrefab_Ref")), 1) << "a floor for the little the sell machine paid";
  EXPECT_EQ(world_.store().GetInt("tuto", 0), 1);
}

// The first time each effect sounds in the run, or none.
std::optional<double> FirstPlay(World& world, SoundEffect effect) {
  // Takes the first match in the list, so it relies on the plays being kept in the order they
  // sounded. An empty result tells a sound that never played from one at time zero.
  for (const SoundPlay& p : world.sounds().played())
    if (p.effect == effect) return p.time;
  return std::nullopt;
}

TEST_F(RunnerLevel, TheFirstLevelSoundsItsMomentsInOrderAndItsSuccessPanelShowsWhatItEarned) {
  Play("runner_level1");
  RunUntil(40.0);
  ASSERT_EQ(successes_.size(), 1u);
  const auto pickUp = FirstPlay(world_, SoundEffect::PickUp);
  const auto sale = FirstPlay(world_, SoundEffect::Sale);
  const auto coin = FirstPlay(world_, SoundEffect::CoinArrive);
  const auto pin = FirstPlay(world_, SoundEffect::PinKnock);
  const auto success = FirstPlay(world_, SoundEffect::Success);
  // All five have to exist before any is dereferenced below.
  ASSERT_TRUE(pickUp && sale && coin && pin && success);
  EXPECT_GT(*pickUp, 0.55) << "the starting item joins silently before the start tap";
  EXPECT_LT(*pickUp, *sale);
  EXPECT_LT(*sale, *coin);
  // The pin is only tied to the success and the throw; its order against the sale and the coin is
  // left open.
  EXPECT_LT(*pin, *success);
  EXPECT_NEAR(*success, successes_[0], 1e-9);
  ASSERT_TRUE(FirstPlay(world_, SoundEffect::Throw));
  EXPECT_LT(*FirstPlay(world_, SoundEffect::Throw), *pin);

  const GameObject* amount = world_.Find("Amount");
  ASSERT_NE(amount, nullptr);
  const float earned = world_.store().GetFloat("Money", 0.0f);  // the level started from nothing
  EXPECT_GT(earned, 0.0f);
  EXPECT_EQ(amount->GetComponent<Text>()->text(), "+" + FormatF0(earned));
}

TEST_F(RunnerLevel, ContinueOnTheSuccessPanelLoadsTheNextLevel) {
  const int scene = test::ShippedSceneIndex("runner_thrower");
  // Stored before Play, because the launch scene is loaded there and the level number has to be in
  // place by then.
  world_.store().SetInt("Level", scene);
  // The press comes at 40 seconds and lasts 0.05, about three steps. The checks at 39 seconds show
  // that winning alone leaves the scene as it is, so the change seen at 41.5 comes after the
  // press.
  Play("runner_thrower", "40.0 down 270 360\n40.05 up\n", true);
  RunUntil(39.0);
  ASSERT_EQ(successes_.size(), 1u);
  EXPECT_EQ(world_.sceneIndex(), scene);
  RunUntil(41.5);
  EXPECT_EQ(world_.store().GetInt("Level", 0), scene + 1);
  EXPECT_EQ(world_.sceneIndex(), scene + 1);
}

}  // namespace
}  // namespace cr
