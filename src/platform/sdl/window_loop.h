#pragma once
// The windowed main loop behind RunWindowed.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/gl_window.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/termination_signals.h"
#include "platform/window.h"

namespace cr {

class World;

/// One run of a world in a window: events, real-time steps, drawing, until a close or a
/// termination signal. The world pauses (steps nothing) while the window has lost focus or is
/// minimised; a finger held at that moment is lifted, so nothing stays pressed.
class WindowLoop {
 public:
  WindowLoop(World& world, const WindowOptions& options);
  /// For a world `load` makes on a thread of its own while the window opens.
  WindowLoop(std::function<World*()> load, const WindowOptions& options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// Opens the window and runs to the end; 0, 1 after printing why it could not start, or 2 when
  /// the load made no world.
  int Run();

 private:
  bool Open(std::string& error);
  void Attach();
  void HandleEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void RunDevHooks();
  void StepAndDraw();
  void DescribeFrame();
  void ShowStoreProblem();
  void Draw();
  GLuint DrawTarget(int width, int height);
  void Pace(std::uint64_t frameStart) const;
  bool paused() const { return !focused_ || minimised_; }

  World* world_ = nullptr;
  std::function<World*()> load_;
  const WindowOptions& options_;
  TerminationSignals signals_;
  SdlSession sdl_{SDL_INIT_VIDEO};
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  bool smooth_ = false;  // multisampled through `smoothTarget_`: on hardware renderers only
  std::unique_ptr<OffscreenTarget> smoothTarget_;
  std::unique_ptr<SdlInput> input_;
  std::uint64_t lastFrame_ = 0;
  bool running_ = true;
  bool focused_ = true;
  bool minimised_ = false;
  bool storeProblemShown_ = false;
  bool overlayShown_ = false;
  bool devPaused_ = false;     // F2: the world waits; the window still draws
  bool stepRequested_ = false;  // F3: one frame, then paused again
  bool presentedOnce_ = false;
  double frameMs_ = 0.0;        // the frame interval and the step's cost, smoothed for reading
  double stepMs_ = 0.0;
  std::string overlayText_;
};

}  // namespace cr
