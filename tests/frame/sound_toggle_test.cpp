// The sound switch on the level screen: the stored setting, applied at set-up and flipped by a tap.
#include <gtest/gtest.h>

#include "frame/key.h"
#include "frame/sound_toggle.h"
#include "frame_test_support.h"
#include "platform/ui.h"

namespace cr {
namespace {

// Places a sound switch on a canvas and checks that the stored setting, the world's mute state and
// the caption agree after set-up and after each tap. Tests store their setting first, open a
// set-up batch and then call Place, which closes it. The finger's default tap hits the button
// because it fills the canvas.
struct SoundToggleTest : ::testing::Test {
  World world;
  test::Finger finger{world};

  SoundToggleTest() { InstallUi(world); }

  // A full-screen toggle button with its caption, as the level canvas carries it.
  SoundToggle& Place() {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& toggle = world.CreateObject("SoundToggle", &canvas);
    auto& rect = toggle.AddComponent<UIRect>();
    // Anchors from 0 to 1 with no extra size stretch the button over the whole canvas.
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    toggle.AddComponent<Image>();
    // Without its own tap sound, the button adds nothing to the played list, so the tests can
    // count their own sounds exactly.
    toggle.AddComponent<Button>().SetTapSound(false);
    GameObject& caption = world.CreateObject("Caption", &toggle);
    caption.AddComponent<UIRect>();
    auto& sound = toggle.AddComponent<SoundToggle>();
    // The label has to be assigned before the batch ends, so that set-up can write the first
    // caption.
    sound.label = &caption.AddComponent<Text>();
    world.EndSetupBatch();
    return sound;
  }
  std::string Caption() { return std::string(world.Find("Caption")->GetComponent<Text>()->text()); }
};

TEST_F(SoundToggleTest, TheStoredSettingHoldsFromSetUpAndATapFlipsAndStoresIt) {
  // Stored before the switch exists, because the setting is applied during set-up.
  world.store().SetInt(Key::Muted, 1);
  world.BeginSetupBatch();
  Place();
  EXPECT_TRUE(world.sounds().muted());
  EXPECT_EQ(Caption(), "SOUND OFF");
  world.sounds().Play(SoundEffect::PickUp);
  EXPECT_TRUE(world.sounds().played().empty()) << "a muted game records nothing";

  finger.Tap();
  EXPECT_FALSE(world.sounds().muted());
  EXPECT_EQ(world.store().GetInt(Key::Muted, -1), 0);
  EXPECT_EQ(Caption(), "SOUND ON");
  world.sounds().Play(SoundEffect::PickUp);
  // One entry: the sound requested while muted was dropped, not kept for later.
  EXPECT_EQ(world.sounds().played().size(), 1u);

  finger.Tap();
  EXPECT_TRUE(world.sounds().muted());
  // The second tap writes 1 again, so the setting is stored in both directions.
  EXPECT_EQ(world.store().GetInt(Key::Muted, -1), 1);
}

TEST_F(SoundToggleTest, WithNothingStoredTheSoundIsOn) {
  world.BeginSetupBatch();
  Place();
  EXPECT_FALSE(world.sounds().muted());
  EXPECT_EQ(Caption(), "SOUND ON");
  EXPECT_FALSE(world.store().HasKey(Key::Muted)) << "nothing is written until the player chooses";
}

}  // namespace
}  // namespace cr
