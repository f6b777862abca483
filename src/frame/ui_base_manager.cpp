/*
 * Finds the level screen's panels and buttons by child name, connects each button to a virtual
 * click handler, and shows the win or fail panel. InitObjects has to run before AddListeners,
 * which skips a button that was not found. The handlers here handle the screen alone, so a derived
 * class adds the game's reaction by overriding them.
 */
#include "frame/ui_base_manager.h"

#include <string>

#include "frame/haptic_manager.h"
#include "frame/key.h"
#include "platform/world.h"

namespace cr {

namespace {

// Passes true to search inactive objects as well: the end panels are placed hidden, and their
// buttons are needed before they show.
Button* ButtonBelow(GameObject* panel) { return panel ? panel->GetComponentInChildren<Button>(true) : nullptr; }

// Clears the button's whole listener list, so click listeners added by other code go too.
void RemoveRunTimeListeners(const Ref<Button>& button) {
  if (button) button->onClick.RemoveAllListeners();
}

// Shows `panel` with a haptic the first time and says whether it did; a panel already shown
// stays as it is.
bool ShowPanelOnce(World& world, const ObjectRef& panel, HapticType haptic) {
  GameObject* p = panel.get();
  // The panel's own active flag is the memory of "once": if something hides the panel, the next
  // call shows it again with its haptic.
  if (p == nullptr || p->activeSelf()) return false;
  HapticManager::Haptic(world, haptic);
  p->SetActive(true);
  return true;
}

}  // namespace

void UIBaseManager::Start() {
  Instance(world());  // remembered now: the win looks it up, and then finds it without the heap
  CPIVideo();
  InitObjects();
  AddListeners();
  if (tapToStartBtn) tapToStartBtn->gameObject().SetActive(true);
}

void UIBaseManager::CPIVideo() {
  if (!isCpiVideo) return;
  for (GameObject* child : gameObject().children())
    if (auto* group = child->GetComponent<CanvasGroup>()) group->SetAlpha(0.0f);
}

void UIBaseManager::InitObjects() {
  GameObject& self = gameObject();
  GameObject* startObject = self.FindChild("FullscreenButton");
  tapToStartBtn = startObject ? startObject->GetComponent<Button>() : nullptr;
  failPanel = self.FindChild("FullscreenFail");
  successPanel = self.FindChild("FullscreenSuccess");
  tapToRetryBtn = ButtonBelow(failPanel.get());
  tapToContinue = ButtonBelow(successPanel.get());
  GameObject* levelBar = self.FindChild("LevelBar");
  levelText = levelBar ? levelBar->GetComponentInChildren<Text>(true) : nullptr;
  if (levelText) levelText->SetText("LVL " + std::to_string(world().store().GetInt(Key::Level, 1)));
}

void UIBaseManager::AddListeners() {
  // A pointer to a virtual member still dispatches at run time, so the click reaches a derived
  // class's override.
  if (tapToContinue) tapToContinue->onClick.AddListener(this, &UIBaseManager::TapToContinue);
  if (tapToRetryBtn) tapToRetryBtn->onClick.AddListener(this, &UIBaseManager::TapToRetry);
  if (tapToStartBtn) tapToStartBtn->onClick.AddListener(this, &UIBaseManager::TapToStart);
}

void UIBaseManager::TapToStart() {
  RemoveRunTimeListeners(tapToStartBtn);
  if (tapToStartBtn) tapToStartBtn->gameObject().SetActive(false);
}

void UIBaseManager::TapToContinue() { RemoveRunTimeListeners(tapToContinue); }

void UIBaseManager::TapToRetry() { RemoveRunTimeListeners(tapToRetryBtn); }

void UIBaseManager::SuccesGame() {
  // The sound depends on the panel having appeared now, so a repeated or panel-less win is silent.
  if (ShowPanelOnce(world(), successPanel, HapticType::Success)) world().sounds().Play(SoundEffect::Success);
}

void UIBaseManager::FailGame() { ShowPanelOnce(world(), failPanel, HapticType::Failure); }

}  // namespace cr
