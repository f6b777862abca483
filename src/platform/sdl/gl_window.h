#pragma once
// An SDL window with a current OpenGL context.
#include <SDL.h>

#include <memory>
#include <string>

namespace cr {

/// What kind of window and context to make.
struct GlWindowSettings {
  int width = 540;  ///< window points
  int height = 960;
  bool hidden = false;      ///< for offscreen work: the window is never shown
  bool fullscreen = false;  ///< desktop-sized fullscreen
  bool vsync = true;
  bool es = false;   ///< an OpenGL ES 3.0 context instead of desktop 3.3 core
  std::string title = "chainrun";
};

/// Whether the current context rasterizes on the CPU (Mesa's llvmpipe or softpipe, and the
/// like). Such a renderer pays for every sample of a multisampled target in full, so the window
/// loop smooths edges only on hardware.
bool RendersInSoftware();

/// Owns an SDL window and its GL context, current on the calling thread from creation on. The
/// window's own framebuffer is never multisampled: whether multisampling pays is known only once
/// a context exists, and a software renderer makes its contexts for a multisampled window far
/// more slowly, so drawers that want smooth edges draw into a multisampled target of their own.
class GlWindow {
 public:
  /// Makes the window and context; none on failure, with `error` saying why.
  static std::unique_ptr<GlWindow> Open(const GlWindowSettings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  void Show();
  void Swap();
  void ToggleFullscreen();
  /// Size in window points, as pointer positions are measured.
  void GetWindowSize(int& width, int& height) const;
  /// Size in framebuffer pixels (larger than the window size on high-density screens).
  void GetDrawableSize(int& width, int& height) const;
  std::uint32_t id() const;
  /// Whether swaps wait for the display (the platform may refuse it).
  bool vsync() const { return vsync_; }

 private:
  GlWindow(SDL_Window* window, SDL_GLContext context, bool vsync);

  SDL_Window* window_;
  SDL_GLContext context_;
  bool vsync_;
};

}  // namespace cr
