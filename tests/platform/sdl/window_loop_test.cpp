// RunWindowed end to end in a small real window: real frame times, termination, focus pauses and
// a real click. The tests take a lock so only one window at a time competes for the pointer.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui.h"
#include "platform/window.h"
#include "platform/world.h"

namespace cr {
namespace {

using Clock = std::chrono::steady_clock;

/// Calls `onFrame` with the frame number in every Update.
class FrameProbe : public Component {
 public:
  std::function<void(int)> onFrame;
  void Update() override { onFrame(++frame_); }

 private:
  int frame_ = 0;
};

void Terminate() { std::raise(SIGTERM); }

void Push(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = 50;
  e.button.y = 50;
  SDL_PushEvent(&e);
}

// Mesa's software renderer keeps the back buffer through a swap; GPU drivers need not.
bool SwapsKeepTheBackBuffer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer != nullptr && std::string(renderer).find("llvmpipe") != std::string::npos;
}

// Red of a pixel just below the window's middle, in the notice's band but under its text, as the
// previous frame drew it.
int ShownRedBelowTheMiddle() {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
  std::uint8_t pixel[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glReadPixels(width / 2, height / 2 - height / 36, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return pixel[0];
}

void PressKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// Red of a pixel `fromTop` of the drawable's height below its top edge, in the middle column.
int ShownRedFromTop(float fromTop) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
  std::uint8_t pixel[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glReadPixels(width / 2, height - 1 - static_cast<int>(fromTop * static_cast<float>(height)), 1, 1, GL_RGBA,
               GL_UNSIGNED_BYTE, pixel);
  return pixel[0];
}

/// Development hooks that report a problem and one line about the game, and count their calls.
class RecordingHooks final : public WindowDevHooks {
 public:
  void BetweenFrames(World&) override { ++betweenFrames; }
  std::string_view problem() const override { return problemText; }
  void DescribeGame(World&, std::string& text) override {
    ++described;
    text += "\nscene of the test";
  }
  std::string problemText;
  int betweenFrames = 0;
  int described = 0;
};

// A white image over the whole screen, for reading bands drawn over it.
void AddWhiteSheet(World& world) {
  InstallUi(world);
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& sheet = world.CreateObject("White", &canvas);
  sheet.AddComponent<UIRect>().SetSizeDelta({540.0f, 960.0f});
  sheet.AddComponent<Image>();
}

SDL_Event WindowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  return e;
}

class WindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "window tests need a display (" << why << "); run them under xvfb-run";
    lock_ = open("/tmp/chainrun-window-loop-test.lock", O_CREAT | O_RDWR, 0666);
    if (lock_ >= 0) flock(lock_, LOCK_EX);
    options.width = 108;
    options.height = 192;
    options.vsync = false;
    options.title = "chainrun-window-test-" + std::to_string(getpid());
    probe = &world.CreateObject("Probe").AddComponent<FrameProbe>();
  }
  void TearDown() override {
    if (lock_ >= 0) close(lock_);
  }

  /// Runs the window; a watchdog ends a run that hangs after `limit`.
  int Run(std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread watchdog([&] {
      std::unique_lock lock(m);
      if (!cv.wait_for(lock, limit, [&] { return done; })) {
        ADD_FAILURE() << "the window ran past " << limit.count() << " s";
        Terminate();
      }
    });
    // A display server under load can refuse a connection for a moment; a window that never
    // opened ran nothing, so it is tried again until the deadline.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto run = [&] { return load ? RunWindowed(load, options) : RunWindowed(world, options); };
    int result = run();
    while (result == 1 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      result = run();
    }
    {
      std::lock_guard lock(m);
      done = true;
    }
    cv.notify_one();
    watchdog.join();
    return result;
  }

  World world;  // screen 540 x 960: five screen units per point of the 108 x 192 window
  WindowOptions options;
  std::function<World*()> load;  // set: Run has the world made by this while the window opens
  FrameProbe* probe = nullptr;
  int lock_ = -1;
};

TEST_F(WindowLoopTest, EachFrameStepsByTheRealTimeAndSigtermEndsTheRunNormally) {
  std::vector<float> steps;
  probe->onFrame = [&](int frame) {
    steps.push_back(world.deltaTime());
    if (frame == 10) Terminate();
  };
  const auto start = Clock::now();
  EXPECT_EQ(Run(), 0);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_EQ(steps.size(), 10u) << "no frame after the signal";
  for (float dt : steps) EXPECT_GT(dt, 0.0f);
  // Paced to about 60 frames a second without vsync: ten frames take a visible fraction of a
  // second, all of it game time, and never more than the wall clock saw.
  EXPECT_GT(world.time(), 0.08);
  EXPECT_LE(world.time(), wall);
  world.Step(0.1f);  // the window is gone and no longer the input source
}

