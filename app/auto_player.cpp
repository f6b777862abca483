#include "auto_player.h"

#include "frame/key.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace cr::app {

namespace {
constexpr double kReadPanel = 0.6;  // seconds the bot looks at the success panel before continuing
}

void AutoPlayer::Poll(double now, std::vector<InputEvent>& out) {
  finger_.BeginFrame(now, out);
  NoticeLoad(now);
  CountEarnings();
  sight_.Refresh();
  if (finger_.tapping() || ContinueAfterWin(now)) return;
  const double sinceLoad = now - loadedAt_;
  if (sight_.Find(BotSight::Name::Player) && !sight_.First<PlayerX>()) {
    hub_.Fly(world_, sight_, finger_, sinceLoad);
    return;
  }
  if (bowling_.Fly(world_, sight_, finger_)) return;
  runner_.Fly(world_, sight_, finger_, sinceLoad);
}

void AutoPlayer::NoticeLoad(double now) {
  if (world_.sceneIndex() == scene_) return;
  scene_ = world_.sceneIndex();
  loadedAt_ = now;
  wonAt_ = -1.0;
  runner_.Reset();
  hub_.Reset();
  bowling_.Reset();
  if (finger_.down()) finger_.Up();
}

bool AutoPlayer::ContinueAfterWin(double now) {
  const GameObject* panel = sight_.Find(BotSight::Name::FullscreenSuccess);
  if (panel == nullptr) return false;
  if (wonAt_ < 0.0) wonAt_ = now;
  if (finger_.down()) finger_.Up();
  const GameObject* button = panel->FindChild("ContinueButton");
  const auto* rect = button ? button->GetComponent<UIRect>() : nullptr;
  if (rect && now - wonAt_ >= kReadPanel) {
    finger_.Tap(rect->screenPosition());
    wonAt_ = now + 1e9;  // one press; the next level loads a second later
  }
  return true;
}

void AutoPlayer::CountEarnings() {
  const float money = world_.store().GetFloat(Key::Money, 0.0f);
  // What the save held when the run began is no earning of this run.
  if (money > lastMoney_ && countingMoney_) moneyEarned_ += money - lastMoney_;
  lastMoney_ = money;
  countingMoney_ = true;
}

}  // namespace cr::app
