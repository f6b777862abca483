/*
 * Checks which rumble each haptic preset turns into and what a device does when told to play one.
 * The pattern tests read RumbleFor's values directly, without a device, and compare presets with
 * each other or with a limit. The device tests need no controller, because they look only at the
 * log text or at the calls returning.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/sdl/rumble_device.h"
#include "platform/sdl/rumble_pattern.h"

namespace cr {
namespace {

// The loops below cover just what is listed here, so a new preset has to be added by hand.
constexpr HapticType kAll[] = {HapticType::Selection,    HapticType::Success,      HapticType::Warning,
                               HapticType::Failure,      HapticType::LightImpact,  HapticType::MediumImpact,
                               HapticType::HeavyImpact,  HapticType::RigidImpact,  HapticType::SoftImpact,
                               HapticType::None};

TEST(RumblePatternTest, EveryPresetButNoneIsFeltAndNoneIsSilent) {
  for (HapticType type : kAll) {
    SCOPED_TRACE(HapticTypeName(type));
    // One comparison checks both directions: None must be silent and the other nine must not be.
    EXPECT_EQ(RumbleFor(type).silent(), type == HapticType::None);
  }
}

TEST(RumblePatternTest, HeavierImpactsRumbleHarderAndLonger) {
  const RumblePattern light = RumbleFor(HapticType::LightImpact);
  const RumblePattern medium = RumbleFor(HapticType::MediumImpact);
  const RumblePattern heavy = RumbleFor(HapticType::HeavyImpact);
  EXPECT_LT(light.low, medium.low);
  EXPECT_LT(medium.low, heavy.low);
  EXPECT_LT(light.milliseconds, medium.milliseconds);
  EXPECT_LT(medium.milliseconds, heavy.milliseconds);
}

TEST(RumblePatternTest, TicksAreShortEnoughForABurstToStayABuzz) {
  EXPECT_LE(RumbleFor(HapticType::Selection).milliseconds, 40u);
  EXPECT_LE(RumbleFor(HapticType::LightImpact).milliseconds, 40u);
  EXPECT_GT(RumbleFor(HapticType::Failure).milliseconds, RumbleFor(HapticType::LightImpact).milliseconds);
}

// Rewinding also flushes pending writes and permits the switch from writing to reading. `c` stays
// an int so that EOF differs from a 0xFF byte.
std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  return text;
}

TEST(RumbleDeviceTest, TheLogNamesEachPresetAsItPlays) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  {
    // The inner block destroys the device before its log is closed. None is logged too, although
    // it is silent.
    RumbleDevice device(log);  // no controller here: only the log shows the plays
    device.Play(HapticType::Success);
    device.Play(HapticType::LightImpact);
    device.Play(HapticType::None);
    EXPECT_EQ(Contents(log), "haptic Success\nhaptic LightImpact\nhaptic None\n");
  }
  std::fclose(log);
}

TEST(RumbleDeviceTest, WithoutALogOrAControllerPlayingDoesNothing) {
  RumbleDevice device(nullptr);
  for (HapticType type : kAll) device.Play(type);
  SUCCEED();
}

}  // namespace
}  // namespace cr
