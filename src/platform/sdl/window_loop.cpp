#include "platform/sdl/window_loop.h"

#include <cstdio>
#include <future>

#include "platform/world.h"

namespace cr {

namespace {

// Without vsync the loop sleeps to about this rate instead of spinning a core.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
// While paused, how long to wait for an event before drawing again, milliseconds.
constexpr int kPausedWaitMs = 100;
// The frame a single step advances the world by.
constexpr float kSingleStepSeconds = 1.0f / 60.0f;
// How much of each new frame's time the overlay's smoothed figures take in: about the last 20.
constexpr double kSmoothing = 0.05;
constexpr std::size_t kOverlayCapacity = 1024;
// Samples per pixel of the smoothed frame on a hardware renderer.
constexpr int kSmoothSamples = 4;

double Seconds(std::uint64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowLoop::WindowLoop(World& world, const WindowOptions& options)
    : world_(&world), options_(options), overlayShown_(options.devOverlay) {
  overlayText_.reserve(kOverlayCapacity);
}

WindowLoop::WindowLoop(std::function<World*()> load, const WindowOptions& options)
    : load_(std::move(load)), options_(options), overlayShown_(options.devOverlay) {
  overlayText_.reserve(kOverlayCapacity);
}

WindowLoop::~WindowLoop() {
  if (world_ != nullptr) world_->input().SetSource(nullptr);
}

int WindowLoop::Run() {
  std::future<World*> loading;
  if (load_) loading = std::async(std::launch::async, load_);
  std::string error;
  const bool opened = Open(error);
  if (loading.valid()) world_ = loading.get();
  if (!opened) std::fprintf(stderr, "chainrun: %s\n", error.c_str());
  if (world_ == nullptr) return 2;
  if (!opened) return 1;
  Attach();
  lastFrame_ = SDL_GetPerformanceCounter();
  while (running_) {
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    HandleEvents();
    if (signals_.requested()) running_ = false;
    if (!running_) break;
    RunDevHooks();
    if (paused()) {
      SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
      Draw();
      lastFrame_ = SDL_GetPerformanceCounter();  // the pause does not count as game time
      continue;
    }
    if (devPaused_ && !stepRequested_) {
      Draw();
      lastFrame_ = SDL_GetPerformanceCounter();
    } else {
      StepAndDraw();
    }
    Pace(frameStart);
  }
  return 0;
}

bool WindowLoop::Open(std::string& error) {
  // An invisible game nobody can stop from the keyboard helps no one: refuse to run without a
  // display rather than on SDL's offscreen fallback.
  if (!DisplayAvailable(error)) return false;
  if (!sdl_.ok()) {
    error = "cannot start SDL video: " + sdl_.error();
    return false;
  }
  if (options_.width <= 0 || options_.height <= 0) {
    error = "window size must be positive, got " + std::to_string(options_.width) + "x" + std::to_string(options_.height);
    return false;
  }
  GlWindowSettings settings;
  settings.width = options_.width;
  settings.height = options_.height;
  settings.fullscreen = options_.fullscreen;
  settings.vsync = options_.vsync;
  settings.title = options_.title;
  settings.hidden = true;  // until the world is there: a world that fails to load shows no window
  window_ = GlWindow::Open(settings, error);
  if (!window_) return false;
  smooth_ = !RendersInSoftware();
  if (options_.stats != nullptr) options_.stats->windowOpened = std::chrono::steady_clock::now();
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init(options_.fontPath, options_.programCache, error)) return false;
  if (options_.stats != nullptr) {
    options_.stats->rendererReady = std::chrono::steady_clock::now();
    options_.stats->programsFromCache = renderer_->programsFromCache();
  }
  if (!renderer_->fontWarning().empty()) std::fprintf(stderr, "chainrun: %s\n", renderer_->fontWarning().c_str());
  return true;
}

// Once the world is there: the window shows, takes the world's input and shows the notice.
void WindowLoop::Attach() {
  renderer_->SetNotice(options_.notice);
  window_->Show();
  int width = 0, height = 0;
  window_->GetWindowSize(width, height);
  input_ = std::make_unique<SdlInput>(world_->screenSize(), width, height);
  world_->input().SetSource(input_.get());
}

void WindowLoop::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) running_ = false;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_->id()) HandleWindowEvent(event.window);
    if (event.type == SDL_KEYDOWN) HandleKey(event.key);
    input_->Handle(event);
  }
}

