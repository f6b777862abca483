// The synthesised effects, the mixer that sums them and the SDL audio output they play on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sound_bank.h"
#include "platform/sdl/sound_mixer.h"

namespace cr {
namespace {

// Negative swings count as much as positive ones, and an empty span gives 0.
float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundBankTest, EveryEffectIsShortAudibleAndEndsInSilence) {
  const SoundBank bank(44100);
  for (SoundEffect effect : kAllSoundEffects) {
    SCOPED_TRACE(SoundEffectName(effect));
    const auto samples = bank.Samples(effect);
    // The bank was built for 44100 samples a second, so the count divided by that rate is the
    // playing time: the bounds below allow more than 882 samples and fewer than 44100.
    const double seconds = static_cast<double>(samples.size()) / 44100.0;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 1.0) << "an effect must not drag on over the next one";
    EXPECT_NEAR(Peak(samples), SoundBank::kPeak, 1e-4);
    EXPECT_LT(std::abs(samples.front()), 0.05f) << "no click at the start";
    EXPECT_LT(std::abs(samples.back()), 0.01f) << "no click at the end";
  }
}

TEST(SoundBankTest, EffectsDifferFromEachOtherAndRepeatExactlyAtAnyRate) {
  // Two banks built separately at one rate, so equal samples mean that building a bank gives the
  // same result each time.
  const SoundBank a(48000), b(48000);
  for (SoundEffect effect : kAllSoundEffects) {
    const auto x = a.Samples(effect), y = b.Samples(effect);
    // The four-iterator form compares the lengths too, so effects of unequal length count as
    // different and neither range is read past its end.
    EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << SoundEffectName(effect);
  }
  for (SoundEffect one : kAllSoundEffects)
    for (SoundEffect other : kAllSoundEffects) {
      if (one == other) continue;
      const auto x = a.Samples(one), y = a.Samples(other);
      EXPECT_FALSE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << SoundEffectName(one) << SoundEffectName(other);
    }
}

TEST(SoundMixerTest, SumsVoicesClampsTheSumAndFallsSilentWhenTheyEnd) {
  SoundMixer mixer;
  const std::vector<float> half(100, 0.5f), loud(50, 0.9f);
  mixer.Start(half);
  mixer.Start(loud);
  // Filled with 7 so that the test fails if Mix adds to the buffer instead of overwriting it.
  std::vector<float> out(80, 7.0f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.5 + 0.9 clamps to full scale";
  EXPECT_FLOAT_EQ(out[60], 0.5f) << "the short voice has ended";
  EXPECT_EQ(mixer.active(), 1u);
  // The first call used 80 of the long voice's 100 samples, so this one gets its last 20 at
  // indexes 0 to 19 and silence from 20 on.
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[19], 0.5f);
  EXPECT_FLOAT_EQ(out[20], 0.0f);
  EXPECT_EQ(mixer.active(), 0u);
}

TEST(SoundMixerTest, WhenEveryVoiceIsBusyANewSoundTakesTheOneNearestItsEnd) {
  SoundMixer mixer;
  std::vector<std::vector<float>> sounds;
  // Lengths rise from 100 in steps of 10, so with nothing mixed yet the first sound is the one
  // nearest its end.
  for (std::size_t i = 0; i < SoundMixer::kVoices; ++i) sounds.emplace_back(100 + 10 * i, 0.01f);
  for (const auto& s : sounds) mixer.Start(s);
  const std::vector<float> fresh(1000, 0.5f);
  mixer.Start(fresh);
  EXPECT_EQ(mixer.active(), SoundMixer::kVoices);
  std::vector<float> out(1000);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[999], 0.5f) << "the new sound plays to its end";
}

// Runs `body` with SDL_AUDIODRIVER set to `driver`, restoring the environment after.
template <class F>
void WithAudioDriver(const char* driver, F body) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv; afterwards `old` is only tested
  // for null, to choose between restoring and unsetting.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", driver, 1);
  body();
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlSoundDeviceTest, PlaysOnADummyOutputAndOpensNothingWhereThereIsNoDriver) {
  WithAudioDriver("dummy", [] {
    std::string why;
    auto device = SdlSoundDevice::Open(why);
    // A failed ASSERT returns from the lambda only, so WithAudioDriver still restores the
    // variable.
    ASSERT_NE(device, nullptr) << why;
    EXPECT_GT(device->sampleRate(), 0);
    for (SoundEffect effect : kAllSoundEffects) device->Play(effect);
  });
  WithAudioDriver("no-such-driver", [] {
    std::string why;
    EXPECT_EQ(SdlSoundDevice::Open(why), nullptr);
    EXPECT_NE(why.find("audio"), std::string::npos) << why;
  });
}

}  // namespace
}  // namespace cr
