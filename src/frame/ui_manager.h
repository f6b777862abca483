#pragma once
// UIManager: the level's screen controller. Each screen step of UIBaseManager is followed by the
// game-status event it stands for: start, continue and retry from the player's taps, success and
// failure from the game.
//
// The events are per world rather than process-wide statics, so every test world and every
// headless run has its own; UIManager::OnStart(world) and its siblings reach them.
#include "frame/game_status_events.h"
#include "frame/ui_base_manager.h"

namespace cr {

class UIManager : public UIBaseManager {
 public:
  static Event& OnStart(World& world) { return world.Global<GameStatusEvents>().OnStart; }
  static Event& OnSuccess(World& world) { return world.Global<GameStatusEvents>().OnSuccess; }
  static Event& OnFail(World& world) { return world.Global<GameStatusEvents>().OnFail; }
  static Event& OnRetry(World& world) { return world.Global<GameStatusEvents>().OnRetry; }
  static Event& OnLoadNextLevel(World& world) { return world.Global<GameStatusEvents>().OnLoadNextLevel; }

  /// Also raises OnSuccess on every call, even when the panel was already shown.
  void SuccesGame() override;
  /// Also raises OnFail on every call.
  void FailGame() override;
  void TapToStart() override;
  void TapToContinue() override;
  void TapToRetry() override;
};

}  // namespace cr
