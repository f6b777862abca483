#pragma once
// Haptic presets played as game-controller rumble, optionally logged.
#include <cstdio>

#include "platform/haptics.h"
#include "platform/sdl/sdl_session.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;  // as SDL declares it

namespace cr {

/// Plays each preset on the first game controller that can rumble; with none attached it looks
/// again at the next play (controllers come and go). With logging on, every preset is also
/// written to `log` as "haptic <Preset>" and flushed, so a watching script sees it at once.
class RumbleDevice final : public HapticDevice {
 public:
  /// `log`: where to write each preset, or none.
  explicit RumbleDevice(std::FILE* log);
  ~RumbleDevice() override;
  RumbleDevice(const RumbleDevice&) = delete;
  RumbleDevice& operator=(const RumbleDevice&) = delete;

  void Play(HapticType type) override;

 private:
  SDL_GameController* Controller();

  SdlSession sdl_;
  SDL_GameController* controller_ = nullptr;
  std::FILE* log_;
};

}  // namespace cr
