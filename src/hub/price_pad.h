#pragma once
// PricePad: what the area unlock pad and the upgrade pad share. Each takes its whole price in one
// attempt, then fills its bar in about a second before it acts; an attempt the wallet cannot pay
// shows "NotEnough" for 1 s. One fill or refusal runs at a time (`isOpenProcess`).
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class IdleCharacter;

class PricePad : public Component {
 public:
  /// The price (level editor).
  float needMoneyCount = 0.0f;
  /// The bar "Canvas"/"Image".
  Ref<RoundedImage> fillImage;
  /// The price label "Canvas"/"TextMP".
  Ref<Text> textMP;
  /// A fill or a refusal is running; further attempts are ignored.
  bool isOpenProcess = false;
  /// The IdleCharacter of the object named "Player".
  Ref<IdleCharacter> idleMoneyManager;

  PricePad() { storeKey_.reserve(kKeyRoom); }

  /// One payment attempt.
  void Attempt();

 protected:
  /// The stored-key name of this pad: `prefix` joined to the pad object's name. Valid until the
  /// next call; written into the pad's own buffer, so a purchase, or a pad first shown in play,
  /// allocates nothing for its key.
  std::string_view StoreKey(std::string_view prefix);
  void FindLabelAndBar();
  /// Shows the price truncated to whole money, followed by "$".
  void ShowPrice();
  /// Writes what the payment buys before the wallet pays, so the two stored values agree even
  /// when the fill is cut short by a scene change or the game stops.
  virtual void StorePurchase() = 0;
  /// Called once the bar is full.
  virtual void FillComplete() = 0;
  virtual void PlaySuccessHaptic() = 0;
  virtual void PlayFailureHaptic() = 0;

 private:
  Routine Fill();
  Routine Refuse();

  /// Room kept for a stored key, enough for every prefix with a pad name of 40 characters.
  static constexpr std::size_t kKeyRoom = 64;

  NumberText priceBuffer{};
  std::string storeKey_;
};

}  // namespace cr
