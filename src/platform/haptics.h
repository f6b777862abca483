#pragma once
// Haptics: short vibration presets played on a device layer. Headless runs record them.
#include <cstddef>
#include <vector>

namespace cr {

/// The device's preset numbers, passed to the player unchanged.
enum class HapticType {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

const char* HapticTypeName(HapticType type);

/// A real vibration device (the windowed front end provides one where the hardware exists).
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual void Play(HapticType type) = 0;
};

struct HapticPlay {
  double time;
  HapticType type;
};

class Haptics {
 public:
  Haptics() { played_.reserve(kReserved); }
  /// Plays a preset once and returns at once.
  void Play(HapticType type);
  void SetDevice(HapticDevice* device) { device_ = device; }
  void SetClock(const double* now) { now_ = now; }
  const std::vector<HapticPlay>& played() const { return played_; }

 private:
  // A level's worth of plays, so that recording rarely allocates during play.
  static constexpr std::size_t kReserved = 1024;

  HapticDevice* device_ = nullptr;
  const double* now_ = nullptr;
  std::vector<HapticPlay> played_;
};

}  // namespace cr
