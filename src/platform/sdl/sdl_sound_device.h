#pragma once
// The sound effects played through SDL2 audio: one output stream fed by the mixer.
#include <memory>
#include <string>

#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sound_bank.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sound.h"

namespace cr {

/// Opens the default audio output, synthesises the effects at its rate and mixes every played
/// effect into it. SDL calls the mixer on its own audio thread; Play takes SDL's audio lock for
/// the moment it hands the mixer a new voice, so neither side waits on the other for longer.
class SdlSoundDevice final : public SoundDevice {
 public:
  /// The device, or none with `why` set when SDL has no audio driver or no output device.
  static std::unique_ptr<SdlSoundDevice> Open(std::string& why);
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  void Play(SoundEffect effect) override;
  int sampleRate() const { return bank_->sampleRate(); }

 private:
  SdlSoundDevice();
  static void Fill(void* self, unsigned char* stream, int bytes);

  SdlSession sdl_;
  unsigned device_ = 0;
  std::unique_ptr<SoundBank> bank_;
  SoundMixer mixer_;
};

}  // namespace cr
