#pragma once
// Sound: the game's short effects, played by name on a device layer. Headless runs record them.
//
// Game code plays an effect with `world().sounds().Play(SoundEffect::PickUp)`; the call returns
// at once and never fails. The windowed front end gives the service a device that mixes the
// effects into the audio output; without one (headless runs, a machine without audio) the
// service still records each play with its game time, which the headless report lists.
// A muted service plays and records nothing.
#include <cstddef>
#include <vector>

namespace cr {

/// The effects the game has a sound for.
enum class SoundEffect {
  PickUp,       ///< an item joins the chain
  PriceRise,    ///< a machine raises an item's price
  Sale,         ///< a sell machine turns an item into money
  CoinArrive,   ///< a flying coin lands in the wallet
  ObstacleHit,  ///< an item hits an obstacle
  PinKnock,     ///< a bowling pin is knocked over
  Throw,        ///< a ball is thrown
  Success,      ///< the level is won
  ButtonTap,    ///< a button is clicked
};

/// Every effect, in declared order.
inline constexpr SoundEffect kAllSoundEffects[] = {
    SoundEffect::PickUp,   SoundEffect::PriceRise, SoundEffect::Sale,    SoundEffect::CoinArrive, SoundEffect::ObstacleHit,
    SoundEffect::PinKnock, SoundEffect::Throw,     SoundEffect::Success, SoundEffect::ButtonTap,
};

/// The effect's name as the headless report writes it ("PickUp").
const char* SoundEffectName(SoundEffect effect);

/// Something that makes effects audible (the front end's audio mixer).
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  /// Starts the effect; returns at once.
  virtual void Play(SoundEffect effect) = 0;
};

struct SoundPlay {
  double time;  ///< game seconds
  SoundEffect effect;
};

class Sounds {
 public:
  Sounds() { played_.reserve(kReserved); }

  /// Plays the effect once (unless muted) and returns at once.
  void Play(SoundEffect effect);
  /// Off by default. The setting is the caller's to store.
  bool muted() const { return muted_; }
  void SetMuted(bool muted) { muted_ = muted; }
  void SetDevice(SoundDevice* device) { device_ = device; }
  void SetClock(const double* now) { now_ = now; }
  /// Every effect played so far, oldest first.
  const std::vector<SoundPlay>& played() const { return played_; }

 private:
  // A level's worth of plays, so that recording rarely allocates during play.
  static constexpr std::size_t kReserved = 1024;

  SoundDevice* device_ = nullptr;
  const double* now_ = nullptr;
  bool muted_ = false;
  std::vector<SoundPlay> played_;
};

}  // namespace cr
