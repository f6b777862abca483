/*
 * Runs the game in a window, or steps it to a chosen moment and writes a picture. Both paths open
 * the display, fit the game's screen to the target size, open a session and load its first scene.
 * Play hands the window a set of callbacks that share the session, the start-up marks and the
 * window options; a shot drives the world itself. Devices and input sources are passed to the
 * world as raw pointers and detached before their owners go away. Without window support both
 * commands just report failure.
 */
#include <chrono>
#include <cmath>
#include <cstdio>

#include "auto_player.h"
#include "commands.h"
#include "frame_timing.h"
#include "play_dev_tools.h"
#include "session.h"
#include "sim_report.h"

#ifdef CHAINRUN_HAS_WINDOW
#include "platform/window.h"
#endif

namespace cr::app {

namespace {

// Returns the exit status 1, so a caller can report the failure and leave in one statement.
int NoWindow(const char* why) {
  std::fprintf(stderr,
               "chainrun: cannot open a window (%s).\n"
               "  Headless runs work without one: `chainrun sim --input FILE --report r.json`,\n"
               "  and pictures of a scene come from `xvfb-run -a chainrun shot --scene N --at S --out f.png`.\n",
               why);
  return 1;
}

}  // namespace

#ifdef CHAINRUN_HAS_WINDOW

namespace {

// The options with the game's screen fitted to a window or picture of width x height, so that a
// tall portrait one is filled rather than barred.
Options FittedTo(const Options& o, int width, int height) {
  // Only the screen size changes in the copy; a --window size stays as it was given.
  Options fitted = o;
  const Vec2 design{static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
  const Vec2 screen = ScreenForWindow(design, width, height);
  fitted.screenWidth = static_cast<int>(std::lround(screen.x));
  fitted.screenHeight = static_cast<int>(std::lround(screen.y));
  return fitted;
}

// Ten minutes of frames at 60 per second are reserved, so recording rarely grows the list.
constexpr std::size_t kReservedFrames = 60 * 600;

// Milliseconds from the program's start to `when`; 0 for a moment that never came.
double SinceStart(std::chrono::steady_clock::time_point when) {
  if (when == std::chrono::steady_clock::time_point{}) return 0.0;
  return 1000.0 * std::chrono::duration<double>(when - ProgramStart()).count();
}

// The moments start-up passes on its way to the first frame, as the app sees them.
struct StartupMarks {
  // A mark left at its default value is reported as 0 ms. soundOpened is set after the attempt,
  // even when no device could be opened.
  std::chrono::steady_clock::time_point sessionOpened, soundOpened, sceneLoaded;
};

nlohmann::json PlayReport(const World& world, const FrameTiming& timing, const WindowRunStats& stats,
                          const StartupMarks& marks) {
  // N frames have N - 1 gaps between them: 601 frames over 10 seconds give 60 per second. A run
  // time of zero gives 0 instead of a division by zero.
  const double perSecond = stats.runSeconds > 0.0 ? static_cast<double>(stats.framesPresented - 1) / stats.runSeconds : 0.0;
  const double firstFrameMs = stats.framesPresented > 0 ? SinceStart(stats.firstPresent) : 0.0;
  // The startup_ms values all count from the program's start, so the cost of one stage is the
  // difference between two of them.
  return {{"scene", world.sceneIndex()},
          {"frames", timing.frames()},
          {"frames_presented", stats.framesPresented},
          {"presented_per_second", perSecond},
          {"first_frame_ms", firstFrameMs},
          {"startup_ms",
           {{"session_opened", SinceStart(marks.sessionOpened)},
            {"sound_opened", SinceStart(marks.soundOpened)},
            {"scene_loaded", SinceStart(marks.sceneLoaded)},
            {"window_opened", SinceStart(stats.windowOpened)},
            {"renderer_ready", SinceStart(stats.rendererReady)},
            {"first_frame", firstFrameMs}}},
          {"programs_from_cache", stats.programsFromCache},
          {"sim_seconds", world.time()},
          {"timing", timing.ToJson()}};
}

}  // namespace

int RunPlay(const Options& o) {
  std::string why;
  const auto display = DisplaySession::Open(why);
  if (!display) return NoWindow(why.c_str());
  WindowOptions window;
  window.width = o.windowWidth.value_or(o.screenWidth);
  window.height = o.windowHeight.value_or(o.screenHeight);
  window.fullscreen = o.fullscreen;
  window.programCache = ProgramCacheFolder();
  window.devOverlay = o.developmentKeys;
  int desktopWidth = 0, desktopHeight = 0;
  // The desktop is asked for its size only in fullscreen; if that fails, the screen is fitted to
  // the window size instead.
  const bool onDesktop = o.fullscreen && DesktopSize(desktopWidth, desktopHeight);
  const Options fitted = onDesktop ? FittedTo(o, desktopWidth, desktopHeight) : FittedTo(o, window.width, window.height);
  auto rumble = OpenRumbleDevice(o.hapticsLog);
  // Declared before dev, which keeps a reference to the session's registry and so must be
  // destroyed first.
  std::unique_ptr<Session> session;
  std::unique_ptr<PlayDevTools> dev;
  StartupMarks marks;
  // On the loader's thread, while the window opens: nothing here touches the display.
  const auto load = [&]() -> World* {
    session = OpenSession(fitted, StorePolicy::Player);
    if (!session) return nullptr;
    marks.sessionOpened = std::chrono::steady_clock::now();
    session->world->haptics().SetDevice(rumble.get());
    session->world->LoadSceneNow(PrepareFirstScene(*session, o));
    marks.sceneLoaded = std::chrono::steady_clock::now();
    window.notice = session->saveNotice;
    dev = std::make_unique<PlayDevTools>(ContentDir(o), session->registry);
    std::string noWatch;
    if (!dev->WatchContent(noWatch))
      std::fprintf(stderr, "chainrun: content edits need a restart (%s)\n", noWatch.c_str());
    window.dev = dev.get();
    return session->world.get();
  };
  std::unique_ptr<SoundDevice> audio;
  // Sound opens after the first frame, so a slow device does not delay it. With no device the game
  // plays on silently.
  window.afterFirstFrame = [&] {
    std::string noSound;
    audio = OpenSoundDevice(noSound);
    if (!audio) std::fprintf(stderr, "chainrun: playing without sound (%s)\n", noSound.c_str());
    session->world->sounds().SetDevice(audio.get());
    marks.soundOpened = std::chrono::steady_clock::now();
  };
  FrameTiming timing;
  WindowRunStats stats;
  // Without --report the window gets neither the timing step nor the stats to fill in.
  if (o.reportPath) {
    timing.Reserve(kReservedFrames);
    window.step = [&timing](World& world, float dt) { timing.Step(world, dt); };
    window.stats = &stats;
  }
  int status = RunWindowed(load, window);
  // The loader can fail before there is a session, and then there is no world to detach from or
  // report on.
  if (!session) return status;
  // audio is declared after session and would be destroyed before the world, so the world must let
  // go of it here.
  session->world->haptics().SetDevice(nullptr);
  session->world->sounds().SetDevice(nullptr);
  // A failed report turns only a successful run into status 2; an earlier failure keeps its own
  // status.
  if (o.reportPath && status == 0 && !WriteReport(PlayReport(*session->world, timing, stats, marks), o.reportPath)) status = 2;
  return status;
}

int RunShot(const Options& o) {
  if (!o.outPath) {
    std::fprintf(stderr, "chainrun: shot needs --out FILE.png\n");
    return 2;
  }
  std::string why;
  const auto display = DisplaySession::Open(why);
  if (!display) return NoWindow(why.c_str());
  const int width = o.windowWidth.value_or(o.screenWidth);
  const int height = o.windowHeight.value_or(o.screenHeight);
  auto session = OpenSession(FittedTo(o, width, height), StorePolicy::Ephemeral);
  if (!session) return 2;
  World& world = *session->world;
  AutoPlayer bot(world);
  // Set after the session is open, so with --autoplay the bot replaces a script from --input.
  if (o.autoplay) world.input().SetSource(&bot);
  world.LoadSceneNow(PrepareFirstScene(*session, o));
  // Time short of the target by less than this counts as reached, so rounding does not add a step.
  // With --at 0 no step is taken.
  constexpr double kEpsilon = 1e-9;
  while (world.time() + kEpsilon < o.shotAt) world.Step(o.dt);
  if (!RenderShot(world, width, height, *o.outPath, why)) {
    std::fprintf(stderr, "chainrun: %s\n", why.c_str());
    // The bot is a local destroyed before the session, so both ways out take it off the world
    // first.
    world.input().SetSource(nullptr);
    return 1;
  }
  world.input().SetSource(nullptr);
  return 0;
}

#else

int RunPlay(const Options&) { return NoWindow("this build has no window front end"); }
int RunShot(const Options&) { return NoWindow("this build has no window front end"); }

#endif

}  // namespace cr::app
