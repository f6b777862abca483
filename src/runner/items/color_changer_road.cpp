/*
 * Sets up the two baths in two stages: the edit hook decides which are shown, then Start gives
 * each its material and index name, which BathColour parses back. The hook finds the baths by name
 * but Start by child position, because Start itself replaces the names "left" and "right".
 */
#include "runner/items/color_changer_road.h"

#include <charconv>
#include <string>

#include "platform/render.h"
#include "platform/world.h"
#include "runner/items/g_manager.h"

namespace cr {

int ColorChangerRoad::BathColour(const GameObject& bath) {
  const std::string& name = bath.name();
  int index = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name must be a number: "12" gives 12, while "12a" and an empty name give -1.
  return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

void ColorChangerRoad::OnValidate() {
  GameObject* left = gameObject().FindChild("left");
  GameObject* right = gameObject().FindChild("right");
  if (left) left->SetActive(false);
  if (right) right->SetActive(false);
  if (left && HasLeftSide) left->SetActive(true);
  if (right && HasRightSide) right->SetActive(true);
}

void ColorChangerRoad::Start() {
  SetUpBath(0, LeftColor);
  SetUpBath(1, RightColor);
}

void ColorChangerRoad::SetUpBath(int child, TransformType colour) const {
  if (child >= gameObject().childCount()) return;
  GameObject& bath = *gameObject().GetChild(child);
  const auto index = static_cast<std::size_t>(colour);
  const GManager* effects = world().FindFirst<GManager>();
  const GameObject* plane = bath.FindChild("Plane");
  MeshRenderer* renderer = plane ? plane->GetComponent<MeshRenderer>() : nullptr;
  // A colour without a water material is a gap in the level's lists; the bath keeps its own.
  if (effects && renderer && index < effects->WaterMaterials.size()) renderer->SetMaterial(effects->WaterMaterials[index]);
  // Done even when no material was applied, so the bath's paint can still be read.
  bath.SetName(std::to_string(static_cast<int>(colour)));
}

}  // namespace cr
