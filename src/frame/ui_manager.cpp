/*
 * Runs the base screen step first and raises the matching event second, so listeners act after the
 * panel or button has changed.
 */
#include "frame/ui_manager.h"

namespace cr {

void UIManager::SuccesGame() {
  UIBaseManager::SuccesGame();
  OnSuccess(world()).Raise();
}

void UIManager::FailGame() {
  UIBaseManager::FailGame();
  OnFail(world()).Raise();
}

void UIManager::TapToStart() {
  UIBaseManager::TapToStart();
  OnStart(world()).Raise();
}

void UIManager::TapToContinue() {
  UIBaseManager::TapToContinue();
  OnLoadNextLevel(world()).Raise();
}

void UIManager::TapToRetry() {
  UIBaseManager::TapToRetry();
  OnRetry(world()).Raise();
}

}  // namespace cr