TEST_F(WindowLoopTest, AWorldLoadedWhileTheWindowOpensRunsAndALoadThatMakesNoneEndsTheRunWithTwo) {
  std::thread::id loader;
  load = [&]() -> World* {
    loader = std::this_thread::get_id();
    return &world;
  };
  int frames = 0;
  probe->onFrame = [&](int frame) {
    frames = frame;
    if (frame == 3) Terminate();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_NE(loader, std::thread::id());
  EXPECT_NE(loader, std::this_thread::get_id()) << "the world was not made beside the window";

  load = []() -> World* { return nullptr; };
  EXPECT_EQ(Run(), 2);
  world.Step(0.1f);  // no run is its input source
}

TEST_F(WindowLoopTest, LosingFocusPausesTheWorldAndLiftsAHeldFinger) {
  std::thread refocus;
  double wallAtLoss = 0.0, wallAfter = 0.0, gameAtLoss = 0.0, gameAfter = 0.0;
  bool heldBefore = false, releasedAfter = false;
  const auto seconds = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
  probe->onFrame = [&](int frame) {
    if (frame == 3) {
      Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    } else if (frame == 4) {
      heldBefore = world.input().primaryHeld();
      wallAtLoss = seconds();
      gameAtLoss = world.time();
      SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      SDL_PushEvent(&lost);
      // Made here: the GL context, and so the window it names, is current on this thread only.
      SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      refocus = std::thread([gained]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        SDL_PushEvent(&gained);
      });
    } else if (frame == 5) {
      wallAfter = seconds();
      gameAfter = world.time();
      releasedAfter = world.input().primaryReleased();
      Terminate();
    }
  };
  EXPECT_EQ(Run(), 0);
  if (refocus.joinable()) refocus.join();
  EXPECT_TRUE(heldBefore);
  EXPECT_GE(wallAfter - wallAtLoss, 0.35) << "the world stepped while the window had no focus";
  EXPECT_LT(gameAfter - gameAtLoss, 0.1) << "the pause counted as game time";
  EXPECT_TRUE(releasedAfter) << "the finger held when focus went stays down";
}

TEST_F(WindowLoopTest, ARealClickIsATapAtItsScreenPointAndKeysArriveByName) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  Vec2 tappedAt{-1.0f};
  bool space = false;
  probe->onFrame = [&](int frame) {
    // Moved to a corner no other test's window covers, then clicked 27 points right of its left
    // edge and 48 below its top. Windows of other test programs share the display and may come up
    // over it in between, so the click is tried again every two seconds until both arrived.
    const bool arrived = tappedAt.x >= 0.0f && space;
    if (frame % 120 == 3 && !arrived) {
      const std::string command = "xdotool search --sync --name '^" + options.title +
                                  "$' windowmove --sync %1 1100 780 windowraise %1 mousemove --window %1 27 48 "
                                  "click 1 key space >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) ADD_FAILURE() << "xdotool failed: " << command;
    }
    if (world.input().primaryPressed()) tappedAt = world.input().pointerPosition();
    space = space || world.input().KeyPressed("space");
    if ((tappedAt.x >= 0.0f && space) || frame == 720) Terminate();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_NEAR(tappedAt.x, 27.0f * 5.0f, 5.0f);
  EXPECT_NEAR(tappedAt.y, 960.0f - 48.0f * 5.0f, 5.0f);
  EXPECT_TRUE(space);
}

TEST_F(WindowLoopTest, TheNoticeCoversTheMiddleUntilTheFirstTap) {
  AddWhiteSheet(world);
  options.notice = "The save file was damaged; it was kept aside";
  int before = -1, after = -1;
  bool readable = true;
  probe->onFrame = [&](int frame) {
    readable = readable && SwapsKeepTheBackBuffer();
    if (frame == 3) {
      before = ShownRedBelowTheMiddle();
      Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
      Push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    } else if (frame == 7) {
      after = ShownRedBelowTheMiddle();
      Terminate();
    }
  };
  EXPECT_EQ(Run(), 0);
  if (!readable) GTEST_SKIP() << "this GL driver does not keep a shown frame to read back";
  EXPECT_LT(before, 100) << "the notice's dark band over the white sheet";
  EXPECT_GT(after, 240) << "gone after the tap";
}

