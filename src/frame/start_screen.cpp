/*
 * Fills in the level label and arms a single-use start button, whose tap hands over to the scene's
 * LevelManager.
 */
#include "frame/start_screen.h"

#include <string>

#include "frame/key.h"
#include "frame/level_manager.h"
#include "platform/world.h"

namespace cr {

void StartScreen::Start() {
  GameObject& self = gameObject();
  // A missing bar or label skips the text alone; the button is still set up. With nothing stored
  // the label reads LVL 1.
  if (GameObject* levelBar = self.FindChild("LevelBar"))
    if (auto* text = levelBar->GetComponentInChildren<Text>(true))
      text->SetText("LVL " + std::to_string(world().store().GetInt(Key::Level, 1)));
  GameObject* button = self.FindChild("FullscreenButton");
  tapToStartBtn = button ? button->GetComponent<Button>() : nullptr;
  if (!tapToStartBtn) return;
  tapToStartBtn->onClick.AddListener(this, &StartScreen::TapToStart);
}

void StartScreen::TapToStart() {
  // One tap only: a second would start a second load.
  tapToStartBtn->onClick.RemoveAllListeners();
  if (auto* levels = world().FindFirst<LevelManager>()) levels->LoadSameLevel();
}

}  // namespace cr
