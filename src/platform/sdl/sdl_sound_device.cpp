#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>

#include <span>

namespace cr {

namespace {

constexpr int kRequestedRate = 44100;
// About 12 ms a buffer at 44.1 kHz: a tap is heard at once, and the audio thread wakes rarely.
constexpr Uint16 kBufferSamples = 512;

}  // namespace

SdlSoundDevice::SdlSoundDevice() : sdl_(SDL_INIT_AUDIO) {}

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::Open(std::string& why) {
  std::unique_ptr<SdlSoundDevice> device(new SdlSoundDevice());
  if (!device->sdl_.ok()) {
    why = "no audio driver: " + device->sdl_.error();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRequestedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSoundDevice::Fill;
  wanted.userdata = device.get();
  SDL_AudioSpec got{};
  // SDL converts format and channels for us; only the rate may differ, and the bank follows it.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device->device_ == 0) {
    why = std::string("no audio output: ") + SDL_GetError();
    return nullptr;
  }
  device->bank_ = std::make_unique<SoundBank>(got.freq);
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlSoundDevice::~SdlSoundDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlSoundDevice::Play(SoundEffect effect) {
  SDL_LockAudioDevice(device_);
  mixer_.Start(bank_->Samples(effect));
  SDL_UnlockAudioDevice(device_);
}

void SdlSoundDevice::Fill(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlSoundDevice*>(self);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  device->mixer_.Mix(std::span<float>(reinterpret_cast<float*>(stream), count));
}

}  // namespace cr
