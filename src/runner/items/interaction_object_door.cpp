/*
 * Activates the child whose index equals `type` and deactivates its siblings; type 3 leaves only
 * child 3 on.
 */
#include "runner/items/interaction_object_door.h"

namespace cr {

void InteractionObjectDoor::OnValidate() {
  const int shown = static_cast<int>(type);
  for (int i = 0; i < gameObject().childCount(); ++i) gameObject().GetChild(i)->SetActive(i == shown);
}

}  // namespace cr
