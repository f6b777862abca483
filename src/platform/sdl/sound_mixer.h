#pragma once
// SoundMixer: sums the effects that are sounding into one mono output.
//
// A fixed set of voices, each reading one effect's samples from start to end. A new effect takes
// a free voice, or, when all are busy, the one nearest its end: a burst of coins never stops a
// fresh sound from starting. The mixer holds views of samples it does not own (the SoundBank's)
// and allocates nothing after construction, so the audio thread can call Mix.
#include <array>
#include <cstddef>
#include <span>

namespace cr {

class SoundMixer {
 public:
  /// Voices that can sound at once.
  static constexpr std::size_t kVoices = 12;

  /// Starts `samples` from their beginning; `gain` scales them (1: as they are).
  void Start(std::span<const float> samples, float gain = 1.0f);
  /// Writes the next out.size() samples of the sum, clamped to [-1, 1]; silence when nothing sounds.
  void Mix(std::span<float> out);
  /// Voices still sounding.
  std::size_t active() const;

 private:
  struct Voice {
    std::span<const float> samples;
    std::size_t position = 0;
    float gain = 1.0f;
    bool busy() const { return position < samples.size(); }
  };
  Voice& FreeVoice();

  std::array<Voice, kVoices> voices_{};
};

}  // namespace cr
