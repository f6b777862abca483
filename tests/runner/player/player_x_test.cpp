// The runner: its money label's count up and down, and its two finish lines.
#include <gtest/gtest.h>

#include "chain_scene.h"
#include "economy/money_manager.h"
#include "editor_fields.h"
#include "frame/ui_manager.h"
#include "platform/virtual_camera.h"
#include "runner/finish/finish_tap.h"
#include "runner/player/swerve_input.h"

namespace cr {
namespace {

using test::ChainScene;

// Plays the runner's money label and finish lines against a small scene, one 0.02 s frame at a
// time. A change moves the amount at once while the text counts toward it, so label tests let
// frames pass before reading the text. The finish tests raise the start event, let the mover carry
// the runner into a trigger line, and read what the crossing did to cameras, chain, tower and
// wallet. With an item chained, the finish line hands over to the throw; with an empty chain it
// goes to the money stage.
struct Label : ::testing::Test, ChainScene {};

// A fifth of a second is 10 frames. After 5 the default ease is at 0.75, so the text reads 10 + 4
// x 0.75 = 13.
TEST_F(Label, CountsUpToTheNewAmountInAFifthOfASecond) {
  runner->IncreaseEtiket(10, false, Vec3{0.0f});
  SettleLabel();
  ASSERT_EQ(label->text(), "$ 10");
  runner->IncreaseEtiket(4, true, Vec3{1.0f, 2.0f, 3.0f});
  EXPECT_EQ(runner->OwnMoney, 14) << "the amount moves at once";
  Frames(5);
  EXPECT_EQ(label->text(), "$ 13") << "halfway in time, three quarters of the way by the default ease";
  Frames(5);
  EXPECT_EQ(label->text(), "$ 14");
  const auto texts = ShownPlusTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(PlusTextOf(*texts[0]), "+$4");
  EXPECT_EQ(texts[0]->position(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(Label, CountsDownBelowZeroWithAMinusSign) {
  // The second argument is false, so no floating text may appear, and the count starts from zero.
  runner->IncreaseEtiket(-3, false, Vec3{0.0f});
  SettleLabel();
  EXPECT_EQ(label->text(), "$ -3");
  EXPECT_TRUE(ShownPlusTexts().empty());
}

// Each call comes before the 10-frame count of the last one is over. The text must still end at 5
// - 2 + 7 = 10 and not at an amount from an overtaken count.
TEST_F(Label, CallsInQuickSuccessionEndAtTheFinalAmount) {
  runner->IncreaseEtiket(5, false, Vec3{0.0f});
  Frames(2);
  runner->IncreaseEtiket(-2, false, Vec3{0.0f});
  Frames(1);
  runner->IncreaseEtiket(7, false, Vec3{0.0f});
  SettleLabel();
  EXPECT_EQ(runner->OwnMoney, 10);
  EXPECT_EQ(label->text(), "$ 10");
}

/// A runner level's finish area around the chain scene, with the runner running toward it.
struct Finish : ::testing::Test, ChainScene {
  test::EditorFields editor;
  SwerveInput* swerve = nullptr;
  FinishTap* tap = nullptr;
  MoneyManager* wallet = nullptr;
  VirtualCamera* finishCam = nullptr;
  VirtualCamera* vipCam = nullptr;
  GameObject* hand = nullptr;
  GameObject* tapHint = nullptr;
  GameObject* tower = nullptr;

  Finish() {
    Build([&] {
      // Off centre in x, so that the centring after the finish is a move the test can see.
      mover->SetPosition(Vec3{2.0f, 1.0f, 0.0f});
      mover->AddComponent<CharacterController>();
      swerve = &mover->AddComponent<SwerveInput>();
      // The mover waits switched off. Run raises the start event, which sets it going.
      swerve->SetEnabled(false);
      GameObject& body = runner->gameObject();
      // The volume on the runner's body is what meets the finish lines.
      Volume(body, 0.5f);
      tap = &body.AddComponent<FinishTap>();
      // Off at first, so a later enabled state can come only from the crossing.
      tap->SetEnabled(false);

      wallet = &world.CreateObject("Wallet").AddComponent<MoneyManager>();
      finishCam = &world.CreateObject("CM vcam_Finish").AddComponent<VirtualCamera>();
      vipCam = &world.CreateObject("CM vcam_Finish_VIPManThrowing").AddComponent<VirtualCamera>();
      GameObject& vipMan = world.CreateObject("VIP_Man");
      vipMan.SetPosition(Vec3{0.0f, 0.0f, 60.0f});
      hand = &world.CreateObject("BallRef_VIP", &vipMan);
      hand->SetLocalPosition(Vec3{0.0f, 2.0f, 0.0f});
      GameObject& overlay = world.CreateObject("TutorialUI");
      tapHint = &world.CreateObject("TapTap", &overlay);
      tapHint->SetActive(false);
      tower = &world.CreateObject("FinishMoneyStackCubes");
      // Far beyond the lines the tests place, so a tower moved to the line's z is told apart from
      // one left alone. Its x and y must stay 1 and 2.
      tower->SetPosition(Vec3{1.0f, 2.0f, 100.0f});
    });
    // With 10 units a second, a run of 0.4 s covers about 4 units and one of 1 s about 10.
    editor.Set(*swerve, "speedInZAxis", 10.0f);
  }

  // A trigger gate 20 wide and 0.5 deep across the runner's path. Both name and tag decide whether
  // the runner reacts, so both can be chosen.
  GameObject& Line(const std::string& name, float z, const char* tag = "Finish") {
    GameObject& line = world.CreateObject(name);
    line.SetTag(tag);
    line.SetPosition(Vec3{0.0f, 1.0f, z});
    auto& box = line.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3{20.0f, 4.0f, 0.5f};
    return line;
  }
  /// The money stage ran: the label went into the wallet, and "tuto" is stored once it ends.
  void ExpectMoneyStage(float paid) {
    // 80 frames are 1.6 s, enough for the label to empty into the wallet. The stored flag is read
    // only after another 4 s, when the stage has ended.
    Frames(80);
    EXPECT_EQ(wallet->money, paid);
    EXPECT_EQ(label->text(), "$ 0");
    Frames(200);
    EXPECT_EQ(world.store().GetInt("tuto", 0), 1);
  }
  /// Starts the run and runs for `seconds`.
  void Run(float seconds) {
    UIManager::OnStart(world).Raise();
    // The cast drops any fraction of a frame, so callers leave some distance beyond the line.
    Frames(static_cast<int>(seconds / test::kStep));
  }
};

struct Stored {
  const char* name;
  int tuto;
  bool hintShown;
};

void PrintTo(const Stored& c, std::ostream* os) { *os << c.name; }

class FinishLine : public Finish, public ::testing::WithParamInterface<Stored> {};

TEST_P(FinishLine, HandsTheFirstItemToTheVipManAndPaysTheLabelIntoTheWallet) {
  world.store().SetInt("tuto", GetParam().tuto);
  const auto items = ChainScene::Chain(2);
  GameObject& ball = *items[0];
  // Doubled so that the return to scale 1 in the hand can be seen.
  ball.SetLocalScale(Vec3{2.0f});
  runner->IncreaseEtiket(25, false, Vec3{0.0f});
  // The front item crosses first and is paid out by itself; the runner's crossing takes the
  // rest of the label and the last item.
  Line("PlayerFinishLine", 8.0f);
  Run(1.0f);

  EXPECT_TRUE(runner->isFinished);
  // Destroyed here, while an empty chain at the dead line leaves the mover in place and just
  // disabled.
  EXPECT_FALSE(mover->GetComponent<SwerveInput>()) << "the mover is gone";
  EXPECT_EQ(finishCam->priority(), 1);
  EXPECT_EQ(vipCam->priority(), 20);
  EXPECT_TRUE(tap->enabled()) << "the tap-to-throw stage takes over";
  EXPECT_EQ(tapHint->activeSelf(), GetParam().hintShown);

  // The ball stays in the list although its link, constraint and collider are off. Taking it out
  // here would leave the throw without a ball.
  EXPECT_EQ(Index(ball), 1) << "the throw reads the ball from the chain list";
  EXPECT_EQ(ball.parent(), hand);
  EXPECT_FALSE(Link(ball).enabled());
  EXPECT_FALSE(Constraint(ball).enabled());
  EXPECT_FALSE(Constraint(ball).constraintActive);
  EXPECT_FALSE(ball.GetComponent<SphereCollider>()->enabled());
  EXPECT_EQ(ball.GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(Spinning(ball));

  EXPECT_EQ(Entries(), 2) << "the front item was paid out at the line";
  Frames(80);  // the ball's 1 s jump, the mover's centring, the coins' flight
  EXPECT_NEAR(mover->position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(ball.localPosition()), 0.0f, 1e-5f);
  EXPECT_EQ(ball.localScale(), Vec3(1.0f));
  // The front item's payout and the runner's own add up to the full 25, with nothing paid twice.
  EXPECT_EQ(wallet->money, 25.0f);
  EXPECT_EQ(runner->OwnMoney, 0);
  EXPECT_EQ(label->text(), "$ 0");
  EXPECT_TRUE(ShownPlusTexts().empty()) << "no floating text for the payout";
}

// A stored 0 shows the tap hint and a stored 1 keeps it hidden. The rest of the hand-over is the
// same for both.
INSTANTIATE_TEST_SUITE_P(FirstLevelOrLater, FinishLine,
                         ::testing::Values(Stored{"FirstRunnerLevel", 0, true}, Stored{"TutorialDone", 1, false}),
                         [](const ::testing::TestParamInfo<Stored>& p) { return std::string(p.param.name); });

// The line is crossed within 0.4 s, but with an entry besides the owner the runner runs on.
TEST_F(Finish, TheDeadLineIsIgnoredWhileAnItemIsStillChained) {
  ChainScene::Chain(1);
  runner->IncreaseEtiket(7, false, Vec3{0.0f});
  Line("FinishLineDead", 1.0f);
  Run(0.4f);
  EXPECT_TRUE(swerve->enabled());
  EXPECT_EQ(finishCam->priority(), 10);
  // 6 s, longer than the whole money stage takes, so a payout that merely came late would show.
  Frames(300);
  EXPECT_EQ(wallet->money, 0.0f);
  EXPECT_EQ(runner->OwnMoney, 7);
}

TEST_F(Finish, TheDeadLineWithAnEmptyChainStartsTheMoneyStage) {
  runner->IncreaseEtiket(7, false, Vec3{0.0f});
  GameObject& line = Line("FinishLineDead", 1.0f);
  Run(0.4f);
  EXPECT_FALSE(swerve->enabled());
  EXPECT_TRUE(mover->GetComponent<SwerveInput>()) << "disabled, not destroyed";
  EXPECT_EQ(finishCam->priority(), 1);
  // Just z is taken from the line. x and y stay as the scene placed them.
  EXPECT_EQ(tower->position(), Vec3(1.0f, 2.0f, line.position().z));
  // The dead line stops the run without setting this flag, unlike the finish line in the next
  // test.
  EXPECT_FALSE(runner->isFinished);
  ExpectMoneyStage(7.0f);
}

TEST_F(Finish, TheFinishLineWithAnEmptyChainGoesStraightToTheMoneyStage) {
  runner->IncreaseEtiket(4, false, Vec3{0.0f});
  GameObject& line = Line("PlayerFinishLine", 1.0f);
  Run(0.4f);
  EXPECT_TRUE(runner->isFinished);
  EXPECT_FALSE(tap->enabled()) << "there is no ball to throw";
  EXPECT_EQ(tower->position().z, line.position().z);
  ExpectMoneyStage(4.0f);
}

// Each line fails in one way: a wrong name, a missing tag, or another tag on the right name. Half
// a second at 10 units a second passes all three.
TEST_F(Finish, OtherLinesAndUntaggedLinesAreIgnored) {
  Line("SomeOtherFinish", 1.0f);
  Line("PlayerFinishLine", 2.0f, "Untagged");
  Line("FinishLineDead", 3.0f, "Obstacle");
  Run(0.5f);
  EXPECT_FALSE(runner->isFinished);
  EXPECT_TRUE(swerve->enabled());
  EXPECT_FALSE(tap->enabled());
}

}  // namespace
}  // namespace cr
