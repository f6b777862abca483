/*
 * Checks how SDL mouse, finger and key events become the game's input events. The fixture's
 * helpers fill in an SDL event and pass it to Handle; Poll then hands over what has gathered since
 * the last call, stamped with the time it is given. A single pointer is held at a time, by a
 * finger or by the left button, so the order of events decides which ones count.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr {
namespace {

// A 270 x 480 window showing a 540 x 960 screen: every window point is two screen units.
class SdlInputTest : public ::testing::Test {
 protected:
  // Each test gets a fresh fixture, so no held pointer or waiting event carries over from another.
  SdlInput input{Vec2(540.0f, 960.0f), 270, 480};

  // Positions are window points counted from the top left. `which` tells a real mouse, 0 here,
  // from SDL's imitation of a touch, SDL_TOUCH_MOUSEID.
  void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    input.Handle(e);
  }
  void Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    input.Handle(e);
  }
  // SDL gives finger positions as fractions of the window, not as points: (0.5, 0.25) is the
  // screen point (270, 720).
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.Handle(e);
  }
  void Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    input.Handle(e);
  }
  // Starts from an empty list, so the size counts only what this call delivered.
  std::vector<InputEvent> Poll(double now = 1.0) {
    std::vector<InputEvent> out;
    input.Poll(now, out);
    return out;
  }
};

TEST_F(SdlInputTest, TheLeftButtonIsTheFingerInScreenUnitsFromTheBottomLeft) {
  Button(SDL_MOUSEBUTTONDOWN, 0, 0);
  Motion(135, 240);
  Button(SDL_MOUSEBUTTONUP, 270, 480);
  const auto events = Poll(2.5);
  // Three SDL events give four: a release first moves the pointer to where it was let go and then
  // lifts it.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Down);
  EXPECT_EQ(events[0].position, Vec2(0.0f, 960.0f));
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Move);
  EXPECT_EQ(events[1].position, Vec2(270.0f, 480.0f));
  EXPECT_EQ(events[2].position, Vec2(540.0f, 0.0f));  // the release point
  EXPECT_EQ(events[3].kind, InputEvent::Kind::Up);
  for (const InputEvent& e : events) EXPECT_EQ(e.time, 2.5);
  // The first Poll emptied the queue, so nothing is delivered twice.
  EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlInputTest, OtherButtonsAreNotTheFinger) {
  Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  Button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlInputTest, TouchesCountAndTheirMouseEchoesDoNot) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Button(SDL_MOUSEBUTTONDOWN, 135, 120, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Motion(135, 240, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  // Of the five SDL events the two echoes vanish; the finger's three give Down, Move, and then
  // Move and Up for the release.
  const auto events = Poll();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Down);
  EXPECT_EQ(events[0].position, Vec2(270.0f, 720.0f));
  EXPECT_EQ(events[1].position, Vec2(270.0f, 480.0f));
  EXPECT_EQ(events[3].kind, InputEvent::Kind::Up);
}

TEST_F(SdlInputTest, ASecondFingerIsIgnoredWhileTheFirstHolds) {
  Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
  Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
  Finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
  Button(SDL_MOUSEBUTTONDOWN, 5, 5);  // a mouse too
  // Only the first finger's Down gets through. Polling empties the queue but does not let go of
  // the finger, which still blocks others until it is lifted.
  ASSERT_EQ(Poll().size(), 1u);
  Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // free again: the next finger takes over
  const auto events = Poll();
  // The first finger's release gives Move and Up, and the second finger's new press gives Down.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Up);
  EXPECT_EQ(events[2].kind, InputEvent::Kind::Down);
}

TEST_F(SdlInputTest, ReleasingLiftsOnlyAHeldPointer) {
  input.ReleasePointer();
  EXPECT_TRUE(Poll().empty());
  Button(SDL_MOUSEBUTTONDOWN, 5, 5);
  input.ReleasePointer();
  Button(SDL_MOUSEBUTTONUP, 5, 5);  // the late real release is not a second one
  const auto events = Poll();
  // ReleasePointer adds an Up without a Move before it, as it has no release point.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Up);
}

TEST_F(SdlInputTest, KeysArriveByLowerCaseNameOncePerPress) {
  Key(SDLK_SPACE);
  Key(SDLK_s);
  Key(SDLK_s, 1);  // auto-repeat
  Key(SDLK_F1);
  const auto events = Poll();
  // Four key events give three, since the one marked as a repeat is dropped.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, "space");
  EXPECT_EQ(events[1].key, "s");
  EXPECT_EQ(events[2].key, "f1");
  for (const InputEvent& e : events) EXPECT_EQ(e.kind, InputEvent::Kind::Key);
}

TEST_F(SdlInputTest, AResizeRemapsPositions) {
  // At 540 x 960 a window point equals a screen unit, so the middle maps to (270, 480); the old
  // size would have given (540, 0).
  input.SetWindowSize(540, 960);
  Button(SDL_MOUSEBUTTONDOWN, 270, 480);
  EXPECT_EQ(Poll()[0].position, Vec2(270.0f, 480.0f));
}

}  // namespace
}  // namespace cr
