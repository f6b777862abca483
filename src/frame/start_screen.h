#pragma once
// StartScreen: the launch scene's screen. It shows "LVL " and the stored level number, and the
// first tap on its full-screen button moves to the level the stored number chooses, the way a
// retry does (LevelManager::LoadSameLevel: one second later, first run stored as level 1).
//
// Layout: direct children "FullscreenButton" (a button) and "LevelBar" (a text label below it).
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class StartScreen : public Component {
 public:
  void Start() override;

 private:
  void TapToStart();

  Ref<Button> tapToStartBtn;
};

}  // namespace cr
