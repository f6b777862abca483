#include "hub_pilot.h"

#include <cmath>

#include "economy/money_manager.h"
#include "hub/buy_new_area.h"
#include "hub/hub_exit.h"

namespace cr::app {

namespace {

constexpr Vec2 kStartTap{270.0f, 620.0f};
constexpr Vec2 kStickCentre{270.0f, 300.0f};
constexpr float kStickReach = 120.0f;  // pixels: past the stick's radius, so it reads full tilt
constexpr float kOnPad = 0.8f;         // world units from a pad's middle that count as on it

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void HubPilot::Reset() { started_ = false; }

void HubPilot::Fly(World& world, BotFinger& finger, double sinceLoad) {
  if (!started_) {
    if (sinceLoad < 0.5) return;
    finger.Tap(kStartTap);
    started_ = true;
    return;
  }
  if (const GameObject* goal = NextGoal(world)) WalkTo(world, finger, *goal);
}

const GameObject* HubPilot::NextGoal(World& world) const {
  const MoneyManager* wallet = MoneyManager::Instance(world);
  const float money = wallet ? wallet->money : 0.0f;
  std::vector<BuyNewArea*> pads;
  world.FindAll(pads);
  const GameObject* player = world.Find("Player");
  const BuyNewArea* nearest = nullptr;
  float nearestDistance = 1e9f;
  for (const BuyNewArea* pad : pads) {
    if (pad->isBought != 0 || pad->needMoneyCount > money || !player) continue;
    const float d = glm::length(Flat(pad->gameObject().position() - player->position()));
    if (d < nearestDistance) {
      nearest = pad;
      nearestDistance = d;
    }
  }
  if (nearest) return &nearest->gameObject();
  const HubExit* exit = world.FindFirst<HubExit>();
  return exit ? &exit->gameObject() : nullptr;
}

void HubPilot::WalkTo(World& world, BotFinger& finger, const GameObject& goal) {
  const GameObject* player = world.Find("Player");
  if (player == nullptr) return;
  const Vec3 way = Flat(goal.position() - player->position());
  const float distance = glm::length(way);
  const auto* pad = goal.GetComponent<BuyNewArea>();
  if (pad && distance < kOnPad) {
    // The pad takes money only while the finger is off the stick.
    if (finger.down()) finger.Up();
    return;
  }
  const Vec2 tilt = distance > 0.0f ? Vec2{way.x, way.z} / distance : Vec2{0.0f};
  if (!finger.down()) {
    finger.Down(kStickCentre);
    return;
  }
  finger.MoveTo(kStickCentre + tilt * kStickReach);
}

}  // namespace cr::app
