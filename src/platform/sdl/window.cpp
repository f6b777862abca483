// The front end's entry points (platform/window.h).
#include "platform/window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/program_cache.h"
#include "platform/sdl/rumble_device.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/shot_session.h"
#include "platform/sdl/window_loop.h"

namespace cr {

namespace {

// An empty value counts as unset, so DISPLAY set to nothing is no display.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

// Answers by really opening a session, which is closed again before the function returns.
bool DisplayAvailable(std::string& why) { return DisplaySession::Open(why) != nullptr; }

std::unique_ptr<DisplaySession> DisplaySession::Open(std::string& why) {
  auto video = std::make_unique<SdlSession>(SDL_INIT_VIDEO);
  // SDL can start video on a driver that shows nothing, so a successful start alone is not enough.
  if (video->ok() && !video->videoDrawsNowhere()) return std::unique_ptr<DisplaySession>(new DisplaySession(std::move(video)));
  // The unset variables are reported ahead of SDL's own error, and `why` is written just on
  // failure.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    why = "no display: DISPLAY and WAYLAND_DISPLAY are unset";
  else if (!video->ok())
    why = "no display: " + video->error();
  else
    why = "no display: cannot reach the display server named by DISPLAY or WAYLAND_DISPLAY";
  return nullptr;
}

DisplaySession::DisplaySession(std::unique_ptr<SdlSession> video) : video_(std::move(video)) {}

// Defined here because destroying the unique_ptr member needs the complete SdlSession type.
DisplaySession::~DisplaySession() = default;

std::string ProgramCacheFolder() { return ProgramCache::DefaultFolder().string(); }

Vec2 ScreenForWindow(Vec2 design, int width, int height) { return ScreenMapping::FitScreen(design, width, height); }

// Starts SDL video for the length of the query and asks for display 0. On failure width and height
// keep their old values.
bool DesktopSize(int& width, int& height) {
  const SdlSession video(SDL_INIT_VIDEO);
  SDL_DisplayMode mode;
  if (!video.ok() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

// The loop's destructor clears the world's input source, so the world must outlive this call.
int RunWindowed(World& world, const WindowOptions& options) {
  WindowLoop loop(world, options);
  return loop.Run();
}

// The loop keeps a plain pointer to the loaded world and does not delete it; its owner must keep
// it alive until this returns.
int RunWindowed(const std::function<World*()>& load, const WindowOptions& options) {
  WindowLoop loop(load, options);
  return loop.Run();
}

// Draws one frame into an offscreen session and saves it as a PNG. False with `error` comes from
// either the session failing to open or the file failing to write.
bool RenderShot(World& world, int width, int height, const std::string& pngPath, std::string& error) {
  ShotSession::Settings settings;
  settings.width = width;
  settings.height = height;
  settings.smooth = true;
  settings.programCache = ProgramCacheFolder();
  const auto session = ShotSession::Open(settings, error);
  if (!session) return false;
  session->Render(world);
  RgbaImage image;
  session->Read(image);
  return WritePng(image, pngPath, error);
}

// Logging goes to standard output; a null stream stands for no log.
std::unique_ptr<HapticDevice> OpenRumbleDevice(bool log) { return std::make_unique<RumbleDevice>(log ? stdout : nullptr); }

std::unique_ptr<SoundDevice> OpenSoundDevice(std::string& why) { return SdlSoundDevice::Open(why); }

}  // namespace cr
