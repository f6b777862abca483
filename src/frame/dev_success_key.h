#pragma once
// DevSuccessKey: a development shortcut: pressing "s" wins the level through the screen
// controller, as the level's own finish would. It works only in a world made with development
// keys on (`chainrun sim --dev`, `chainrun play --dev`), never in a player's game.
#include "platform/scene.h"

namespace cr {

class DevSuccessKey : public Component {
 public:
  /// When false the key does nothing. Default true.
  bool successOnKey = true;

  void Update() override;
};

}  // namespace cr
