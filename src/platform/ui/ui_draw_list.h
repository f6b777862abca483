#pragma once
// UiDrawList: everything the user interface shows this frame, flat and in draw order.
#include <array>
#include <span>
#include <vector>

#include "platform/assets.h"
#include "platform/maths.h"
#include "platform/ui/world_text_placer.h"

namespace cr {

class World;
class Canvas;
class GameObject;
class Image;
class RoundedImage;
class Text;
class WorldText;

/// One thing to draw. Exactly one of the component pointers is set, by `kind`; the renderer reads
/// the kind's own fields (sprite, fill, corner radius, string, font size, alignment) from it.
struct UiDrawItem {
  enum class Kind { Image, RoundedImage, Text, WorldText };
  Kind kind = Kind::Image;
  /// In world units in the 3D scene (world canvases and world labels); else screen pixels.
  bool inWorld = false;
  /// The rect's corners: bottom-left, top-left, top-right, bottom-right. A world label's four
  /// corners are all the point it is drawn at.
  std::array<Vec3, 4> corners{};
  /// A world label's drawn size as a part of its own (smaller close to the camera).
  float textScale = 1.0f;
  /// Colour x tint, alpha x canvas groups: what to draw with.
  Color color{1.0f};
  const Image* image = nullptr;
  const RoundedImage* roundedImage = nullptr;
  const Text* text = nullptr;
  const WorldText* worldText = nullptr;
};

/// Builds the frame's list: world-space items first (world canvases by sort order, then world
/// labels), then screen items from the lowest sort order up; within a canvas parents before
/// children, siblings in order. Enabled graphics on active objects only; fully transparent ones
/// are left out. World labels are drawn where WorldTextPlacer puts them: inside the screen and
/// clear of each other. A button drawn smaller while pressed (Button::drawnScale) draws everything on it
/// smaller too, toward its middle. Rebuilding reuses the list's storage.
class UiDrawList {
 public:
  /// Rebuilds from the world's UI system (an empty list when none is installed).
  void Build(World& world);
  std::span<const UiDrawItem> items() const { return items_; }

 private:
  /// A uniform scaling applied to drawn corners: p * scale + offset.
  struct Squeeze {
    float scale = 1.0f;
    Vec3 offset{0.0f};
    Vec3 Apply(Vec3 p) const { return p * scale + offset; }
  };

  void AddCanvas(const Canvas& canvas);
  void AddTree(const GameObject& object, bool inWorld, bool isRoot, Squeeze squeeze);
  void AddGraphics(const GameObject& object, bool inWorld, const Squeeze& squeeze);
  static Squeeze PressSqueeze(const GameObject& object, Squeeze outer);

  std::vector<UiDrawItem> items_;
  std::vector<const WorldText*> labels_;
  std::vector<WorldTextPlacement> placements_;
  WorldTextPlacer placer_;
};

}  // namespace cr
