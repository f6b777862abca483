/*
 * Translates SDL mouse, finger and key events into queued InputEvents. Handle sorts events by
 * type, the pointer handlers map positions to screen units, and Poll stamps the queue with the
 * frame's time and hands it over in arrival order. holder_ records which device has the pointer
 * down, so a release counts only when it comes from the device that pressed.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <cctype>

namespace cr {

namespace {

constexpr std::size_t kQueueReserve = 64;

}  // namespace

SdlInput::SdlInput(Vec2 screenSize, int windowWidth, int windowHeight)
    : screenSize_(screenSize),
      mapping_(screenSize, windowWidth, windowHeight),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight) {
  queued_.reserve(kQueueReserve);
}

void SdlInput::SetWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  // Only later events use the new mapping; queued ones already hold screen units.
  mapping_ = ScreenMapping(screenSize_, width, height);
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    default:
      break;
  }
}

void SdlInput::HandleMouse(const SDL_Event& event) {
  // SDL mirrors touches as mouse events too; the finger events already carry them.
  if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                    : event.button.which == SDL_TOUCH_MOUSEID)
    return;
  if (event.type == SDL_MOUSEMOTION) {
    // Hovering without a button still queues moves; only a finger holding the pointer silences the
    // mouse.
    if (holder_ != Holder::Finger)
      Queue(InputEvent::Kind::Move, mapping_.ToScreen(static_cast<float>(event.motion.x),
                                                      static_cast<float>(event.motion.y)));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  const Vec2 at = mapping_.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  if (event.type == SDL_MOUSEBUTTONDOWN && holder_ == Holder::None) {
    holder_ = Holder::Mouse;
    Queue(InputEvent::Kind::Down, at);
  } else if (event.type == SDL_MOUSEBUTTONUP && holder_ == Holder::Mouse) {
    holder_ = Holder::None;
    // The move comes first so that the pointer has reached its final position before it lifts.
    Queue(InputEvent::Kind::Move, at);
    Queue(InputEvent::Kind::Up, at);
  }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  // Finger positions are fractions of the window.
  const Vec2 at = mapping_.ToScreen(f.x * static_cast<float>(windowWidth_), f.y * static_cast<float>(windowHeight_));
  if (event.type == SDL_FINGERDOWN) {
    if (holder_ != Holder::None) return;
    holder_ = Holder::Finger;
    finger_ = f.fingerId;
    Queue(InputEvent::Kind::Down, at);
    return;
  }
  // Other fingers are ignored until the holding one lifts, and a finger already down by then
  // cannot take over without a new press.
  if (holder_ != Holder::Finger || f.fingerId != finger_) return;
  Queue(InputEvent::Kind::Move, at);
  if (event.type == SDL_FINGERUP) {
    holder_ = Holder::None;
    Queue(InputEvent::Kind::Up, at);
  }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
  // A held key counts once, at its first press.
  if (key.repeat != 0) return;
  const char* name = SDL_GetKeyName(key.keysym.sym);
  if (name == nullptr || *name == '\0') return;
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  // Names are lowercased byte by byte, so SDL's "Left" arrives as "left".
  for (const char* c = name; *c != '\0'; ++c)
    e.key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
  queued_.push_back(std::move(e));
}

void SdlInput::ReleasePointer() {
  if (holder_ == Holder::None) return;
  // With the holder cleared, the real release, should it still arrive, is ignored and no second Up
  // is queued.
  holder_ = Holder::None;
  InputEvent e;
  e.kind = InputEvent::Kind::Up;
  queued_.push_back(e);
}

void SdlInput::Queue(InputEvent::Kind kind, Vec2 position) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  queued_.push_back(e);
}

void SdlInput::Poll(double now, std::vector<InputEvent>& out) {
  for (InputEvent& e : queued_) {
    e.time = now;
    out.push_back(std::move(e));
  }
  // Clearing keeps the vector's storage for the next frame.
  queued_.clear();
}

}  // namespace cr
