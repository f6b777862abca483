/*
 * Translates the level's start, win and loss events into analytics calls, one handler for each.
 */
#include "frame/log_manager.h"

#include "frame/key.h"
#include "frame/ui_manager.h"

namespace cr {

void LogManager::Awake() {
  World& w = world();
  UIManager::OnStart(w).Subscribe(this, &LogManager::LevelStarted);
  UIManager::OnSuccess(w).Subscribe(this, &LogManager::Success);
  UIManager::OnFail(w).Subscribe(this, &LogManager::Fail);
}

// Sends the stored level, not the scene index, so the number keeps growing after the scenes begin
// to repeat.
void LogManager::LevelStarted() { world().analytics().LevelStarted(world().store().GetInt(Key::Level, 0)); }

void LogManager::Success() { world().analytics().LevelCompleted(); }

void LogManager::Fail() { world().analytics().LevelFailed(); }

}  // namespace cr
