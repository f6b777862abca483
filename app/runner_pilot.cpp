#include "runner_pilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/key.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace cr::app {

namespace {

constexpr Vec2 kStartTap{270.0f, 620.0f};     // above the upgrade buttons
constexpr Vec2 kSteerFrom{270.0f, 400.0f};
constexpr float kFingerMargin = 40.0f;        // lift and touch again before the screen's edge
constexpr float kMaxStep = 0.35f;             // world units of sideways drag per frame
// Room kept from a danger's side: the lead item's pick-up volume reaches 2.25 units to each
// side of the runner, and meets obstacles too.
constexpr float kClearance = 2.75f;
constexpr float kLookBeyondChain = 14.0f;     // how far past the chain's front the bot looks
constexpr float kAimTolerance = 4.0f;         // degrees off the lane at which it presses
constexpr float kStrongBar = 0.9f;
constexpr double kLongestHold = 3.0;
constexpr double kLongestAim = 4.0;           // seconds it waits for the arrow before pressing anyway

using Span = RunnerPilot::Span;
// Dangers a frame's steering has room for before its lists grow.
constexpr std::size_t kDangerRoom = 64;

std::optional<Span> SpanOf(const BotSight::Tagged& seen) {
  const GameObject& object = *seen.object;
  const float x = object.position().x;
  const float sx = std::abs(object.lossyScale().x);
  if (const auto* box = BotSight::Live(seen.box, object))
    return Span{x + (box->center.x - box->size.x * 0.5f) * sx, x + (box->center.x + box->size.x * 0.5f) * sx};
  if (const auto* sphere = BotSight::Live(seen.sphere, object))
    return Span{x - sphere->radius * sx, x + sphere->radius * sx};
  return std::nullopt;
}

bool ChainHasUnprocessedItem(const MainPlatformManager& chain) {
  for (std::size_t i = 1; i < chain.platformList.size(); ++i) {
    const GameObject* entry = chain.platformList[i].get();
    const auto* item = entry ? entry->GetComponent<Stackable>() : nullptr;
    if (item && !(item->pressed() && item->punched() && item->colourful())) return true;
  }
  return false;
}

float ChainFrontZ(const MainPlatformManager& chain) {
  const GameObject* front = chain.platformList.empty() ? nullptr : chain.platformList.back().get();
  return front ? front->position().z : chain.gameObject().position().z;
}

/// The free x nearest `wanted` within the band, outside every blocked span.
float FreeX(float wanted, float band, const std::vector<Span>& blocked) {
  auto isFree = [&](float x) {
    return std::none_of(blocked.begin(), blocked.end(), [&](const Span& s) { return x > s.from && x < s.to; });
  };
  if (isFree(wanted)) return wanted;
  float best = wanted;
  float bestGap = 1e9f;
  for (const Span& s : blocked)
    for (const float x : {s.from, s.to})
      if (std::abs(x) <= band && isFree(x) && std::abs(x - wanted) < bestGap) {
        best = x;
        bestGap = std::abs(x - wanted);
      }
  return best;
}

}  // namespace

void RunnerPilot::Reset() {
  bought_ = false;
  started_ = false;
  pressedAt_ = -1.0;
  throwSince_ = -1.0;
}

void RunnerPilot::Fly(World& world, const BotSight& sight, BotFinger& finger, double sinceLoad) {
  if (finger.tapping()) return;
  const auto* tap = sight.First<FinishTap>();
  if (tap && tap->enabled() && !tap->locked()) return Throw(world, sight, finger);
  const SwerveInput* mover = sight.First<SwerveInput>();
  if (!started_) return BeforeStart(world, finger, sinceLoad);
  if (mover && mover->enabled()) return Steer(world, sight, *mover, finger);
  if (finger.down() && !(tap && tap->enabled())) finger.Up();
}