void WindowLoop::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: running_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      input_->ReleasePointer();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      input_->ReleasePointer();
      break;
    case SDL_WINDOWEVENT_RESTORED: minimised_ = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: input_->SetWindowSize(event.data1, event.data2); break;
    default: break;
  }
}

void WindowLoop::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return;
  switch (key.keysym.sym) {
    case SDLK_F11: window_->ToggleFullscreen(); break;
    case SDLK_F1: overlayShown_ = !overlayShown_; break;
    case SDLK_F2: devPaused_ = !devPaused_; break;
    case SDLK_F3:
      devPaused_ = true;
      stepRequested_ = true;
      break;
    default: break;
  }
}

void WindowLoop::RunDevHooks() {
  if (options_.dev == nullptr) return;
  options_.dev->BetweenFrames(*world_);
  renderer_->SetProblem(options_.dev->problem());
}

void WindowLoop::StepAndDraw() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float frameTime = stepRequested_ ? kSingleStepSeconds : static_cast<float>(Seconds(now - lastFrame_));
  stepRequested_ = false;
  lastFrame_ = now;
  if (options_.step)
    options_.step(*world_, frameTime);
  else
    world_->Step(frameTime);
  frameMs_ += (1000.0 * frameTime - frameMs_) * kSmoothing;
  stepMs_ += (1000.0 * Seconds(SDL_GetPerformanceCounter() - now) - stepMs_) * kSmoothing;
  if (renderer_->hasNotice() && !storeProblemShown_ && world_->input().primaryPressed()) renderer_->SetNotice({});
  ShowStoreProblem();
  Draw();
}

// A save file that cannot be written is told once, and the notice stays until the file takes
// the waiting values: a tap cannot hide that progress is not being kept.
void WindowLoop::ShowStoreProblem() {
  const std::string_view problem = world_->store().writeProblem();
  if (problem.empty() == !storeProblemShown_) return;
  storeProblemShown_ = !problem.empty();
  renderer_->SetNotice(problem);
}

// The overlay's first line is the front end's own: the frame, and the keys.
void WindowLoop::DescribeFrame() {
  overlayText_.clear();
  if (overlayShown_) {
    char line[128];
    std::snprintf(line, sizeof line, "frame %.1f ms, step %.2f ms  %s", frameMs_, stepMs_,
                  devPaused_ ? "PAUSED: F2 runs, F3 steps" : "F1 hides, F2 pauses, F3 steps");
    overlayText_ += line;
    if (options_.dev != nullptr) options_.dev->DescribeGame(*world_, overlayText_);
  }
  renderer_->SetOverlay(overlayText_);
}

void WindowLoop::Draw() {
  DescribeFrame();
  int width = 0, height = 0;
  window_->GetDrawableSize(width, height);
  const GLuint target = DrawTarget(width, height);
  renderer_->Draw(*world_, target, width, height);
  if (target != 0) smoothTarget_->Present(0);
  window_->Swap();
  if (WindowRunStats* stats = options_.stats) {
    const auto now = std::chrono::steady_clock::now();
    if (stats->framesPresented++ == 0) stats->firstPresent = now;
    stats->runSeconds = std::chrono::duration<double>(now - stats->firstPresent).count();
  }
  if (!presentedOnce_) {
    presentedOnce_ = true;
    if (options_.afterFirstFrame) options_.afterFirstFrame();
  }
}

// The multisampled target the frame is drawn into, made again when the window's size changes; 0
// (the window itself) on a software renderer, for a minimised window, or when the driver refuses
// the target, which it is then not asked for again.
GLuint WindowLoop::DrawTarget(int width, int height) {
  if (!smooth_ || width <= 0 || height <= 0) return 0;
  if (!smoothTarget_ || smoothTarget_->width() != width || smoothTarget_->height() != height) {
    smoothTarget_ = std::make_unique<OffscreenTarget>(width, height, kSmoothSamples);
    if (!smoothTarget_->complete()) {
      smoothTarget_.reset();
      smooth_ = false;
      return 0;
    }
  }
  return smoothTarget_->framebuffer();
}

void WindowLoop::Pace(std::uint64_t frameStart) const {
  if (window_->vsync()) return;
  const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
  if (spent < kFallbackFrameSeconds) SDL_Delay(static_cast<Uint32>((kFallbackFrameSeconds - spent) * 1000.0));
}

}  // namespace cr
