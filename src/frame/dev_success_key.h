#pragma once
// DevSuccessKey: a development shortcut for level scenes whose own finish is not built yet:
// pressing "s" wins the level through the screen controller, as the finish would. Switch it off
// in the level editor once the level can be won in play.
#include "platform/scene.h"

namespace cr {

class DevSuccessKey : public Component {
 public:
  /// When false the key does nothing. Default true.
  bool successOnKey = true;

  void Update() override;
};

}  // namespace cr
