#pragma once
// CurrentGameState: the status of the level being played. Starts each level scene in Stop; the
// first release of the pointer anywhere (normally the start tap) makes it Play; the end of the
// level makes it Succes or Fail.
#include "frame/game_state.h"
#include "platform/scene.h"

namespace cr {

class CurrentGameState : public Component {
 public:
  GameState state = GameState::Stop;

  void Awake() override;
  void Update() override;

  /// Free to bind to a control in a scene; nothing in the game calls it.
  void StartGame();
  void Succes();
  void Fail();
};

}  // namespace cr
