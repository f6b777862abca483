#pragma once
// StartItemsUpgrade: gives one of the upgrade panel's buttons its meaning in a runner level. At
// the start tap, copies of an item join the front of the chain: itemsPerLevel for every level
// of the upgrade bought above the first. Read at the tap, so a purchase made on the panel just
// before it counts.
#include "platform/registry.h"
#include "platform/scene.h"

namespace cr {

class StartItemsUpgrade : public Component {
 public:
  /// Which of the panel's upgrades (1 to 4) this is; its level is read from "ButtonN_Level".
  int upgrade = 1;
  /// Template of the extra items (a chainable item such as "Rock").
  PrefabRef item;
  /// Extra items per level above 1. Default 1.
  int itemsPerLevel = 1;

  /// How many items the stored level adds.
  int ExtraItems() const;

  void Start() override;

 private:
  void AddItems();
};

}  // namespace cr
