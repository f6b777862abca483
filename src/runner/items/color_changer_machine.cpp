/*
 * Activates the waterfall whose child index equals Color, and does nothing when "waterfall" or
 * that child is missing.
 */
#include "runner/items/color_changer_machine.h"

namespace cr {

void ColorChangerMachine::OnValidate() {
  const GameObject* waterfalls = gameObject().FindChild("waterfall");
  if (waterfalls == nullptr) return;
  const int index = static_cast<int>(Color);
  if (index < waterfalls->childCount()) waterfalls->GetChild(index)->SetActive(true);
}

}  // namespace cr
