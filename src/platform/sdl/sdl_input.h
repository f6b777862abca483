#pragma once
// The window's pointer and keys as the world's input source. SDL's types are only declared
// here, so tests can feed it events they build themselves.
#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/screen_mapping.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace cr {

/// Turns SDL events into InputEvents in screen units. The left mouse button or the first finger
/// down is the primary pointer; while one holds it the other is ignored, so a touch screen that
/// also reports a mouse never presses twice. Events queue until the world's next frame polls
/// them, and carry that frame's time.
class SdlInput final : public InputSource {
 public:
  /// `windowWidth` x `windowHeight` in window points, as SDL reports pointer positions.
  SdlInput(Vec2 screenSize, int windowWidth, int windowHeight);

  /// Call after every resize, with the new size in window points.
  void SetWindowSize(int width, int height);
  /// Queues what `event` means to the game, if anything.
  void Handle(const SDL_Event& event);
  /// Lifts a held pointer, e.g. when the window loses focus and would never see the release.
  void ReleasePointer();
  void Poll(double now, std::vector<InputEvent>& out) override;

 private:
  enum class Holder { None, Mouse, Finger };
  void HandleMouse(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void Queue(InputEvent::Kind kind, Vec2 position);

  Vec2 screenSize_;
  ScreenMapping mapping_;
  int windowWidth_;
  int windowHeight_;
  std::vector<InputEvent> queued_;
  Holder holder_ = Holder::None;
  std::int64_t finger_ = 0;  // SDL_FingerID of the finger that holds the pointer
};

}  // namespace cr
