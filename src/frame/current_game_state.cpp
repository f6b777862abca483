/*
 * Polls the pointer for the start and listens to two broadcasts for the end, so other code can
 * simply read the status field.
 */
#include "frame/current_game_state.h"

#include "frame/ui_manager.h"

namespace cr {

void CurrentGameState::Awake() {
  UIManager::OnFail(world()).Subscribe(this, &CurrentGameState::Fail);
  UIManager::OnSuccess(world()).Subscribe(this, &CurrentGameState::Succes);
}

void CurrentGameState::Update() {
  // Only Stop gives way here, so a release after a win or loss changes nothing.
  if (state == GameState::Stop && world().input().primaryReleased()) state = GameState::Play;
}

void CurrentGameState::StartGame() { state = GameState::Play; }

void CurrentGameState::Succes() { state = GameState::Succes; }

void CurrentGameState::Fail() { state = GameState::Fail; }

}  // namespace cr
