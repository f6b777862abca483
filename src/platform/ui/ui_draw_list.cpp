/*
 * Flattens the visible user interface into one list of draw items, rebuilt from scratch on each
 * Build. World canvases come first, then world labels, then screen canvases, so the list order is
 * the drawing order. Each canvas is walked parent first, and a pressed button's shrinking is
 * passed down the walk to everything on it.
 */
#include "platform/ui/ui_draw_list.h"

#include "platform/camera.h"
#include "platform/ui.h"

namespace cr {

void UiDrawList::Build(World& world) {
  // Emptied before the system is looked up, so a world without one leaves no items from the last
  // frame.
  items_.clear();
  auto* ui = world.GetSystem<UiSystem>();
  if (!ui) return;
  ui->RefreshCanvases();  // canvases set up since the input phase draw this frame too
  const auto canvases = ui->canvasesBackToFront();
  for (const Canvas* canvas : canvases)
    if (canvas->mode() == CanvasMode::World) AddCanvas(*canvas);
  labels_.clear();
  ui->CollectWorldTexts(labels_);
  placements_.resize(labels_.size());
  // Labels and placements share an index. These starting values, the label's own position at full
  // size, are what gets drawn when there is no main camera.
  for (std::size_t i = 0; i < labels_.size(); ++i) placements_[i] = {labels_[i]->gameObject().position(), 1.0f};
  if (const Camera* camera = Camera::Main(world)) placer_.Place(*camera, world.screenSize(), labels_, placements_);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const WorldText* label = labels_[i];
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::WorldText;
    item.inWorld = true;
    item.corners.fill(placements_[i].position);
    item.textScale = placements_[i].scale;
    item.color = label->effectiveColor();
    item.worldText = label;
    if (item.color.a > 0.0f) items_.push_back(item);
  }
  for (const Canvas* canvas : canvases)
    if (canvas->mode() == CanvasMode::Screen) AddCanvas(*canvas);
}

void UiDrawList::AddCanvas(const Canvas& canvas) {
  AddTree(canvas.gameObject(), canvas.mode() == CanvasMode::World, true, Squeeze{});
}

void UiDrawList::AddTree(const GameObject& object, bool inWorld, bool isRoot, Squeeze squeeze) {
  if (!object.activeInHierarchy()) return;
  // A nested canvas draws as its own root, in its own place in the order.
  if (!isRoot && object.GetComponent<Canvas>()) return;
  // The squeeze is passed by value, so a button's shrinking reaches its own subtree and not its
  // siblings.
  squeeze = PressSqueeze(object, squeeze);
  AddGraphics(object, inWorld, squeeze);
  for (const GameObject* child : object.children()) AddTree(*child, inWorld, false, squeeze);
}

UiDrawList::Squeeze UiDrawList::PressSqueeze(const GameObject& object, Squeeze outer) {
  const auto* button = object.GetComponent<Button>();
  if (button == nullptr || button->drawnScale() == 1.0f) return outer;
  // WorldCorners knows nothing of the squeeze, so the middle must go through the outer one to
  // match where the button is drawn. Hit tests read the same unsqueezed corners, so a pressed
  // button keeps its full catching area.
  const auto corners = WorldCorners(object);
  const Vec3 middle = outer.Apply((corners[0] + corners[2]) * 0.5f);
  // Scaling by k about m after `outer`: p * s * k + (o * k + m * (1 - k)).
  const float k = button->drawnScale();
  // A middle at x = 100 with k = 0.9 gives an offset of 10, so a corner at x = 200 is drawn at
  // 190. Nested buttons multiply: 0.9 inside 0.9 draws at 0.81.
  return {outer.scale * k, outer.offset * k + middle * (1.0f - k)};
}

void UiDrawList::AddGraphics(const GameObject& object, bool inWorld, const Squeeze& squeeze) {
  for (const auto& c : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(c.get());
    if (!graphic || !graphic->enabled()) continue;
    UiDrawItem item;
    item.inWorld = inWorld;
    item.color = graphic->effectiveColor();
    // Skipped before the corners are worked out; the negated test also drops a NaN alpha.
    if (!(item.color.a > 0.0f)) continue;
    item.corners = WorldCorners(object);
    for (Vec3& corner : item.corners) corner = squeeze.Apply(corner);
    // The assignments inside the conditions are intended: a cast that fails leaves its pointer
    // null, and the one that succeeds sets the kind.
    if ((item.image = dynamic_cast<const Image*>(graphic))) item.kind = UiDrawItem::Kind::Image;
    if ((item.roundedImage = dynamic_cast<const RoundedImage*>(graphic))) item.kind = UiDrawItem::Kind::RoundedImage;
    if ((item.text = dynamic_cast<const Text*>(graphic))) item.kind = UiDrawItem::Kind::Text;
    items_.push_back(item);
  }
}

}  // namespace cr
