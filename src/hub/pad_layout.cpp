/*
 * Finds a pad's parts by child name and skips a part that is absent, so callers need not check the
 * layout first.
 */
#include "hub/pad_layout.h"

namespace cr {

GameObject* PadCanvasChild(const GameObject& pad, std::string_view name) {
  GameObject* canvas = pad.FindChild("Canvas");
  return canvas ? canvas->FindChild(name) : nullptr;
}

void OpenPadArea(GameObject& pad) {
  if (GameObject* canvas = pad.FindChild("Canvas")) canvas->SetActive(false);
  if (GameObject* area = pad.FindChild("NewArea")) area->SetActive(true);
}

}  // namespace cr
