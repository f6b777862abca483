#pragma once
// BuyNewArea: the area unlock pad (tag "NewArea"). One attempt takes the whole price; once the
// bar is full the pad's "Canvas" hides, its "NewArea" opens and its trigger volume goes off, for
// good: "IsBought" + the pad's name holds 1 from the moment of payment.
#include "hub/price_pad.h"

namespace cr {

class BuyNewArea : public PricePad {
 public:
  /// 1 once bought.
  int isBought = 0;

  /// One payment attempt; the character calls it once per stop on the pad.
  void UnlockNewArea() { Attempt(); }

  void Start() override;

 private:
  void StorePurchase() override;
  void FillComplete() override;
  void PlaySuccessHaptic() override;
  void PlayFailureHaptic() override;
  void Open();
};

}  // namespace cr
