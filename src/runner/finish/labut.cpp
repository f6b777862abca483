/*
 * Compares the pin's position with its starting place each frame and pays once when the distance
 * reaches Dist.
 */
#include "runner/finish/labut.h"

#include "economy/money_manager.h"
#include "platform/world.h"
#include "runner/items/g_manager.h"

namespace cr {

namespace {

constexpr Vec3 kTextAbove{0.0f, 3.0f, 0.0f};

}  // namespace

void Labut::Start() {
  firstPos = gameObject().position();
  _GManager = world().FindFirst<GManager>();
}

void Labut::Update() {
  if (_lock || glm::distance(gameObject().position(), firstPos) < Dist) return;
  Pay();
}

void Labut::Pay() {
  // Set before the payment, so Update returns early from now on, even when no wallet or GManager
  // was found.
  _lock = true;
  world().sounds().Play(SoundEffect::PinKnock);
  if (_GManager) _GManager->CreatePlusText(gameObject().position() + kTextAbove, Price);
  if (MoneyManager* wallet = MoneyManager::Instance(world())) wallet->CreateMoney(Price, true);
}

}  // namespace cr
