#pragma once
// A headless world with the UI installed, a screen canvas of 540 x 960 pixels and a pointer
// driven through World::input(), one frame per call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/world.h"

namespace cr::test {

/// Hands the world every event queued since the last frame.
class QueuedInput final : public InputSource {
 public:
  void Push(InputEvent::Kind kind, Vec2 position = Vec2(0.0f)) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    queue_.push_back(e);
  }
  void Poll(double /*now*/, std::vector<InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }

 private:
  std::vector<InputEvent> queue_;
};

class UiTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;

  UiTest() {
    world.input().SetSource(&input);
    InstallUi(world);
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  /// An object with a UIRect under `parent` (the canvas when none).
  GameObject& Rect(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent ? parent : canvas);
    auto& rect = o.AddComponent<UIRect>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return o;
  }
  /// A button with an image, centred `offset` pixels from the screen's middle.
  Button& MakeButton(const std::string& name, Vec2 offset, Vec2 size = {100.0f, 100.0f}, GameObject* parent = nullptr) {
    GameObject& o = Rect(name, offset, size, parent);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  /// Counts the button's clicks into `count`.
  static void CountClicks(Button& button, int& count) {
    button.onClick.AddListener([&count] { ++count; });
  }

  static Vec2 Middle() { return {270.0f, 480.0f}; }
  void Frame() { world.Step(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Down(Vec2 p) {
    input.Push(InputEvent::Kind::Down, p);
    Frame();
  }
  void MoveTo(Vec2 p) {
    input.Push(InputEvent::Kind::Move, p);
    Frame();
  }
  void Up() {
    input.Push(InputEvent::Kind::Up);
    Frame();
  }
  /// Down and up in one frame, as a quick tap sampled once.
  void Tap(Vec2 p) {
    input.Push(InputEvent::Kind::Down, p);
    input.Push(InputEvent::Kind::Up);
    Frame();
  }
  /// Press at `from`, drag to `to` over a frame, release there.
  void PressAndRelease(Vec2 from, Vec2 to) {
    Down(from);
    MoveTo(to);
    Up();
  }

  QueuedInput input;  // outlives the world that points at it
  World world;
  GameObject* canvas = nullptr;
};

}  // namespace cr::test
