/*
 * Checks which button a press reaches and what follows from it: listeners called, tint and scale,
 * and the tap sound. The tests build rects and buttons through the UiTest helpers, count clicks
 * into local ints and drive the pointer with presses, releases and taps. Changes to the scene are
 * made between taps, so the next tap shows whether the hit test has taken them in. ButtonTintTest
 * adds a ready-made button with its fade switched off, so that state colours can be compared right
 * after a frame.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace cr::test {
namespace {

class ButtonTest : public UiTest {};

// One row: `arrange` changes the button or the panel that holds it, then the pointer goes down at
// `press` and up at `release`, both screen points.
struct ClickCase {
  std::string name;
  std::function<void(Button&, GameObject& canvas)> arrange;
  Vec2 press;
  Vec2 release;
  int clicks;
};

TEST_F(ButtonTest, ClicksOnlyOnAReleaseOverAButtonPressedEarlier) {
  const Vec2 on = Middle();
  // The button is 100 wide, so its edge is 50 from the middle and this point is well outside.
  const Vec2 off = Middle() + Vec2(200.0f, 0.0f);
  const auto none = [](Button&, GameObject&) {};
  const std::vector<ClickCase> cases = {
      {"press and release over it", none, on, on, 1},
      {"press on it, release elsewhere", none, on, off, 0},
      {"press elsewhere, release on it", none, off, on, 0},
      {"inactive object", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }, on, on, 0},
      {"inactive parent", [](Button&, GameObject& c) { c.SetActive(false); }, on, on, 0},
      {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }, on, on, 0},
      {"component disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, on, on, 0},
      {"group not interactable",
       [](Button&, GameObject& c) { c.AddComponent<CanvasGroup>().SetInteractable(false); }, on, on, 0},
      {"group not blocking raycasts",
       [](Button&, GameObject& c) { c.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, on, on, 0},
      {"group at alpha 0 is only invisible",
       [](Button&, GameObject& c) { c.AddComponent<CanvasGroup>().SetAlpha(0.0f); }, on, on, 1},
      {"scaled to nothing", [](Button& b, GameObject&) { b.gameObject().SetLocalScale(Vec3(0.0f)); }, on, on, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh panel for each row, because `arrange` may hide it, or give it a group that would
    // block the rows after it.
    GameObject& panel = Rect("Panel " + c.name, Vec2(0.0f), Vec2(540.0f, 960.0f));
    Button& button = MakeButton("Button", Vec2(0.0f), Vec2(100.0f), &panel);
    int clicks = 0;
    CountClicks(button, clicks);
    c.arrange(button, panel);
    PressAndRelease(c.press, c.release);
    EXPECT_EQ(clicks, c.clicks);
    // Destroyed before `clicks` goes out of scope, since the listener writes to it. The frame lets
    // the removal take effect before the next row builds its own panel.
    world.Destroy(panel);
    Frame();
  }
}

TEST_F(ButtonTest, ATapWithinOneFrameClicksOnce) {
  int clicks = 0;
  CountClicks(MakeButton("Start", Vec2(0.0f)), clicks);
  Tap(Middle());
  EXPECT_EQ(clicks, 1);
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnlyTheTopmostOfOverlappingButtonsClicks) {
  int under = 0, over = 0;
  CountClicks(MakeButton("Under", Vec2(0.0f)), under);
  CountClicks(MakeButton("Over", Vec2(30.0f, 0.0f)), over);  // later sibling: drawn on top
  Tap(Middle() + Vec2(10.0f, 0.0f));                          // inside both
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // 40 left of the lower button's centre, but 70 from the centre of the upper one.
  Tap(Middle() - Vec2(40.0f, 0.0f));  // only the lower one is there
  EXPECT_EQ(under, 1);
}

TEST_F(ButtonTest, AHigherSortOrderCanvasIsHitFirstWhateverTheSceneOrder) {
  int front = 0, back = 0;
  GameObject& top = world.CreateObject("TopCanvas");
  top.AddComponent<Canvas>().SetSortOrder(5);
  CountClicks(MakeButton("Front", Vec2(0.0f), Vec2(100.0f), &top), front);
  // Made second, so scene order alone would put it in front; sort order 5 against -1 must decide
  // instead.
  GameObject& low = world.CreateObject("LowCanvas");
  low.AddComponent<Canvas>().SetSortOrder(-1);
  CountClicks(MakeButton("Back", Vec2(0.0f), Vec2(100.0f), &low), back);
  Tap(Middle());
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
}

TEST_F(ButtonTest, WhatLiesOnTopDecidesWhetherThePressReachesTheButton) {
  int clicks = 0;
  Button& button = MakeButton("Button", Vec2(0.0f));
  CountClicks(button, clicks);

  // A label of the button and a caption over it let the press through to the button.
  Rect("Label", Vec2(0.0f), Vec2(80.0f), &button.gameObject()).AddComponent<Text>().SetText("GO");
  Rect("Caption", Vec2(0.0f), Vec2(300.0f)).AddComponent<Text>().SetText("LVL 1");
  Tap(Middle());
  EXPECT_EQ(clicks, 1);

  // An image inside the button hands the press to it.
  Rect("Icon", Vec2(0.0f), Vec2(40.0f), &button.gameObject()).AddComponent<Image>();
  Tap(Middle());
  EXPECT_EQ(clicks, 2);

  // A panel image drawn over it swallows the press.
  GameObject& panel = Rect("Panel", Vec2(0.0f), Vec2(300.0f));
  panel.AddComponent<Image>();
  Tap(Middle());
  EXPECT_EQ(clicks, 2);
  // The image is still drawn but no longer catches presses, so the button below is reached again.
  panel.GetComponent<Image>()->SetRaycastTarget(false);
  Tap(Middle());
  EXPECT_EQ(clicks, 3);
}

// Activation, enabled flags, raycast and group settings change without any object or component
// coming or going; the hit test must see each of them in the next frame all the same.
TEST_F(ButtonTest, WhatCatchesThePressFollowsEveryChangeSinceTheLastFrame) {
  int clicks = 0;
  Button& button = MakeButton("Button", Vec2(0.0f));
  CountClicks(button, clicks);
  GameObject& panel = Rect("Panel", Vec2(0.0f), Vec2(300.0f));
  panel.AddComponent<Image>();
  auto& group = panel.AddComponent<CanvasGroup>();
  GameObject& popup = Rect("Popup", Vec2(0.0f), Vec2(200.0f), &world.CreateObject("PopupCanvas"));
  popup.parent()->AddComponent<Canvas>().SetSortOrder(1);
  popup.AddComponent<Image>();
  // Starts hidden, so the popup plays no part until the step that shows it.
  popup.SetActive(false);
  auto& caption = Rect("Caption", Vec2(0.0f), Vec2(300.0f)).AddComponent<Text>();
  struct Step {
    const char* change;
    std::function<void()> apply;
    // A running total over all the steps: the same number as in the row before means the press was
    // caught by something else, one more means it reached the button.
    int clicksAfter;
  };
  // The steps build on each other and cannot be reordered. For example, switching the group off
  // ends its letting presses through, so the panel catches them again and the count stays at 2
  // until the image stops being a target.
  const Step steps[] = {
      {"the panel swallows the press", [] {}, 0},
      {"the panel hidden", [&] { panel.SetActive(false); }, 1},
      {"the panel shown again", [&] { panel.SetActive(true); }, 1},
      {"the panel's group lets presses through", [&] { group.SetBlocksRaycasts(false); }, 2},
      {"the group switched off", [&] { group.SetEnabled(false); }, 2},
      {"the panel's image no raycast target", [&] { panel.GetComponent<Image>()->SetRaycastTarget(false); }, 3},
      {"the button switched off", [&] { button.SetEnabled(false); }, 3},
      {"the button switched on", [&] { button.SetEnabled(true); }, 4},
      {"the caption over it made a raycast target", [&] { caption.SetRaycastTarget(true); }, 4},
      {"the caption no raycast target again", [&] { caption.SetRaycastTarget(false); }, 5},
      {"a popup on a canvas above shown", [&] { popup.SetActive(true); }, 5},
      {"the popup moved off the button", [&] { popup.SetPosition({20.0f, 20.0f, 0.0f}); }, 6},
      {"the button moved under the popup's canvas", [&] { button.gameObject().SetParent(popup.parent()); }, 7},
      {"the popup back at the middle, below the button that joined its canvas later", [&] { popup.SetPosition({270.0f, 480.0f, 0.0f}); }, 8},
  };
  for (const Step& step : steps) {
    step.apply();
    Tap(Middle());
    EXPECT_EQ(clicks, step.clicksAfter) << step.change;
  }
}

TEST_F(ButtonTest, AButtonMovedOnScreenIsHitWhereItNowIs) {
  int clicks = 0;
  Button& button = MakeButton("Coin", Vec2(0.0f), Vec2(40.0f));
  CountClicks(button, clicks);
  button.gameObject().SetPosition({60.0f, 80.0f, 0.0f});  // a screen point, as the wallet does
  Tap(Middle());
  EXPECT_EQ(clicks, 0);
  // 10 off the new centre both ways, within the half size of 20.
  Tap({70.0f, 90.0f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Vec2(WorldCenter(button.gameObject())), Vec2(60.0f, 80.0f));
  // Turned by 45 degrees, the square reaches 20 * sqrt(2), about 28.3, above its centre, where the
  // upright one reached 20. A tap 27 above hits only if the rotation is taken into account.
  button.gameObject().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  Tap({60.0f, 80.0f + 27.0f});  // inside the turned square's top corner, outside the upright one
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenersRemovedAtRunTimeAreNotCalled) {
  Button& button = MakeButton("Button", Vec2(0.0f));
  int a = 0, b = 0;
  const ListenerToken tokenA = button.onClick.AddListener([&a] { ++a; });
  button.onClick.AddListener([&b] { ++b; });
  Tap(Middle());
  EXPECT_TRUE(button.onClick.RemoveListener(tokenA));
  // A token is good for one removal; using it again reports false and must leave the other
  // listener alone.
  EXPECT_FALSE(button.onClick.RemoveListener(tokenA));
  Tap(Middle());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  button.onClick.RemoveAllListeners();
  Tap(Middle());
  EXPECT_EQ(b, 2);
  EXPECT_EQ(button.onClick.listenerCount(), 0);
}

// Counts the clicks it hears through a member listener.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

TEST_F(ButtonTest, AComponentListenerStopsHearingOnceItsObjectIsDestroyed) {
  Button& button = MakeButton("Button", Vec2(0.0f));
  auto& kept = world.CreateObject("kept").AddComponent<ClickCounter>();
  GameObject& doomed = world.CreateObject("doomed");
  auto& gone = doomed.AddComponent<ClickCounter>();
  // Registered with its component, not as a bare function, which lets the event tell when the
  // component is gone.
  button.onClick.AddListener(&kept, &ClickCounter::Count);
  button.onClick.AddListener(&gone, &ClickCounter::Count);
  Tap(Middle());
  EXPECT_EQ(gone.clicks, 1);
  world.Destroy(doomed);
  Tap(Middle());  // would touch a freed component if the listener held a pointer
  // Both taps reach the surviving listener, so dropping the dead one did not cut the call list
  // short.
  EXPECT_EQ(kept.clicks, 2);
}

TEST_F(ButtonTest, AListenerThatRemovesEveryListenerMakesTheButtonWorkOnce) {
  Button& start = MakeButton("FullscreenButton", Vec2(0.0f), Vec2(540.0f, 960.0f));
  int starts = 0, later = 0;
  start.onClick.AddListener([&start, &starts] {
    // The listener removes itself while it is running and then still uses its captures, so the
    // event has to keep the running function alive until it returns.
    start.onClick.RemoveAllListeners();
    ++starts;
  });
  start.onClick.AddListener([&later] { ++later; });
  Tap(Middle());
  Tap(Middle());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(later, 0);  // removed during the click, before its turn
}

TEST_F(ButtonTest, ListenersAddedDuringAClickFirstRunOnTheNextClick) {
  Button& button = MakeButton("Button", Vec2(0.0f));
  int added = 0;
  ListenerToken self;
  // The lambda takes `self` by reference because the token is assigned only after AddListener
  // returns; a copy would hold the empty token and remove nothing.
  self = button.onClick.AddListener([&] {
    button.onClick.AddListener([&added] { ++added; });
    button.onClick.RemoveListener(self);  // removing itself while it runs is safe
  });
  Tap(Middle());
  EXPECT_EQ(added, 0);
  Tap(Middle());
  EXPECT_EQ(added, 1);
  // The first listener removed itself, so the second click added nothing more, and only the one
  // from the first click is left.
  EXPECT_EQ(button.onClick.listenerCount(), 1);
}

TEST_F(ButtonTest, AButtonDestroyedDuringAPressNeverClicks) {
  int clicks = 0;
  Button& button = MakeButton("Button", Vec2(0.0f));
  CountClicks(button, clicks);
  Down(Middle());
  // Destroyed between press and release, so the release must not go to the button remembered from
  // the press.
  world.Destroy(button.gameObject());
  Frame();
  Up();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AnInputScriptPressesButtons) {
  int clicks = 0;
  CountClicks(MakeButton("Continue", Vec2(0.0f, -300.0f)), clicks);
  std::string error;
  // The first press is at 480 - 300 = 180, the button's centre. The second, at 900, is 720 above
  // it and must not count.
  auto script = ScriptedInput::Parse("0.1 down 270 180\n0.2 up\n0.3 down 270 900\n0.4 up\n", "taps.txt", error);
  ASSERT_TRUE(script) << error;
  world.input().SetSource(script.get());
  Frames(32);  // 0.5 s
  EXPECT_EQ(clicks, 1);
  // The script is a local and the world outlives it, so the world must let go of the pointer
  // before the test ends.
  world.input().SetSource(nullptr);
}

class ButtonTintTest : public UiTest {
 protected:
  ButtonTintTest() : button(MakeButton("Button", Vec2(0.0f))) {
    // With no fade, the tint takes a state's colour at once instead of moving towards it over
    // several frames.
    button.SetFadeDuration(0.0f);
    image = button.GetComponent<Image>();
  }
  Button& button;
  Image* image = nullptr;
};

TEST_F(ButtonTintTest, EachStateTintsTheTargetImage) {
  const ButtonColors& c = button.colors();
  Frame();
  EXPECT_EQ(image->tint(), c.normal);
  Down(Middle());
  EXPECT_EQ(button.state(), SelectionState::Pressed);
  EXPECT_EQ(image->tint(), c.pressed);
  // Still held, but no longer over the button, so the look goes back to normal.
  MoveTo(Middle() + Vec2(200.0f, 0.0f));  // dragged off while held
  EXPECT_EQ(image->tint(), c.normal);
  Up();
  MoveTo(Middle());  // a mouse hovering
  EXPECT_EQ(button.state(), SelectionState::Highlighted);
  EXPECT_EQ(image->tint(), c.highlighted);
  button.SetInteractable(false);
  Frame();
  EXPECT_EQ(image->tint(), c.disabled);
}

TEST_F(ButtonTintTest, AFingerLiftedInPlaceLeavesNoHighlight) {
  Tap(Middle());
  Frames(20);  // past the moment a click keeps looking pressed
  EXPECT_EQ(button.state(), SelectionState::Normal);
}

TEST_F(ButtonTintTest, ATapTooQuickToSeeStillShowsItsPressForAMoment) {
  Tap(Middle());  // down and up within one frame
  // The finger is already up, so this is the pressed look being held for a moment, not the live
  // state of the pointer.
  EXPECT_EQ(button.state(), SelectionState::Pressed);
  EXPECT_EQ(image->tint(), button.colors().pressed);
  EXPECT_LT(button.drawnScale(), 1.0f);
  Frames(20);
  EXPECT_EQ(button.state(), SelectionState::Normal);
  EXPECT_EQ(button.drawnScale(), 1.0f);
}

TEST_F(ButtonTest, EachClickPlaysTheTapSoundUnlessTheButtonIsQuiet) {
  MakeButton("Loud", Vec2(-150.0f, 0.0f));
  Button& quiet = MakeButton("Quiet", Vec2(150.0f, 0.0f));
  quiet.SetTapSound(false);
  Tap(Middle() + Vec2(-150.0f, 0.0f));
  Tap(Middle() + Vec2(150.0f, 0.0f));
  PressAndRelease(Middle() + Vec2(-150.0f, 0.0f), Middle() + Vec2(-400.0f, 0.0f));  // no click
  // The loud button's click is the only one to sound: the quiet one clicks in silence, and the
  // third press is released 250 away from where it began. ASSERT stops the test before played()[0]
  // is read from an empty list.
  ASSERT_EQ(world.sounds().played().size(), 1u);
  EXPECT_EQ(world.sounds().played()[0].effect, SoundEffect::ButtonTap);
}

TEST_F(ButtonTintTest, TintMultipliesTheColourTheGameSetWithoutReplacingIt) {
  ButtonColors colors = button.colors();
  colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
  button.SetColors(colors);
  image->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
  Down(Middle());
  EXPECT_EQ(image->color(), Color(1.0f, 1.0f, 1.0f, 0.6f));
  // Multiplied channel by channel: 1 * 0.5 = 0.5 for red, green and blue, and 0.6 * 1 = 0.6 for
  // alpha.
  EXPECT_EQ(image->effectiveColor(), Color(0.5f, 0.5f, 0.5f, 0.6f));
}

TEST_F(ButtonTintTest, AStateColourFadesInOverTheFadeDuration) {
  button.SetFadeDuration(4.0f * kDt);
  // Settles the normal colour first, so that the fade starts from a known tint.
  Frame();
  Down(Middle());  // one frame of four into the fade
  const Color normal = button.colors().normal;
  const Color pressed = button.colors().pressed;
  EXPECT_NEAR(image->tint().r, glm::mix(normal.r, pressed.r, 0.25f), 1e-5f);
  // Three more frames complete the four. The comparison is exact, so the fade has to end on the
  // colour itself and not just near it.
  Frames(3);
  EXPECT_EQ(image->tint(), pressed);
}

}  // namespace
}  // namespace cr::test
