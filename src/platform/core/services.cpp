// The small services every world carries: the memory store, analytics, haptics, sounds and random.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "platform/analytics.h"
#include "platform/haptics.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace cr {

// --- MemoryStore ---------------------------------------------------------------------------------

int MemoryStore::GetInt(std::string_view key, int fallback) const {
  // Ints and floats live in separate maps, so a key stored only as a float gives the fallback
  // here.
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

void MemoryStore::SetInt(std::string_view key, int value) { spareInts_.Set(ints_, key, value); }

void MemoryStore::SetFloat(std::string_view key, float value) { spareFloats_.Set(floats_, key, value); }

bool MemoryStore::HasKey(std::string_view key) const { return ints_.contains(key) || floats_.contains(key); }

// --- Analytics -----------------------------------------------------------------------------------

const char* AnalyticsEventName(AnalyticsEvent event) {
  // Has no default case, so a compiler can warn when a new event lacks a name; the return below
  // serves values outside the enum.
  switch (event) {
    case AnalyticsEvent::MainMenuLoaded: return "main_menu_loaded";
    case AnalyticsEvent::LevelStarted: return "level_started";
    case AnalyticsEvent::LevelCompleted: return "level_completed";
    case AnalyticsEvent::LevelFailed: return "level_failed";
  }
  return "unknown";
}

void Analytics::MainMenuLoaded() { Send(AnalyticsEvent::MainMenuLoaded, std::nullopt); }
// The one event that carries a level; for the others the sink leaves the level field out.
void Analytics::LevelStarted(int level) { Send(AnalyticsEvent::LevelStarted, level); }
void Analytics::LevelCompleted() { Send(AnalyticsEvent::LevelCompleted, std::nullopt); }
void Analytics::LevelFailed() { Send(AnalyticsEvent::LevelFailed, std::nullopt); }

void Analytics::Send(AnalyticsEvent event, std::optional<int> level) {
  // Without a clock the time is 0.
  AnalyticsReport report{now_ ? *now_ : 0.0, event, level};
  // Kept whether or not a sink is set, so reports_ holds the full list of events sent.
  reports_.push_back(report);
  if (sink_) sink_->Send(report);
}

namespace {

// Writes each report as one line: level 3 started at 12.5 gives
// {"event":"level_started","level":3,"time":12.5}.
class JsonLinesSink final : public AnalyticsSink {
 public:
  explicit JsonLinesSink(std::ofstream out) : out_(std::move(out)) {}
  // Writes the line a JSON library would (keys in order, the time in its shortest exact form
  // with ".0" on whole numbers) from a buffer on the stack, so a report sent in a frame
  // allocates nothing.
  void Send(const AnalyticsReport& report) override {
    // Roomy enough for any report: the longest event name (16), an int (11) and a double (24) with
    // the fixed text (30) come to 81 characters. A longer event name must still fit.
    std::array<char, 128> line{};
    char* at = line.data();
    char* const end = line.data() + line.size();
    at = Append(at, end, "{\"event\":\"");
    at = Append(at, end, AnalyticsEventName(report.event));
    at = Append(at, end, "\"");
    if (report.level) {
      at = Append(at, end, ",\"level\":");
      at = std::to_chars(at, end, *report.level).ptr;
    }
    at = Append(at, end, ",\"time\":");
    char* const number = at;
    at = std::to_chars(at, end, report.time).ptr;
    // to_chars writes 3.0 as 3, which becomes 3.0 here; 12.5 and 1e+20 already hold a '.' or an
    // 'e' and stay as they are.
    if (std::string_view(number, static_cast<std::size_t>(at - number)).find_first_of(".e") == std::string_view::npos)
      at = Append(at, end, ".0");
    at = Append(at, end, "}\n");
    out_.write(line.data(), at - line.data());
    // Flushed after every line, so reports already sent are not left in the stream's buffer if the
    // process dies.
    out_.flush();
  }

 private:
  static char* Append(char* at, char* end, std::string_view text) {
    // Cuts text that does not fit, so `at` never passes `end` and later calls copy nothing.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end - at));
    return std::copy_n(text.data(), n, at);
  }

  std::ofstream out_;
};

}  // namespace

std::unique_ptr<AnalyticsSink> OpenJsonLinesSink(const std::string& path, std::string& error) {
  // Append mode keeps the lines of earlier runs and creates the file if there is none. `error` is
  // written only on failure.
  std::ofstream out(path, std::ios::app);
  if (!out) {
    error = path + ": cannot open the analytics file for appending";
    return nullptr;
  }
  return std::make_unique<JsonLinesSink>(std::move(out));
}

// --- Haptics -------------------------------------------------------------------------------------

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
    case HapticType::None: return "None";
  }
  return "None";
}

void Haptics::Play(HapticType type) {
  // Recorded before the device is considered, so the list fills even when no device is set.
  played_.push_back({now_ ? *now_ : 0.0, type});
  if (device_) device_->Play(type);
}

// --- Sounds --------------------------------------------------------------------------------------

const char* SoundEffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::PickUp: return "PickUp";
    case SoundEffect::PriceRise: return "PriceRise";
    case SoundEffect::Sale: return "Sale";
    case SoundEffect::CoinArrive: return "CoinArrive";
    case SoundEffect::ObstacleHit: return "ObstacleHit";
    case SoundEffect::PinKnock: return "PinKnock";
    case SoundEffect::Throw: return "Throw";
    case SoundEffect::Success: return "Success";
    case SoundEffect::ButtonTap: return "ButtonTap";
  }
  return "PickUp";
}

void Sounds::Play(SoundEffect effect) {
  // A muted sound is not recorded either, so played_ lists only sounds asked for while unmuted.
  if (muted_) return;
  played_.push_back({now_ ? *now_ : 0.0, effect});
  if (device_) device_->Play(effect);
}

// --- Random (xoshiro256**, seeded through splitmix64) ----------------------------------------------

void Random::Seed(std::uint64_t seed) {
  // Each state word takes the next splitmix64 output, so neighbouring seeds start far apart and
  // seed 0 does not give an all-zero state, which xoshiro could never leave.
  for (auto& s : state_) {
    seed += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    s = z ^ (z >> 31);
  }
}

std::uint64_t Random::NextU64() {
  // Valid for k from 1 to 63: a shift by 64 would be undefined.
  auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  // The result and `t` are taken from the state before it advances. The updates below feed on each
  // other, so changing their order would change the sequence every seed gives.
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  // An empty or reversed range returns min without drawing, so it does not advance the sequence.
  if (max <= min) return min;
  // Widened to 64 bits because the span of the full int range, 4294967295, does not fit an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // `max` itself never comes out: Range(2, 5) has span 3, a remainder of 0 to 2, and so gives 2, 3
  // or 4.
  return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1u);
}

// Always uses one draw, even when min equals max, unlike the int overload. A reversed range works
// too, running from min down to max.
float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace cr
