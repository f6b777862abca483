/*
 * Opens an SDL window with a GL context and ties their lifetimes together. Open requests the
 * context attributes, creates the window hidden, makes the context, sets the swap interval and
 * only then shows the window, undoing earlier steps on failure. The other methods are thin calls
 * on the window it owns.
 */
#include "platform/sdl/gl_window.h"

#include <epoxy/gl.h>

#include <array>
#include <cstring>

namespace cr {

namespace {

// Must run before SDL_CreateWindow, which reads these attributes when choosing a pixel format. The
// reset drops whatever an earlier window asked for.
void RequestContext(const GlWindowSettings& settings) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      settings.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

Uint32 WindowFlags(const GlWindowSettings& settings) {
  // Hidden until its context is made, so a window whose context fails never flashes up.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return flags;
}

}  // namespace

bool RendersInSoftware() {
  // glGetString yields null on failure, which is reported as not software.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr) return false;
  constexpr std::array<const char*, 4> kSoftware = {"llvmpipe", "softpipe", "SwiftShader", "Software"};
  // A substring match, because drivers surround the name with details such as versions.
  for (const char* name : kSoftware)
    if (std::strstr(renderer, name) != nullptr) return true;
  return false;
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowSettings& settings, std::string& error) {
  RequestContext(settings);
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, WindowFlags(settings));
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    // The message is read before SDL_DestroyWindow, since a later SDL call may replace it.
    error = std::string(settings.es ? "cannot make an OpenGL ES 3.0 context: " : "cannot make an OpenGL 3.3 context: ") +
            SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The swap interval belongs to the current context, so this waits until one exists. SDL returns
  // 0 on success, so vsync is true only if it was both requested and accepted.
  const bool vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  if (!settings.hidden) SDL_ShowWindow(window);
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<GlWindow>(new GlWindow(window, context, vsync));
}

GlWindow::GlWindow(SDL_Window* window, SDL_GLContext context, bool vsync)
    : window_(window), context_(context), vsync_(vsync) {}

GlWindow::~GlWindow() {
  // The context goes first, while the window it was made for still exists.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void GlWindow::Show() { SDL_ShowWindow(window_); }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::ToggleFullscreen() {
  // The desktop flag includes SDL_WINDOW_FULLSCREEN's bit, so either kind of fullscreen counts and
  // toggles back to windowed.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::GetWindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void GlWindow::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

std::uint32_t GlWindow::id() const { return SDL_GetWindowID(window_); }

}  // namespace cr
