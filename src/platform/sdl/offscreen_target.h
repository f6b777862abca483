#pragma once
// A framebuffer of its own size: drawing (multisampled or not), resolved, then read back (shots)
// or copied to another framebuffer (a window's smoothed frame).
#include <epoxy/gl.h>

#include "platform/sdl/rgba_image.h"

namespace cr {

class OffscreenTarget {
 public:
  /// Needs a current GL context. Draws with up to `samples` samples, as the driver allows; 0
  /// for none.
  OffscreenTarget(int width, int height, int samples);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// Whether the driver accepted the framebuffer.
  bool complete() const { return complete_; }
  /// The framebuffer to draw into.
  GLuint framebuffer() const { return drawFramebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Resolves what was drawn and reads it back, rows from the bottom.
  void Read(RgbaImage& out) const;
  /// Resolves what was drawn and copies it to `framebuffer`, a single-sampled one of the same size.
  void Present(GLuint framebuffer) const;

 private:
  void Resolve() const;

  int width_;
  int height_;
  bool complete_ = false;
  GLuint drawFramebuffer_ = 0;
  GLuint resolveFramebuffer_ = 0;
  GLuint renderbuffers_[3] = {0, 0, 0};  // multisampled colour, multisampled depth, resolved colour
};

}  // namespace cr
