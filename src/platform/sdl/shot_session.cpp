/*
 * Opens a hidden GL context, draws worlds into an offscreen framebuffer and reads the pixels back.
 * Open builds the parts in the order they depend on each other, SDL, window, renderer, target, and
 * returns null at the first that fails; the unique_ptr then releases what was already built. The
 * constructor is private and runs last, so a session holds a full set of parts and the other
 * methods use them unchecked.
 */
#include "platform/sdl/shot_session.h"

#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/gl_window.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/sdl_session.h"

namespace cr {

namespace {

constexpr int kSmoothSamples = 4;

}  // namespace

// Declared in destruction order reversed: the GL objects go before their context.
struct ShotSession::Parts {
  SdlSession sdl{SDL_INIT_VIDEO};
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<OffscreenTarget> target;
};

std::unique_ptr<ShotSession> ShotSession::Open(const Settings& settings, std::string& error) {
  if (settings.width <= 0 || settings.height <= 0) {
    error = "shot size must be positive, got " + std::to_string(settings.width) + "x" + std::to_string(settings.height);
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  if (!parts->sdl.ok()) {
    error = "cannot start SDL video: " + parts->sdl.error();
    return nullptr;
  }
  GlWindowSettings window;
  // The window's size has no bearing on the picture: Render draws into the target, which is sized
  // from the settings.
  window.width = 16;
  window.height = 16;
  window.hidden = true;
  window.vsync = false;
  window.es = settings.es;
  parts->window = GlWindow::Open(window, error);
  if (!parts->window) return nullptr;
  parts->renderer = std::make_unique<GlRenderer>();
  if (!parts->renderer->Init(settings.fontPath, settings.programCache, error)) return nullptr;
  // A hardware renderer gets 4 samples whatever `smooth` says; a software one gets them only when
  // `smooth` is set, otherwise 0.
  const int samples = settings.smooth || !RendersInSoftware() ? kSmoothSamples : 0;
  parts->target = std::make_unique<OffscreenTarget>(settings.width, settings.height, samples);
  if (!parts->target->complete()) {
    error = "the GL driver refused a " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
            " offscreen framebuffer";
    return nullptr;
  }
  // make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<ShotSession>(new ShotSession(std::move(parts)));
}

ShotSession::ShotSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

ShotSession::~ShotSession() = default;

void ShotSession::Render(World& world) {
  const OffscreenTarget& target = *parts_->target;
  parts_->renderer->Draw(world, target.framebuffer(), target.width(), target.height());
}

void ShotSession::Read(RgbaImage& out) const { parts_->target->Read(out); }

void ShotSession::Finish() const { glFinish(); }

const std::string& ShotSession::fontWarning() const { return parts_->renderer->fontWarning(); }

int ShotSession::programsFromCache() const { return parts_->renderer->programsFromCache(); }

}  // namespace cr
