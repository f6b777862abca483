#pragma once
// Reference-counted start-up of SDL subsystems.
#include <cstdint>
#include <string>

namespace cr {

/// Starts SDL subsystems for its lifetime (SDL counts nested starts, so sessions may overlap).
/// SDL's own signal handlers stay off: the window loop installs TerminationSignals instead.
class SdlSession {
 public:
  /// `flags`: SDL_INIT_* bits. Check ok() afterwards.
  explicit SdlSession(std::uint32_t flags);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return ok_; }
  /// With video started: SDL found no display server and fell back to a driver that draws
  /// nowhere (offscreen or dummy).
  bool videoDrawsNowhere() const;
  /// SDL's message when the start failed.
  const std::string& error() const { return error_; }

 private:
  std::uint32_t flags_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace cr
