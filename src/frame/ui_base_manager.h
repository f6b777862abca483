#pragma once
// UIBaseManager: the screen work of a level's screen controller: the full-screen start button,
// the success panel with its continue button, the fail panel with its retry button, and the
// level number. UIManager derives from it and raises the game-status events after each step.
//
// Layout it relies on, all direct children of its own object (inactive ones included):
// "FullscreenButton" (a button), "FullscreenFail" and "FullscreenSuccess" (panels placed
// inactive, each holding one button somewhere below) and "LevelBar" (a text label somewhere
// below). A missing one leaves that piece of the screen without behaviour.
#include "frame/singleton.h"
#include "platform/ui.h"

namespace cr {

class UIBaseManager : public Singleton<UIBaseManager> {
 public:
  /// Hides the whole screen layer (alpha 0, still clickable) for recording footage without UI.
  bool isCpiVideo = false;

  void Start() override;

  /// Ends the level as won: a success haptic and the success panel, once.
  virtual void SuccesGame();
  /// Ends the level as lost: a failure haptic and the fail panel, once.
  virtual void FailGame();
  /// Click handlers of the three buttons. Each button works once per scene.
  virtual void TapToStart();
  virtual void TapToContinue();
  virtual void TapToRetry();

  /// With isCpiVideo set, makes every direct child carrying a canvas group transparent.
  void CPIVideo();

 private:
  void InitObjects();
  void AddListeners();

  Ref<Button> tapToStartBtn;
  Ref<Button> tapToRetryBtn;
  Ref<Button> tapToContinue;
  ObjectRef successPanel;
  ObjectRef failPanel;
  Ref<Text> levelText;
};

}  // namespace cr
