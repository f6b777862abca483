#pragma once
// PointerRouter: turns the frame's pointer state into presses, drags and releases of targets.
#include <span>

#include "platform/input.h"
#include "platform/scene.h"

namespace cr {

class Canvas;

/// Keeps the one press in progress. A press goes to the handler of the topmost hit; that
/// handler then gets every drag and the release, told whether the release is over it. A mouse
/// that moves without a button down hovers; a finger lifted where it was does not.
class PointerRouter {
 public:
  /// Routes this frame's input; `topFirst` lists the screen canvases from the one drawn last.
  void Route(const Input& input, std::span<Canvas* const> topFirst);
  /// The handler the press in progress began on; none between presses.
  Component* pressed() const { return pressed_.get(); }
  /// The handler under the pointer while the pointer is down or hovering; none otherwise.
  Component* hovered() const { return hovered_.get(); }
  /// The primary button is down.
  bool held() const { return held_; }

 private:
  /// Ends the press in progress, if any, as released elsewhere.
  void Cancel(Vec2 position);

  Ref<Component> pressed_;
  Ref<Component> hovered_;
  Vec2 releasePosition_{0.0f};
  bool hoverArmed_ = false;
  bool held_ = false;
};

}  // namespace cr
