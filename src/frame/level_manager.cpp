/*
 * Turns the continue and retry events into scene loads, with the stored level as the only input.
 * Both paths run the same LoadLevel routine; continuing first raises the stored number, which the
 * routine then reads back.
 */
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

LevelManager::Choice LevelManager::ChooseScene(int stored, int sceneCount) {
  const int highest = sceneCount - 1;
  if (highest < 1) return {0, stored};
  if (stored >= 2 && stored <= highest) return {stored, stored};
  if (stored > highest) {
    // With 6 scenes the highest index is 5: stored level 7 opens scene 2, and 10 leaves 0, which
    // becomes scene 5 and not the launch scene.
    const int wrapped = stored % highest;
    return {wrapped == 0 ? highest : wrapped, stored};
  }
  return {1, 1};
}

Routine LevelManager::LoadLevel() {
  World& w = world();
  const int stored = w.store().GetInt(Key::Level, 0);
  const Choice choice = ChooseScene(stored, w.sceneCount());
  // A build with no level scene has nowhere to go: stay in the launch scene.
  if (choice.scene == 0) co_return;
  level = choice.scene;
  // Written only when the choice corrected it: a first run's 0 becomes 1, so the next continue
  // stores 2.
  if (choice.storedLevel != stored) w.store().SetInt(Key::Level, choice.storedLevel);
  co_await Wait(1.0f);
  w.LoadScene(level);
}

}  // namespace cr
