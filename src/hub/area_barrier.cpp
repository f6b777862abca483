/*
 * Switches its own object off once the area and its parents are active.
 */
#include "hub/area_barrier.h"

namespace cr {

void AreaBarrier::Update() {
  if (area && area->activeInHierarchy()) gameObject().SetActive(false);
}

}  // namespace cr