void RunnerPilot::BeforeStart(World& world, BotFinger& finger, double sinceLoad) {
  // The panel and the start button set themselves up in the first frames.
  if (sinceLoad < 0.5) return;
  if (!bought_) {
    bought_ = true;
    Store& store = world.store();
    const float money = store.GetFloat(Key::Money, 0.0f);
    static constexpr std::array<std::string_view, 4> kPrices{Key::Button1_Money, Key::Button2_Money,
                                                             Key::Button3_Money, Key::Button4_Money};
    const GameObject* cheapest = nullptr;
    float cheapestPrice = 0.0f;
    for (int i = 0; i < 4; ++i) {
      const GameObject* button = world.Find("Upgrade" + std::to_string(i + 1));
      const float price = store.GetFloat(kPrices[static_cast<std::size_t>(i)], 0.0f);
      if (button && price > 0.0f && price <= money && (!cheapest || price < cheapestPrice)) {
        cheapest = button;
        cheapestPrice = price;
      }
    }
    if (const auto* rect = cheapest ? cheapest->GetComponent<UIRect>() : nullptr) {
      finger.Tap(rect->screenPosition());
      ++upgradesBought_;
      return;
    }
  }
  finger.Tap(kStartTap);
  started_ = true;
}

RunnerPilot::RunnerPilot() {
  blocked_.reserve(kDangerRoom);
}

void RunnerPilot::Steer(World& world, const BotSight& sight, const SwerveInput& mover, BotFinger& finger) {
  if (!finger.down()) {
    finger.Down(kSteerFrom);
    return;
  }
  const float perPixel = mover.speedInXAxis * world.fixedDeltaTime();
  // Where the level takes the steering away (the waiters), a drag would do nothing.
  if (perPixel <= 1e-6f) return;
  const float dx = std::clamp(TargetX(sight, mover) - mover.gameObject().position().x, -kMaxStep, kMaxStep);
  const float x = finger.position().x + dx / perPixel;
  const float width = world.config().screenSize.x;
  if (x < kFingerMargin || x > width - kFingerMargin) {
    finger.Up();  // touch down again in the middle next frame
    return;
  }
  finger.MoveTo({x, finger.position().y});
}

float RunnerPilot::TargetX(const BotSight& sight, const SwerveInput& mover) {
  const auto* chain = sight.First<MainPlatformManager>();
  const float runnerZ = mover.gameObject().position().z;
  const float band = mover.clampingBoundaryInX - 0.3f;
  const float frontZ = chain ? ChainFrontZ(*chain) : runnerZ;
  const float horizon = frontZ + kLookBeyondChain;
  const bool avoidWent = chain && ChainHasUnprocessedItem(*chain);

  // Every danger from the runner to past the chain's front: the chain lies over all of them, so
  // steering out between two of them would swing its front into the farther one. One as wide
  // as the road (a went machine) cannot be steered around and would hide the others' gaps.
  blocked_.clear();
  float wanted = 0.0f;
  float nearestItem = 1e9f;
  sight.ForEachTagged([&](const BotSight::Tagged& seen) {
    const GameObject& o = *seen.object;
    const float z = o.position().z;
    if (z < runnerZ - 1.0f) return;
    const bool danger = seen.obstacle || (avoidWent && seen.went);
    if (danger && z < horizon)
      if (auto span = SpanOf(seen); span && (span->from - kClearance > -band || span->to + kClearance < band))
        blocked_.push_back({span->from - kClearance, span->to + kClearance});
    if (seen.platform && BotSight::Live(seen.stackable, o) && z > frontZ - 1.0f && z < nearestItem) {
      nearestItem = z;
      wanted = o.position().x;
    }
  });
  return std::clamp(FreeX(std::clamp(wanted, -band, band), band, blocked_), -band, band);
}

void RunnerPilot::Throw(World& world, const BotSight& sight, BotFinger& finger) {
  const GameObject* arrow = sight.Find(BotSight::Name::ArrowParent);
  const double now = world.time();
  if (throwSince_ < 0.0) throwSince_ = now;
  if (!finger.down()) {
    float yaw = arrow ? arrow->eulerAngles().y : 0.0f;
    if (yaw > 180.0f) yaw -= 360.0f;
    const bool aimed = std::abs(yaw) < kAimTolerance || arrow == nullptr || now - throwSince_ > kLongestAim;
    if (pressedAt_ < 0.0 && aimed) {
      finger.Down(kStartTap);
      pressedAt_ = now;
    }
    return;
  }
  const GameObject* bar = arrow && arrow->childCount() > 0 ? arrow->GetChild(0) : nullptr;
  const GameObject* inner = bar && bar->childCount() > 0 ? bar->GetChild(0) : nullptr;
  const GameObject* fill = inner && inner->childCount() > 0 ? inner->GetChild(0) : nullptr;
  const auto* image = fill ? fill->GetComponent<Image>() : nullptr;
  if ((image && image->fillAmount() >= kStrongBar) || now - pressedAt_ > kLongestHold) finger.Up();
}

}  // namespace cr::app
