#include "frame/tutorial_manager.h"

#include <utility>

namespace cr {

void TutorialManager::OpenTutorial(std::string name, float remainingTime, float startingTime) {
  StartRoutine(OpenTutorialByName(std::move(name), remainingTime, startingTime));
}

Routine TutorialManager::OpenTutorialByName(std::string name, float remainingTime, float startingTime) {
  CloseTutorial();
  co_await Wait(startingTime);
  GameObject* panel = gameObject().FindChild(name);
  // An unknown name shows nothing; the remembered panel, if another call showed one, stays its.
  if (panel == nullptr) co_return;
  tutorial = panel;
  panel->SetActive(true);
  co_await Wait(remainingTime);
  CloseTutorial();
}

void TutorialManager::CloseTutorial() {
  if (GameObject* panel = tutorial.get()) panel->SetActive(false);
  tutorial = ObjectRef{};
}

}  // namespace cr
