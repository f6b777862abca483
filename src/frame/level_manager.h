#pragma once
// LevelManager: keeps the player's level number in the store and loads the scene it chooses when
// the player continues or retries. There is one for the whole run: it sits in the launch scene
// (build index 0), survives every scene load, and its routine survives with it.
//
// Scene choice for a stored level L, with N the highest build index:
//   2 <= L <= N  -> scene L
//   L > N        -> L mod N, or N when that is 0 (levels past the last scene cycle through 1..N)
//   otherwise    -> scene 1, and "Level" is written as 1 (first run, or a negative value)
// The stored level keeps growing past N; only the scene index wraps.
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class LevelManager : public Component {
 public:
  /// What the cycle makes of a stored level: the build index it opens and the level stored after
  /// the choice (1 in place of a first run's 0 or a negative value).
  struct Choice {
    int scene = 0;
    int storedLevel = 0;
  };
  /// The choice for stored level `stored` in a build of `sceneCount` scenes; scene 0 (stay in the
  /// launch scene) when the build has no level scene.
  static Choice ChooseScene(int stored, int sceneCount);

  /// Survives scene loads, subscribes to OnLoadNextLevel and OnRetry, reports the main menu.
  void Awake() override;

  /// Loads the scene of the unchanged stored level one second from now: the retry path, and
  /// the launch scene's start screen.
  void LoadSameLevel();

 private:
  /// Adds one to the stored level, then loads its scene one second from now.
  void LoadNextLevel();
  Routine LoadLevel();

  /// Build index chosen by the last level load.
  int level = 0;
};

}  // namespace cr
