/*
 * Ties a start of SDL subsystems to an object's lifetime.
 */
#include "platform/sdl/sdl_session.h"

#include <SDL.h>

#include <string_view>

namespace cr {

SdlSession::SdlSession(std::uint32_t flags) : flags_(flags) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ok_ = SDL_InitSubSystem(flags_) == 0;
  if (!ok_) error_ = SDL_GetError();
}

bool SdlSession::videoDrawsNowhere() const {
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name ? name : "";
  return driver == "offscreen" || driver == "dummy";
}

SdlSession::~SdlSession() {
  // Only a successful start is undone, so a failed one never lowers another session's count.
  if (ok_) SDL_QuitSubSystem(flags_);
}

}  // namespace cr
