/*
 * Converts between layout values and the transform: reading the anchored position subtracts the
 * anchor reference from the local position, writing it adds the reference back. The layout setters
 * read that position before they change a field and write it back afterwards, since the transform
 * holds the live value.
 */
#include "platform/ui/ui_rect.h"

#include "platform/ui/canvas.h"

namespace cr {

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
  const Vec2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(kept);
}

void UIRect::SetPivot(Vec2 pivot) {
  const Vec2 kept = anchoredPosition();
  pivot_ = pivot;
  SetAnchoredPosition(kept);
}

void UIRect::SetSizeDelta(Vec2 sizeDelta) {
  const Vec2 kept = anchoredPosition();
  sizeDelta_ = sizeDelta;
  SetAnchoredPosition(kept);
}

Vec2 UIRect::size() const { return RectSize(gameObject()); }

void UIRect::SetSize(Vec2 size) {
  // With anchors at 0 and 1 across a parent 400 wide the span is 400, so a width of 300 stores a
  // delta of -100.
  const Vec2 span = (anchorMax_ - anchorMin_) * ParentRect(gameObject()).size();
  SetSizeDelta(size - span);
}

Vec2 UIRect::anchoredPosition() const {
  return Vec2(gameObject().localPosition()) - AnchorReference(gameObject());
}

void UIRect::SetAnchoredPosition(Vec2 position) {
  // Stored even for a canvas, whose transform is then left alone.
  anchoredPosition_ = position;
  GameObject& object = gameObject();
  // A canvas places itself: a screen canvas covers the screen, a world canvas stands where put.
  if (object.GetComponent<Canvas>()) return;
  const Vec2 local = AnchorReference(object) + position;
  object.SetLocalPosition({local.x, local.y, object.localPosition().z});
}

Vec2 UIRect::screenPosition() const { return Vec2(gameObject().position()); }

void UIRect::SetScreenPosition(Vec2 pixels) {
  GameObject& object = gameObject();
  object.SetPosition({pixels.x, pixels.y, object.position().z});
}

void UIRect::OnValidate() { SetAnchoredPosition(anchoredPosition_); }

}  // namespace cr