TEST_F(WindowLoopTest, F11TogglesFullscreen) {
  bool fullscreen = false, windowedAgain = false;
  const auto isFullscreen = [] {
    return (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  const auto pressF11 = [] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
  };
  // The window system may take a few frames to carry out each change on a loaded machine, so
  // each step waits for it (up to 60 frames) before the next key.
  int pressedAt = -1;
  probe->onFrame = [&](int frame) {
    if (frame > 300) return Terminate();  // the expectations below then say which step failed
    if (frame == 2) {
      pressF11();
      pressedAt = frame;
    } else if (!fullscreen && pressedAt > 0) {
      fullscreen = isFullscreen();
      if (fullscreen || frame - pressedAt > 60) {
        pressF11();
        pressedAt = frame;
      }
    } else if (fullscreen) {
      windowedAgain = !isFullscreen();
      if (windowedAgain || frame - pressedAt > 60) Terminate();
    }
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fullscreen);
  EXPECT_TRUE(windowedAgain);
}

TEST_F(WindowLoopTest, F2PausesTheWorldAndF3StepsItByOneSixtiethOfASecond) {
  std::thread resume;
  std::vector<float> stepped;
  double wallAtPause = 0.0, wallAfter = 0.0, gameAtPause = 0.0, gameAfter = 0.0;
  const auto seconds = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
  probe->onFrame = [&](int frame) {
    if (frame == 3) {
      PressKey(SDLK_F2);
      PressKey(SDLK_F3);
    } else if (frame == 4 || frame == 5) {
      stepped.push_back(world.deltaTime());
      PressKey(SDLK_F3);
    } else if (frame == 6) {
      stepped.push_back(world.deltaTime());
      wallAtPause = seconds();
      gameAtPause = world.time();
      resume = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        PressKey(SDLK_F2);
      });
    } else if (frame == 7) {
      wallAfter = seconds();
      gameAfter = world.time();
      Terminate();
    }
  };
  EXPECT_EQ(Run(), 0);
  if (resume.joinable()) resume.join();
  EXPECT_EQ(stepped, std::vector<float>(3, 1.0f / 60.0f)) << "each F3 steps one frame of 1/60 s";
  EXPECT_GE(wallAfter - wallAtPause, 0.35) << "the world stepped while paused";
  EXPECT_LT(gameAfter - gameAtPause, 0.1) << "the pause counted as game time";
}

TEST_F(WindowLoopTest, TheProblemBandStaysAndF1ShowsTheOverlayWithTheGamesLinesBelowIt) {
  AddWhiteSheet(world);
  RecordingHooks hooks;
  hooks.problemText = "scenes/level.json: Road: Renderer.material: no material 'Bleu'";
  options.dev = &hooks;
  // The problem's band covers the top 4% of the screen, the overlay's the next few lines.
  constexpr float kInProblem = 0.01f, kInOverlay = 0.06f;
  int problemBefore = -1, overlayBefore = -1, problemAfter = -1, overlayAfter = -1, describedBefore = -1;
  bool readable = true;
  probe->onFrame = [&](int frame) {
    readable = readable && SwapsKeepTheBackBuffer();
    if (frame == 3) {
      problemBefore = ShownRedFromTop(kInProblem);
      overlayBefore = ShownRedFromTop(kInOverlay);
      describedBefore = hooks.described;
      PressKey(SDLK_F1);
    } else if (frame == 6) {
      problemAfter = ShownRedFromTop(kInProblem);
      overlayAfter = ShownRedFromTop(kInOverlay);
      Terminate();
    }
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_GE(hooks.betweenFrames, 6);
  EXPECT_EQ(describedBefore, 0) << "the overlay starts hidden without devOverlay";
  EXPECT_GE(hooks.described, 2) << "each frame drawn with the overlay asks for the game's lines";
  if (!readable) GTEST_SKIP() << "this GL driver does not keep a shown frame to read back";
  EXPECT_GT(problemBefore, 120) << "the problem's red band at the top";
  EXPECT_GT(overlayBefore, 240) << "the white sheet below it while the overlay is hidden";
  EXPECT_GT(problemAfter, 120);
  EXPECT_LT(overlayAfter, 180) << "the overlay's dark band below the problem after F1";
}

}  // namespace
}  // namespace cr
