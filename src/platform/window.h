#pragma once
// The windowed front end: an SDL2 window with an OpenGL 3.3 renderer, screenshots, the
// rumble device and the audio output. The app builds and sets up the World (scene loaded, store, observers); these
// entry points only drive it.
//
// Rendering is a draw call made after each World::Step, not a System: the frame's render phase
// comes last anyway, and a World outlives no GL state this way. The picture covers the world's
// screenSize() (its UI units); a window or shot of another shape shows it letterboxed, scaled to
// fit, with the pointer mapped back to screen units. ScreenForWindow gives the screen that fills
// a portrait window of any shape from 9:16 to 9:21.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/haptics.h"
#include "platform/maths.h"
#include "platform/sound.h"

namespace cr {

class World;

/// What a windowed run did, for its report.
struct WindowRunStats {
  std::int64_t framesPresented = 0;  ///< swaps, paused frames included
  double runSeconds = 0.0;           ///< wall time from the first frame to the end
  /// When the first frame was presented (steady clock); zero when none was.
  std::chrono::steady_clock::time_point firstPresent{};
  /// When the window and its GL context were made, and when the renderer was ready to draw
  /// (steady clock), for the start-up phases of the report.
  std::chrono::steady_clock::time_point windowOpened{};
  std::chrono::steady_clock::time_point rendererReady{};
  int programsFromCache = 0;  ///< GL programs linked from cached binaries rather than compiled
};

/// Development aids a windowed run hands to the front end: hot reload of the content and the
/// game's lines of the development overlay. Every call comes between two world steps, never
/// inside one.
class WindowDevHooks {
 public:
  virtual ~WindowDevHooks() = default;
  /// Once per pass of the loop, before its step, also while the world is paused: may load a
  /// scene at once.
  virtual void BetweenFrames(World& world) = 0;
  /// A problem to keep on screen over the game (a content error), lines split at '\n'; empty for none.
  virtual std::string_view problem() const = 0;
  /// Appends the overlay's lines about the game ("\nscene 3 ..."), each starting with '\n'.
  /// Called only while the overlay shows; should not allocate once `text` has grown.
  virtual void DescribeGame(World& world, std::string& text) = 0;
};

/// What the windowed front end is asked to do.
struct WindowOptions {
  int width = 540;               ///< window width in window points; portrait by default
  int height = 960;              ///< window height in window points
  bool fullscreen = false;       ///< start fullscreen (F11 toggles either way)
  bool vsync = true;             ///< wait for the display's refresh; the loop caps at 60 fps without it
  std::string title = "chainrun";
  std::string fontPath;          ///< a TrueType font; empty or unreadable: the built-in fallback list
  std::string notice;            ///< shown across the screen until the first tap; empty: none
  std::string programCache;      ///< where linked GL programs are cached between runs; empty: nowhere
  /// Runs one world step of the given frame time; none: World::Step. Lets a caller measure steps.
  std::function<void(World&, float)> step;
  WindowRunStats* stats = nullptr;  ///< filled in as the run goes, when set
  /// Runs once, right after the first frame is presented: set-up the first picture need not wait
  /// for (the audio output, whose drivers may take a tenth of a second to answer or refuse).
  std::function<void()> afterFirstFrame;
  WindowDevHooks* dev = nullptr;    ///< development aids; none: none
  bool devOverlay = false;          ///< the development overlay shows from the start (F1 toggles it)
};

/// The screen, in UI units, that a game designed for `design` lays itself out on in a window or
/// picture of `width` x `height`: a portrait one up to 9:21 keeps the design's width and takes the
/// window's shape, so the picture fills it without bars; anything else keeps the design, with bars.
/// Decide it before the first scene loads: a layout is made for one screen.
Vec2 ScreenForWindow(Vec2 design, int width, int height);

/// Where the player's linked GL programs are cached between runs, beside the save in the user's
/// cache folder: $XDG_CACHE_HOME/chainrun/programs, else ~/.cache/chainrun/programs.
std::string ProgramCacheFolder();

/// The desktop's size in pixels, for a game started fullscreen; false when there is no display.
bool DesktopSize(int& width, int& height);

/// Whether a window can be opened here. False with a plain reason ("no display: DISPLAY and
/// WAYLAND_DISPLAY are unset") when there is no display server to talk to.
bool DisplayAvailable(std::string& why);

class SdlSession;

/// The connection to the display server, held from the check that there is one to the end of a
/// windowed run: the window opened later reuses it instead of connecting (and loading the
/// keyboard's tables) again, which costs a start-up tens of milliseconds.
class DisplaySession {
 public:
  /// The session, or none with `why` set as DisplayAvailable sets it.
  static std::unique_ptr<DisplaySession> Open(std::string& why);
  ~DisplaySession();
  DisplaySession(const DisplaySession&) = delete;
  DisplaySession& operator=(const DisplaySession&) = delete;

 private:
  explicit DisplaySession(std::unique_ptr<SdlSession> video);
  std::unique_ptr<SdlSession> video_;
};

/// Opens the window and runs the world in it until the window is closed or the process gets
/// SIGTERM or SIGINT; then returns normally, so the caller's destructors run. While it runs the
/// window is the world's input source (the left mouse button or the first finger is the primary
/// pointer; keys arrive by lower-case name, "space", "s", "f1"); it resets the source to none
/// before returning. Each frame steps the world by the real time since the last frame. The world
/// stops stepping while the window has no input focus. F11 toggles fullscreen. Development keys:
/// F1 shows or hides the development overlay (frame time, then the hooks' lines about the game),
/// F2 pauses or resumes the world, F3 pauses it and steps it by one frame of 1/60 s.
/// Returns 0, or 1 after printing why the window or GL context could not be made.
int RunWindowed(World& world, const WindowOptions& options);
/// As above for a world that `load` makes, on a thread of its own, while the window and its
/// renderer are being made: start-up takes the longer of the two instead of both. `load` returns
/// the world, or none after printing why it could not (then the run returns 2, and the window
/// never shows). It may fill in the options' `notice` and `dev`, which are read once it is done.
int RunWindowed(const std::function<World*()>& load, const WindowOptions& options);

/// Renders the world's current state once, offscreen at width x height pixels, and writes it to
/// `pngPath`. Steps nothing. On failure returns false and sets `error` (no display, GL context,
/// unwritable file).
bool RenderShot(World& world, int width, int height, const std::string& pngPath, std::string& error);

/// A haptics device that plays each preset as game-controller rumble (its own strength and
/// length) when a controller is attached, and otherwise does nothing. With `log`, every preset is
/// also printed to stdout as "haptic <Preset>" when it plays.
std::unique_ptr<HapticDevice> OpenRumbleDevice(bool log);

/// The sound effects on the default audio output, synthesised when it opens. None, with `why`
/// set ("no audio output: ..."), on a machine without an audio device; the game then plays on
/// silently.
std::unique_ptr<SoundDevice> OpenSoundDevice(std::string& why);

}  // namespace cr
