#include "hub/price_pad.h"

#include "economy/money_manager.h"
#include "hub/idle_character.h"
#include "hub/pad_layout.h"
#include "hub/price_label.h"
#include "platform/maths.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kRefusalSeconds = 1.0f;
// The bar's smoothing: a smooth time of a tenth of the frame and a top speed of 10 per second
// cap each step at one frame time, so the bar fills at nearly one bar per second.
constexpr float kFillSmoothFactor = 0.1f;
constexpr float kFillMaxSpeed = 10.0f;

}  // namespace

void PricePad::Attempt() {
  if (isOpenProcess) return;
  isOpenProcess = true;
  MoneyManager* wallet = MoneyManager::Instance(world());
  if (wallet != nullptr && wallet->money >= needMoneyCount) {
    PlaySuccessHaptic();
    wallet->PayFor(needMoneyCount, [this] { StorePurchase(); });
    if (idleMoneyManager) idleMoneyManager->InstantiateMoney();
    StartRoutine(Fill());
  } else {
    PlayFailureHaptic();
    if (GameObject* notice = PadCanvasChild(gameObject(), "NotEnough")) notice->SetActive(true);
    StartRoutine(Refuse());
  }
}

std::string_view PricePad::StoreKey(std::string_view prefix) {
  storeKey_.assign(prefix);
  storeKey_ += gameObject().name();
  return storeKey_;
}

void PricePad::FindLabelAndBar() {
  if (GameObject* image = PadCanvasChild(gameObject(), "Image")) fillImage = image->GetComponent<RoundedImage>();
  if (GameObject* label = PadCanvasChild(gameObject(), "TextMP")) textMP = label->GetComponent<Text>();
}

void PricePad::ShowPrice() {
  if (textMP) textMP->SetText(WholePriceLabel(priceBuffer, needMoneyCount));
}

Routine PricePad::Fill() {
  float velocity = 0.0f;
  while (fillImage && fillImage->fillAmount() < 1.0f) {
    co_await NextFrame();
    if (!fillImage) break;
    const float dt = world().deltaTime();
    fillImage->SetFillAmount(
        SmoothDamp(fillImage->fillAmount(), 1.0f, velocity, kFillSmoothFactor * dt, kFillMaxSpeed, dt));
  }
  FillComplete();
  isOpenProcess = false;
}

Routine PricePad::Refuse() {
  co_await Wait(kRefusalSeconds);
  if (GameObject* notice = PadCanvasChild(gameObject(), "NotEnough")) notice->SetActive(false);
  isOpenProcess = false;
}

}  // namespace cr
