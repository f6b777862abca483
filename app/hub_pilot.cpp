#include "hub_pilot.h"

#include <cmath>

#include "economy/money_manager.h"

namespace cr::app {

namespace {

constexpr Vec2 kStartTap{270.0f, 620.0f};
constexpr Vec2 kStickCentre{270.0f, 300.0f};
constexpr float kStickReach = 120.0f;  // pixels: past the stick's radius, so it reads full tilt
constexpr float kOnPad = 0.8f;         // world units from a pad's middle that count as on it
constexpr double kStuckCheck = 0.5;    // seconds between two looks at how far it got
constexpr float kStuckDistance = 0.3f; // world units; less in that time is stuck
constexpr double kDetourTime = 1.2;    // seconds it walks along a fence

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void HubPilot::Reset() {
  started_ = false;
  checkedAt_ = 0.0;
  detourUntil_ = 0.0;
}

void HubPilot::Fly(World& world, const BotSight& sight, BotFinger& finger, double sinceLoad) {
  if (!started_) {
    if (sinceLoad < 0.5) return;
    finger.Tap(kStartTap);
    started_ = true;
    return;
  }
  const GameObject* player = sight.Find(BotSight::Name::Player);
  if (player == nullptr) return;
  if (const GameObject* goal = NextGoal(world, *player, sight)) WalkTo(world, finger, *player, *goal);
}

const GameObject* HubPilot::NextGoal(World& world, const GameObject& player, const BotSight& sight) const {
  const MoneyManager* wallet = MoneyManager::Instance(world);
  const float money = wallet ? wallet->money : 0.0f;
  // The nearest pad it can pay: an area pad it can afford whole, and only when there is none, a
  // pad paid in parts that still lacks money while the wallet holds some (paying the wallet
  // empty into parts first could leave the way out unbought).
  const GameObject* nearest = nullptr;
  float nearestDistance = 1e9f;
  auto consider = [&](const GameObject& pad) {
    const float d = glm::length(Flat(pad.position() - player.position()));
    if (d < nearestDistance) {
      nearest = &pad;
      nearestDistance = d;
    }
  };
  sight.ForEach<BuyNewArea>([&](const BuyNewArea& pad) {
    if (pad.isBought == 0 && pad.needMoneyCount <= money) consider(pad.gameObject());
  });
  if (nearest) return nearest;
  sight.ForEach<BuyNewThing>([&](const BuyNewThing& pad) {
    if (pad.openPart < pad.cost && money >= 1.0f) consider(pad.gameObject());
  });
  if (nearest) return nearest;
  const HubExit* exit = sight.First<HubExit>();
  return exit ? &exit->gameObject() : nullptr;
}

void HubPilot::WalkTo(World& world, BotFinger& finger, const GameObject& player, const GameObject& goal) {
  const Vec3 way = Flat(goal.position() - player.position());
  const float distance = glm::length(way);
  const bool pad = goal.GetComponent<BuyNewArea>() || goal.GetComponent<BuyNewThing>();
  if (pad && distance < kOnPad) {
    // The pad takes money only while the finger is off the stick.
    if (finger.down()) finger.Up();
    return;
  }
  Vec2 tilt = distance > 0.0f ? Vec2{way.x, way.z} / distance : Vec2{0.0f};
  // A fence in the straight way: the character stops making ground, and walks along the fence
  // for a while, to one side and then the other, before heading for the goal again.
  const double now = world.time();
  if (now >= detourUntil_ && now - checkedAt_ >= kStuckCheck) {
    if (glm::length(Flat(player.position() - checkedPosition_)) < kStuckDistance && finger.down()) {
      detourUntil_ = now + kDetourTime;
      detourSide_ = -detourSide_;
    }
    checkedAt_ = now;
    checkedPosition_ = player.position();
  }
  if (now < detourUntil_) tilt = Vec2{-tilt.y, tilt.x} * detourSide_;
  if (!finger.down()) {
    finger.Down(kStickCentre);
    return;
  }
  finger.MoveTo(kStickCentre + tilt * kStickReach);
}

}  // namespace cr::app
