#pragma once
// SoundBank: every sound effect of the game, synthesised once at start-up from tones and noise.
//
// Each effect is a few layers: a tone that glides between two pitches, or a burst of filtered
// noise, each with a quick attack and an exponential decay. The samples are mono floats at the
// bank's rate, peaking at kPeak, so that several voices can sound together before the mixer clips.
#include <array>
#include <span>
#include <vector>

#include "platform/sound.h"

namespace cr {

class SoundBank {
 public:
  /// Loudest sample of any effect, full scale being 1.
  static constexpr float kPeak = 0.45f;

  /// Synthesises every effect at `sampleRate` samples per second (typically 44100 or 48000).
  explicit SoundBank(int sampleRate);

  /// The effect's samples; never empty.
  std::span<const float> Samples(SoundEffect effect) const;
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::array<std::vector<float>, std::size(kAllSoundEffects)> samples_;
};

}  // namespace cr
