/*
 * Turns the marker's local x into a fill amount by linear interpolation each frame.
 */
#include "runner/finish/power_bar_fill.h"

#include "platform/ui.h"

namespace cr {

void PowerBarFill::Update() {
  const GameObject* moved = marker.get();
  auto* image = GetComponent<Image>();
  if (moved == nullptr || image == nullptr || fullX == emptyX) return;
  // With emptyX 2 and fullX 6, a marker at 5 gives 0.75.
  image->SetFillAmount((moved->localPosition().x - emptyX) / (fullX - emptyX));
}

}  // namespace cr
