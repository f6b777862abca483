#include "frame/level_manager.h"

#include "frame/key.h"
#include "frame/ui_manager.h"

namespace cr {

void LevelManager::Awake() {
  World& w = world();
  w.DontDestroyOnLoad(gameObject());
  UIManager::OnLoadNextLevel(w).Subscribe(this, &LevelManager::LoadNextLevel);
  UIManager::OnRetry(w).Subscribe(this, &LevelManager::LoadSameLevel);
  w.analytics().MainMenuLoaded();
}

void LevelManager::LoadNextLevel() {
  Store& store = world().store();
  store.SetInt(Key::Level, store.GetInt(Key::Level, 0) + 1);
  StartRoutine(LoadLevel());
}

void LevelManager::LoadSameLevel() { StartRoutine(LoadLevel()); }

Routine LevelManager::LoadLevel() {
  World& w = world();
  const int stored = w.store().GetInt(Key::Level, 0);
  const int highest = w.sceneCount() - 1;
  // A build with no level scene has nowhere to go: stay in the launch scene.
  if (highest < 1) co_return;
  if (stored >= 2 && stored <= highest) {
    level = stored;
  } else if (stored > highest) {
    const int wrapped = stored % highest;
    level = wrapped == 0 ? highest : wrapped;
  } else {
    level = 1;
    w.store().SetInt(Key::Level, 1);
  }
  co_await Wait(1.0f);
  w.LoadScene(level);
}

}  // namespace cr
