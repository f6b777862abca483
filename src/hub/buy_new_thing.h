#pragma once
// BuyNewThing: the pay-in-parts pad. While the character stands on it with the finger off the
// stick, it takes a twentieth of its price (whole money, at least 1) every 0.1 s, or the rest of
// what the wallet holds, until the price is paid; then its "Canvas" hides and its "NewArea" opens.
// The amount paid in lives under "IsBought" + the pad's name (a float), written before the wallet
// pays each part.
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class JoystickControl;

class BuyNewThing : public Component {
 public:
  /// The price. Default 20; content below 20 is refused by the loader.
  float cost = 20.0f;
  /// Money paid in so far.
  float openPart = 0.0f;
  /// The bar "Canvas"/"Image".
  Ref<Image> image;
  /// The label "Canvas"/"TextMP": what is left to pay, followed by "$".
  Ref<Text> text;
  /// Game time of the last payment step, seconds.
  float time = 0.0f;

  /// Smallest price that pays in whole twentieths.
  static constexpr float kMinimumCost = 20.0f;

  BuyNewThing() { storeKey.reserve(kKeyRoom); }

  /// Stores the amount paid in under "IsBought" + the pad's name.
  void SaveSystem();

  void Awake() override;
  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void PayStep();
  float StepSize() const;
  void ShowProgress();
  void Open();
  bool complete() const { return openPart >= cost; }

  /// Room kept for the stored key, so a pad first shown in play allocates nothing for it.
  static constexpr std::size_t kKeyRoom = 64;

  Ref<JoystickControl> joystick;
  std::string storeKey;
  NumberText labelBuffer{};
};

}  // namespace cr
