#include "platform/sdl/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace cr {

namespace {

enum class Wave { Sine, Triangle, Noise };

// One layer of an effect. Times in seconds, pitches in hertz; `decay` is the time the layer
// takes to fall to about a third (e^-1) of its level. For noise, `fromHz` is the cut-off of the
// one-pole low-pass that softens it, and `toHz` where the cut-off ends up.
struct Layer {
  Wave wave;
  float start;
  float length;
  float fromHz;
  float toHz;
  float gain;
  float decay;
};

// Short attack against clicks at a layer's start; the tail fades linearly to zero over its last
// few milliseconds so that no layer ends on a step.
constexpr float kAttack = 0.004f;
constexpr float kRelease = 0.01f;

std::vector<Layer> LayersOf(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::PickUp:  // a quick rising blip
      return {{Wave::Sine, 0.0f, 0.09f, 620.0f, 1240.0f, 1.0f, 0.05f},
              {Wave::Triangle, 0.0f, 0.09f, 1240.0f, 2480.0f, 0.25f, 0.03f}};
    case SoundEffect::PriceRise:  // two notes going up
      return {{Wave::Triangle, 0.0f, 0.08f, 659.0f, 659.0f, 0.9f, 0.06f},
              {Wave::Triangle, 0.07f, 0.16f, 988.0f, 988.0f, 1.0f, 0.08f},
              {Wave::Sine, 0.07f, 0.16f, 1976.0f, 1976.0f, 0.2f, 0.05f}};
    case SoundEffect::Sale:  // a till's bright double ring over a short rattle
      return {{Wave::Noise, 0.0f, 0.05f, 6000.0f, 2000.0f, 0.5f, 0.015f},
              {Wave::Sine, 0.02f, 0.4f, 1568.0f, 1568.0f, 0.8f, 0.12f},
              {Wave::Sine, 0.09f, 0.45f, 2093.0f, 2093.0f, 1.0f, 0.16f},
              {Wave::Sine, 0.09f, 0.45f, 4186.0f, 4186.0f, 0.2f, 0.08f}};
    case SoundEffect::CoinArrive:  // a small high ping
      return {{Wave::Sine, 0.0f, 0.12f, 1760.0f, 1760.0f, 0.7f, 0.04f},
              {Wave::Sine, 0.0f, 0.12f, 2637.0f, 2637.0f, 0.4f, 0.03f}};
    case SoundEffect::ObstacleHit:  // a dull thud
      return {{Wave::Sine, 0.0f, 0.25f, 140.0f, 55.0f, 1.0f, 0.08f},
              {Wave::Noise, 0.0f, 0.12f, 900.0f, 200.0f, 0.8f, 0.04f}};
    case SoundEffect::PinKnock:  // a wooden clack
      return {{Wave::Noise, 0.0f, 0.06f, 5000.0f, 1500.0f, 0.8f, 0.012f},
              {Wave::Triangle, 0.0f, 0.14f, 820.0f, 600.0f, 0.9f, 0.035f},
              {Wave::Triangle, 0.0f, 0.1f, 1350.0f, 1100.0f, 0.4f, 0.02f}};
    case SoundEffect::Throw:  // a swelling whoosh
      return {{Wave::Noise, 0.0f, 0.38f, 400.0f, 2400.0f, 1.0f, 0.2f}};
    case SoundEffect::Success:  // a rising major arpeggio that rings out
      return {{Wave::Triangle, 0.0f, 0.14f, 523.0f, 523.0f, 0.8f, 0.1f},
              {Wave::Triangle, 0.1f, 0.14f, 659.0f, 659.0f, 0.8f, 0.1f},
              {Wave::Triangle, 0.2f, 0.14f, 784.0f, 784.0f, 0.8f, 0.1f},
              {Wave::Triangle, 0.3f, 0.6f, 1047.0f, 1047.0f, 1.0f, 0.25f},
              {Wave::Sine, 0.3f, 0.6f, 2093.0f, 2093.0f, 0.25f, 0.15f}};
    case SoundEffect::ButtonTap:  // a soft click
      return {{Wave::Sine, 0.0f, 0.04f, 1100.0f, 800.0f, 1.0f, 0.012f},
              {Wave::Noise, 0.0f, 0.015f, 8000.0f, 8000.0f, 0.3f, 0.004f}};
  }
  return {};
}

// A fixed-seed generator, so every start-up makes the same samples.
class NoiseSource {
 public:
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<std::int64_t>(state_ >> 40) - (1 << 23)) / static_cast<float>(1 << 23);
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// A triangle wave over one period, phase in [0, 1).
float TriangleAt(float phase) { return 4.0f * std::abs(phase - 0.5f) - 1.0f; }

float Envelope(float t, const Layer& layer) {
  const float attack = std::min(1.0f, t / kAttack);
  const float release = std::min(1.0f, (layer.length - t) / kRelease);
  return attack * std::max(release, 0.0f) * std::exp(-t / layer.decay);
}

void AddLayer(const Layer& layer, int rate, NoiseSource& noise, std::vector<float>& out) {
  const auto first = static_cast<std::size_t>(layer.start * static_cast<float>(rate));
  const auto count = static_cast<std::size_t>(layer.length * static_cast<float>(rate));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  const float dt = 1.0f / static_cast<float>(rate);
  float phase = 0.0f;
  float lowPassed = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    const float hz = layer.fromHz + (layer.toHz - layer.fromHz) * (t / layer.length);
    float value = 0.0f;
    if (layer.wave == Wave::Noise) {
      const float alpha = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz * dt);
      lowPassed += alpha * (noise.Next() - lowPassed);
      value = lowPassed;
    } else {
      phase += hz * dt;
      phase -= std::floor(phase);
      value = layer.wave == Wave::Sine ? std::sin(2.0f * std::numbers::pi_v<float> * phase) : TriangleAt(phase);
    }
    out[first + i] += value * layer.gain * Envelope(t, layer);
  }
}

void Normalise(std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= 0.0f) return;
  for (float& s : samples) s *= SoundBank::kPeak / peak;
}

}  // namespace

SoundBank::SoundBank(int sampleRate) : sampleRate_(std::max(sampleRate, 8000)) {
  for (SoundEffect effect : kAllSoundEffects) {
    NoiseSource noise;
    auto& samples = samples_[static_cast<std::size_t>(effect)];
    for (const Layer& layer : LayersOf(effect)) AddLayer(layer, sampleRate_, noise, samples);
    if (samples.empty()) samples.assign(1, 0.0f);
    Normalise(samples);
  }
}

std::span<const float> SoundBank::Samples(SoundEffect effect) const { return samples_[static_cast<std::size_t>(effect)]; }

}  // namespace cr
