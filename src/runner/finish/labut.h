#pragma once
// Labut: a bowling pin on the finish lane. Once it has been moved Dist units or more from where it
// stood when the scene started, it pays its price into the wallet at once, with a floating "+$"
// text 3 units above it, and never pays again.
#include "platform/scene.h"

namespace cr {

class GManager;

class Labut : public Component {
 public:
  /// Money paid when the pin is knocked over. Default 3.
  int Price = 3;
  /// How far the pin must be moved from where it stood to count as knocked over, world units.
  /// Default 5.
  float Dist = 5.0f;

  /// The pin has paid.
  bool paid() const { return _lock; }

  void Start() override;
  void Update() override;

 private:
  void Pay();

  Vec3 firstPos{0.0f};
  bool _lock = false;
  Ref<GManager> _GManager;
};

}  // namespace cr
