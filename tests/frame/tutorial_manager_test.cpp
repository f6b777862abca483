// Hint panels: shown after the delay, hidden after their time, and the shared remembered panel
// when two requests overlap.
#include <gtest/gtest.h>

#include "frame/tutorial_manager.h"
#include "frame/tutorial_types.h"
#include "frame_test_support.h"

namespace cr {
namespace {

// Opens hint panels by name and steps frame by frame to the moments when they appear and
// disappear. The panels are inactive children of the manager's object and are found by their
// names. Overlapping requests work on one remembered panel, so a request's last step may hide a
// panel that another request opened. The member order matters: the panels are created under the
// root, which needs the world.
struct Overlay : ::testing::Test {
  World world;
  GameObject& root = world.CreateObject("TutorialManager");
  TutorialManager& manager = root.AddComponent<TutorialManager>();
  GameObject& swerve = Panel(TutorialTypes::Swerve);
  GameObject& drag = Panel(TutorialTypes::DragAndMove);

  GameObject& Panel(std::string_view name) {
    GameObject& panel = world.CreateObject(std::string(name), &root);
    panel.SetActive(false);
    return panel;
  }
};

TEST_F(Overlay, ShowsInTheNextFrameAndHidesFourSecondsLater) {
  test::RunFrames(world, 1);
  // The arguments are the panel's name, the seconds it stays shown and the delay before it
  // appears.
  manager.OpenTutorial(std::string(TutorialTypes::Swerve), 4, 0);
  EXPECT_FALSE(swerve.activeSelf()) << "a zero delay still waits for the next frame";
  test::RunFrames(world, 1);
  EXPECT_TRUE(swerve.activeSelf());
  EXPECT_EQ(manager.shownTutorial(), &swerve);
  // The panel appeared in the last frame, so one frame short of four seconds is the last moment it
  // is still visible.
  test::RunSeconds(world, 4.0 - test::kFrame);
  EXPECT_TRUE(swerve.activeSelf());
  test::RunFrames(world, 1);
  EXPECT_FALSE(swerve.activeSelf());
  EXPECT_EQ(manager.shownTutorial(), nullptr);
}

TEST_F(Overlay, StartingTimeDelaysThePanel) {
  manager.OpenTutorial(std::string(TutorialTypes::DragAndMove), 1, 0.5f);
  // Stops one frame before the half-second delay ends; the next frame shows the panel.
  test::RunSeconds(world, 0.5 - test::kFrame);
  EXPECT_FALSE(drag.activeSelf());
  test::RunFrames(world, 1);
  EXPECT_TRUE(drag.activeSelf());
  test::RunSeconds(world, 1);
  EXPECT_FALSE(drag.activeSelf());
}

TEST_F(Overlay, OverlappingCallsShareTheRememberedPanel) {
  manager.OpenTutorial(std::string(TutorialTypes::Swerve), 2, 0);  // A: shown 1/64 .. 2+1/64
  test::RunSeconds(world, 1);
  ASSERT_TRUE(swerve.activeSelf());

  manager.OpenTutorial(std::string(TutorialTypes::DragAndMove), 4, 0);  // B
  EXPECT_FALSE(swerve.activeSelf()) << "B's first step hides A's panel at once";
  test::RunFrames(world, 1);
  EXPECT_TRUE(drag.activeSelf());

  // The clock goes from 1+1/64 to 2+1/64, exactly A's end, while B's panel was due to stay until
  // 5+1/64.
  test::RunSeconds(world, 1);  // past A's end
  EXPECT_FALSE(drag.activeSelf()) << "A's last step hides whatever is shown then: B's panel";
  EXPECT_EQ(manager.shownTutorial(), nullptr);

  test::RunSeconds(world, 4);  // B's last step finds nothing to hide
  EXPECT_FALSE(swerve.activeSelf());
  EXPECT_FALSE(drag.activeSelf());
}

TEST_F(Overlay, UnknownNameShowsNothingAndLeavesAnotherCallsPanelToIt) {
  manager.OpenTutorial("NoSuchPanel", 1, 0.5f);
  // Swerve is requested at 0.25 s, so it is already on screen when the unknown name's delay ends
  // at 0.5 s.
  test::RunSeconds(world, 0.25);
  manager.OpenTutorial(std::string(TutorialTypes::Swerve), 2, 0);
  test::RunSeconds(world, 0.5);  // the unknown name's delay ends while Swerve is shown
  EXPECT_TRUE(swerve.activeSelf());
  EXPECT_EQ(manager.shownTutorial(), &swerve);
  // This reaches 2.5 s, past Swerve's end at 2.25 s plus one frame.
  test::RunSeconds(world, 1.75);  // Swerve's own end still hides it
  EXPECT_FALSE(swerve.activeSelf());
}

}  // namespace
}  // namespace cr
