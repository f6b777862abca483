/*
 * Reads the bought flag at start, then either opens the area or prepares the price display. The
 * overrides give PricePad this pad's way of storing, opening and vibrating.
 */
#include "hub/buy_new_area.h"

#include "frame/key.h"
#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/vibrations.h"
#include "hub/idle_character.h"
#include "hub/pad_layout.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace cr {

void BuyNewArea::Start() {
  if (GameObject* player = NamedObjects::Find(world(), ObjectNames::Player))
    idleMoneyManager = player->GetComponent<IdleCharacter>();
  isBought = world().store().GetInt(StoreKey(Key::IsBought), 0);
  if (isBought == 1) {
    // A pad already bought needs no label or bar, as opening hides their canvas.
    Open();
    return;
  }
  FindLabelAndBar();
  ShowPrice();
}

// Kept apart from Open, so the stored flag does not wait for the bar to fill.
void BuyNewArea::StorePurchase() {
  isBought = 1;
  world().store().SetInt(StoreKey(Key::IsBought), 1);
}

void BuyNewArea::FillComplete() { Open(); }

void BuyNewArea::PlaySuccessHaptic() { Vibrations::Succes(world()); }
void BuyNewArea::PlayFailureHaptic() { Vibrations::Failure(world()); }

void BuyNewArea::Open() {
  if (auto* volume = GetComponent<BoxCollider>()) volume->SetEnabled(false);
  OpenPadArea(gameObject());
}

}  // namespace cr
