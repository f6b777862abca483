#pragma once
// UiSystem: the engine system behind the user interface.
#include <span>
#include <vector>

#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_router.h"
#include "platform/world.h"

namespace cr {

class Canvas;
class Button;
class WorldText;

/// Keeps the canvases, buttons and world labels of a world. In the input phase it fits screen
/// canvases to the screen, sorts them and routes the pointer; in the animation phase it moves
/// every button's tint toward its state colour. Components register themselves at set-up; lists
/// drop destroyed ones as they go. Nothing here allocates once the lists have grown.
class UiSystem final : public System {
 public:
  /// Picks up the UI components the world already holds.
  explicit UiSystem(World& world);

  void OnInput(World& world) override;
  void OnAnimate(World& world, float dt) override;

  void Register(Canvas& canvas);
  void Register(Button& button);
  void Register(WorldText& label);

  /// Enabled canvases on active objects, from the one drawn first (lowest sort order) to the
  /// one drawn last, as of the last input phase (or RefreshCanvases).
  std::span<Canvas* const> canvasesBackToFront() const { return backToFront_; }
  /// Re-reads and sorts the canvases; the input phase does it every frame, the draw list again
  /// before it draws.
  void RefreshCanvases();
  /// World labels on active objects, enabled, in set-up order.
  void CollectWorldTexts(std::vector<const WorldText*>& out) const;


 private:
  /// The state a button shows given the pointer: Disabled, Pressed, Highlighted or Normal.
  SelectionState StateOf(const Button& button) const;
  /// Makes room, in the first input phase after a scene load, for all of the scene's UI
  /// components, inactive ones included: an object shown in play (an area revealed) then
  /// registers its canvas or label without growing a list.
  void MakeRoomForScene(const World& world);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Button>> buttons_;
  std::vector<Ref<WorldText>> worldTexts_;
  std::vector<Canvas*> backToFront_;
  std::vector<Canvas*> screenTopFirst_;  // the screen canvases from the one drawn last
  PointerRouter router_;
  double roomMadeFor_ = -1.0;  // the scene load time the lists have room for
};

}  // namespace cr
