/*
 * Turns a preset into motor strengths and sends them to a controller that is looked up on demand
 * and then kept open. The destructor closes it before the sdl_ member is destroyed.
 */
#include "platform/sdl/rumble_device.h"

#include <SDL.h>

#include "platform/sdl/rumble_pattern.h"

namespace cr {

RumbleDevice::RumbleDevice(std::FILE* log) : sdl_(SDL_INIT_GAMECONTROLLER), log_(log) {}

RumbleDevice::~RumbleDevice() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

void RumbleDevice::Play(HapticType type) {
  // Logging comes first, so silent presets and plays without a controller are written too.
  if (log_ != nullptr) {
    std::fprintf(log_, "haptic %s\n", HapticTypeName(type));
    std::fflush(log_);
  }
  const RumblePattern pattern = RumbleFor(type);
  if (pattern.silent()) return;
  if (SDL_GameController* controller = Controller())
    SDL_GameControllerRumble(controller, pattern.low, pattern.high, pattern.milliseconds);
}

SDL_GameController* RumbleDevice::Controller() {
  if (!sdl_.ok()) return nullptr;
  // The open controller is reused while attached; once detached, it is closed and the search
  // starts over.
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return controller_;
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
    if (SDL_IsGameController(i) != SDL_TRUE) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    // Candidates that cannot rumble are closed again, so the one kept is the only one left open
    // here.
    if (candidate != nullptr && SDL_GameControllerHasRumble(candidate) == SDL_TRUE)
      controller_ = candidate;
    else if (candidate != nullptr)
      SDL_GameControllerClose(candidate);
  }
  return controller_;
}

}  // namespace cr
