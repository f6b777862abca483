#pragma once
// Canvas: the root of a tree of user-interface objects.
#include "platform/scene.h"
#include "platform/ui/pointer_catchers.h"

namespace cr {

class Registry;

/// Where a canvas draws.
enum class CanvasMode {
  /// Over the 3D view; its rect is the screen, in pixels with the origin at the bottom left.
  Screen,
  /// In the 3D scene at its object's transform; its rect is its own UIRect size in world units.
  World,
};

/// The root of a user-interface tree. A screen canvas places its own object at the middle of the
/// screen with no rotation and unit scale, so that below it world positions are screen pixels.
/// Every canvas is its own root: a canvas nested under another draws and takes input on its own
/// and is skipped by the outer one. Only screen canvases take pointer input.
class Canvas : public Component {
 public:
  /// A canvas in `mode`; code making a world canvas passes World here, since a screen canvas
  /// fits its object to the screen as soon as it is set up.
  explicit Canvas(CanvasMode mode = CanvasMode::Screen) : mode_(mode) {}

  /// Default Screen. Switching to Screen fits the object to the screen; switching to World
  /// leaves it where it is.
  CanvasMode mode() const { return mode_; }
  void SetMode(CanvasMode mode);
  /// Draw and input order among screen canvases: higher draws on top and is hit first; ties go to
  /// the canvas set up later. Default 0.
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  void Awake() override;
  /// Keeps a screen canvas's object on the screen's middle; the UI system calls it every frame.
  void FitToScreen();
  /// What on this canvas may catch the pointer; the UI system's hit test keeps it.
  PointerCatchers& pointerCatchers() { return catchers_; }

 private:
  friend void RegisterUiComponents(Registry&);
  CanvasMode mode_ = CanvasMode::Screen;
  int sortOrder_ = 0;
  PointerCatchers catchers_;
};

}  // namespace cr
