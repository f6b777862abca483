#pragma once
// Turns the frame's UI draw list into quads: world items into one batch, screen items into another.
#include <string_view>

#include "platform/sdl/scene_frame.h"
#include "platform/sdl/ui_batch.h"

namespace cr {

struct UiDrawItem;
class UiDrawList;

/// Lays out images, rounded images, screen text and world labels. World items need the camera
/// (labels that face it turn with it) and are dropped without one.
class UiBuilder {
 public:
  explicit UiBuilder(const FontAtlas& font) : font_(font) {}

  void Build(const UiDrawList& list, const SceneFrame& scene, UiBatch& worldBatch, UiBatch& screenBatch) const;
  /// A dark band across the middle of the screen with `text` on it, over everything else.
  void AddNotice(std::string_view text, Vec2 screenSize, UiBatch& screenBatch) const;
  /// A band across the screen hanging from `top` (UI units up from the bottom) with `text` on it
  /// in small lines, those too long for the width wrapped after a space or a '/'; returns the
  /// band's lower edge. Empty text adds nothing and returns `top`.
  float AddPanel(std::string_view text, Vec2 screenSize, float top, Color band, UiBatch& screenBatch) const;
  /// The shape an image's sprite asks for by name ("circle", "rounded", "ring", or "arrow",
  /// which points right so that a rotation of 0 degrees points along +x); a plain rectangle for
  /// anything else.
  static UiShape ShapeOf(const Sprite* sprite);

 private:
  void AddImage(const UiDrawItem& item, UiBatch& batch) const;
  void AddRounded(const UiDrawItem& item, UiBatch& batch) const;
  void AddText(const UiDrawItem& item, UiBatch& batch) const;
  void AddWorldText(const UiDrawItem& item, const CameraFrame& camera, UiBatch& batch) const;

  const FontAtlas& font_;
};

}  // namespace cr
