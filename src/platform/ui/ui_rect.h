#pragma once
// UIRect: the layout transform of a user-interface object (see layout.h for how rects resolve).
#include "platform/scene.h"
#include "platform/ui/layout.h"

namespace cr {

class Registry;

/// Anchors, pivot and size of a UI object. The object's transform stays the one truth of where it
/// is: the anchored position reads from it and writes to it, so position tweens, SetPosition and
/// the layout agree. The anchored position loaded from a scene file is applied by the loader's
/// edit hook (OnValidate); set-up leaves the transform alone, so a copy placed by Instantiate
/// stays where it was put.
class UIRect : public Component {
 public:
  /// Lower-left anchor as a fraction of the parent rect; default (0.5, 0.5).
  Vec2 anchorMin() const { return anchorMin_; }
  /// Upper-right anchor as a fraction of the parent rect; default (0.5, 0.5).
  Vec2 anchorMax() const { return anchorMax_; }
  /// Moves both anchors; the anchored position is kept.
  void SetAnchors(Vec2 min, Vec2 max);
  /// Pivot as a fraction of the own rect; default (0.5, 0.5).
  Vec2 pivot() const { return pivot_; }
  /// Moves the pivot; the anchored position is kept, so the rect shifts around it.
  void SetPivot(Vec2 pivot);
  /// Pixels added to the anchors' span; the size itself when the anchors meet. Default (100, 100).
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Changes the size delta; the pivot stays where it is.
  void SetSizeDelta(Vec2 sizeDelta);
  /// The rect's size in local pixels.
  Vec2 size() const;
  /// Sets the size in local pixels whatever the anchors' span.
  void SetSize(Vec2 size);

  /// The pivot's offset from the anchor reference point, pixels, read from the transform.
  Vec2 anchoredPosition() const;
  /// Places the pivot at `position` pixels from the anchor reference point (z is kept).
  void SetAnchoredPosition(Vec2 position);
  /// The pivot's screen point in pixels, for objects on a screen canvas.
  Vec2 screenPosition() const;
  /// Moves the pivot to a screen point in pixels (a camera's screen point, say); z is kept.
  void SetScreenPosition(Vec2 pixels);

  RectLayout layout() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }

  /// Applies the loaded anchored position to the transform.
  void OnValidate() override;

 private:
  friend void RegisterUiComponents(Registry&);
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.0f};
  Vec2 anchoredPosition_{0.0f};  // as loaded or last set; the transform holds the live value
};

}  // namespace cr
