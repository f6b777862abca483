/*
 * Adds up the playing voices block by block, each voice keeping its own read position between
 * calls to Mix. Nothing here locks, so Start and Mix must not run at the same time.
 */
#include "platform/sdl/sound_mixer.h"

#include <algorithm>

namespace cr {

void SoundMixer::Start(std::span<const float> samples, float gain) {
  if (samples.empty()) return;
  Voice& voice = FreeVoice();
  voice.samples = samples;
  voice.position = 0;
  voice.gain = gain;
}

SoundMixer::Voice& SoundMixer::FreeVoice() {
  Voice* best = &voices_[0];
  // Counts samples left, not played: of voices with 300 and 120 to go, the second is cut off.
  std::size_t bestLeft = best->samples.size() - best->position;
  for (Voice& voice : voices_) {
    if (!voice.busy()) return voice;
    const std::size_t left = voice.samples.size() - voice.position;
    if (left < bestLeft) {
      best = &voice;
      bestLeft = left;
    }
  }
  return *best;
}

void SoundMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& voice : voices_) {
    // An idle voice has 0 left and adds nothing; one with 100 left adds 100 to a 512-sample block
    // and falls idle.
    const std::size_t count = std::min(out.size(), voice.samples.size() - voice.position);
    for (std::size_t i = 0; i < count; ++i) out[i] += voice.samples[voice.position + i] * voice.gain;
    voice.position += count;
  }
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

std::size_t SoundMixer::active() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy(); }));
}

}  // namespace cr
