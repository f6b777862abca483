#pragma once
// An offscreen GL context with the renderer and a framebuffer: shots, tests and benchmarks.
// Includes neither SDL nor GL, so code outside the front end can use it.
#include <memory>
#include <string>

#include "platform/sdl/rgba_image.h"

namespace cr {

class World;

/// Owns a hidden window (for its GL context), a GlRenderer and an OffscreenTarget. One per
/// thread at a time: the context is current on the thread that opened it.
class ShotSession {
 public:
  struct Settings {
    int width = 540;  ///< pixels
    int height = 960;
    bool es = false;  ///< an OpenGL ES 3.0 context, to prove the shaders speak it
    /// Multisampled even on a software renderer, where a window draws without: for pictures,
    /// where smooth edges matter more than the time a frame takes.
    bool smooth = false;
    std::string fontPath;
    /// Where linked programs are cached between runs (ProgramCacheFolder()); empty: nowhere.
    std::string programCache;
  };

  /// None on failure, with `error` saying why (no display, no context, driver refusal).
  static std::unique_ptr<ShotSession> Open(const Settings& settings, std::string& error);
  ~ShotSession();
  ShotSession(const ShotSession&) = delete;
  ShotSession& operator=(const ShotSession&) = delete;

  /// Draws the world's current state; steps nothing.
  void Render(World& world);
  /// Reads back the last render.
  void Read(RgbaImage& out) const;
  /// Waits until the GPU has finished every command so far (for timing).
  void Finish() const;
  /// Why text is not drawn; empty when a font loaded.
  const std::string& fontWarning() const;
  /// Programs linked from cached binaries rather than compiled.
  int programsFromCache() const;

 private:
  struct Parts;
  explicit ShotSession(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace cr
