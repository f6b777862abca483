/*
 * Drawing goes into one framebuffer with colour and depth, and both ways out, Read and Present,
 * first resolve its colour into a second, single-sampled framebuffer. The constructor builds the
 * two and records whether both are complete; the destructor deletes them along with their
 * renderbuffers. The constructor, Read and Present finish with framebuffer 0 bound, so a caller
 * has to bind its own target again before drawing on.
 */
#include "platform/sdl/offscreen_target.h"

#include <algorithm>

namespace cr {

namespace {

// Checks whatever is bound to GL_FRAMEBUFFER, so it must run before the next framebuffer is bound.
bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height, int wantedSamples) : width_(width), height_(height) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for more samples than the maximum is a GL error that leaves the buffer without storage;
  // 8 wanted where 4 is the maximum gives 4.
  const GLint samples = std::min(wantedSamples, maxSamples);
  glGenRenderbuffers(3, renderbuffers_);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[2]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);

  glGenFramebuffers(1, &drawFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
  complete_ = Complete();
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[2]);
  complete_ = complete_ && Complete();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &drawFramebuffer_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(3, renderbuffers_);
}

// Into a single-sampled buffer of the same format first: GL ES resolves a multisampled buffer
// only into one of its own format, and a window's framebuffer may have another.
void OffscreenTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // A multisampled source needs source and destination rectangles of the same size, so no scaling
  // can happen here.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void OffscreenTarget::Present(GLuint framebuffer) const {
  Resolve();
  // Resolve left this framebuffer bound for drawing, so it has to be bound again as the source.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void OffscreenTarget::Read(RgbaImage& out) const {
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  // This setting stays in the context after the call and applies to later reads too.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace cr
