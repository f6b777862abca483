/*
 * Takes a price in parts while the player stays on the pad, and opens the area when openPart
 * reaches cost. Awake restores the paid amount, OnTriggerStay decides whether a step is due, and
 * PayStep moves the money, has the total stored and redraws the display.
 */
#include "hub/buy_new_thing.h"

#include <algorithm>
#include <string>

#include "economy/money_manager.h"
#include "frame/key.h"
#include "frame/tags.h"
#include "hub/joystick_control.h"
#include "hub/pad_layout.h"
#include "hub/price_label.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr double kStepInterval = 0.1;
constexpr float kParts = 20.0f;
constexpr float kLabelPulseSeconds = 0.25f;

}  // namespace

void BuyNewThing::Awake() {
  // The key must be complete before the load below; SaveSystem later writes under the same one.
  storeKey.assign(Key::IsBought);
  storeKey += gameObject().name();
  openPart = world().store().GetFloat(storeKey, 0.0f);
  if (complete()) Open();
}

void BuyNewThing::Start() {
  if (GameObject* bar = PadCanvasChild(gameObject(), "Image")) image = bar->GetComponent<Image>();
  if (GameObject* label = PadCanvasChild(gameObject(), "TextMP")) text = label->GetComponent<Text>();
  joystick = world().FindFirst<JoystickControl>();
  ShowProgress();
}

void BuyNewThing::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  if (!joystick || !joystick->isRelase) return;
  if (world().time() - static_cast<double>(time) <= kStepInterval) return;
  // A paid pad takes nothing more.
  if (complete()) return;
  MoneyManager* wallet = MoneyManager::Instance(world());
  if (wallet == nullptr) return;
  if (wallet->money <= 0.0f) {
    // The notice stays up until the player leaves and OnTriggerExit hides it.
    if (GameObject* notice = PadCanvasChild(gameObject(), "NotEnough")) notice->SetActive(true);
    if (GameObject* label = PadCanvasChild(gameObject(), "TextMP")) world().tweens().Scale(*label, Vec3(1.0f), kLabelPulseSeconds).SetOwner(*this);
    return;
  }
  PayStep();
}

void BuyNewThing::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  if (GameObject* notice = PadCanvasChild(gameObject(), "NotEnough")) notice->SetActive(false);
}

// Integer division drops the remainder: a price of 50 gives steps of 2, and 250 gives 12.
float BuyNewThing::StepSize() const {
  // Whole twentieths of the price; a price below 20 would make them 0 and the pad could never be
  // paid, so such a pad takes 1 at a time.
  return std::max(1.0f, static_cast<float>(static_cast<int>(cost) / static_cast<int>(kParts)));
}

// Relies on OnTriggerStay having checked that a wallet exists and the pad is unpaid.
void BuyNewThing::PayStep() {
  MoneyManager& wallet = *MoneyManager::Instance(world());
  const float step = StepSize();
  const float left = cost - openPart;
  // The part never exceeds the wallet or the rest due. With a step of 2: wallet 30 and 50 left
  // pays 2, wallet 1.5 and 50 left pays 1.5, wallet 30 and 1 left pays 1.
  float pay = left;
  if (wallet.money > step && left >= step) {
    pay = step;
  } else if (left > wallet.money) {
    pay = wallet.money;
  }
  // Raised before PayFor, so that the SaveSystem callback stores the new total.
  openPart += pay;
  time = static_cast<float>(world().time());
  // Drops any excess from float rounding, so the label cannot show a negative rest.
  if (complete()) openPart = cost;
  wallet.PayFor(pay, [this] { SaveSystem(); });
  ShowProgress();
  if (complete()) Open();
}

void BuyNewThing::SaveSystem() { world().store().SetFloat(storeKey, openPart); }

void BuyNewThing::ShowProgress() {
  if (image) image->SetFillAmount(openPart * (1.0f / cost));
  if (text) text->SetText(GeneralPriceLabel(labelBuffer, cost - openPart));
}

void BuyNewThing::Open() { OpenPadArea(gameObject()); }

}  // namespace cr
