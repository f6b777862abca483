/*
 * Keeps lists of the world's canvases, buttons and labels and works through them phase by phase.
 * Input refreshes the canvas order and routes the pointer over it; animation then reads the router
 * to choose each button's tint. The sorted lists hold plain pointers rebuilt from the Ref list, so
 * they must be refreshed after a canvas is destroyed.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <memory>

#include "platform/ui.h"

namespace cr {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  // Registering twice is harmless: the item keeps its first place, which also decides ties between
  // canvases of equal sort order.
  const Ref<T> ref(&item);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void DropDestroyed(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// Room for every T the world holds, inactive ones included, on top of those registered.
template <class T>
void ReserveForAll(const World& world, std::vector<Ref<T>>& list) {
  std::vector<T*> all;
  world.FindAll(all, true);
  // Items already listed are counted twice, which makes this an upper bound: 3 listed and 5 in the
  // world reserve 8.
  list.reserve(list.size() + all.size());
}

bool Shown(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Stable insertion sort by sort order: few canvases, and std::stable_sort may allocate.
void SortBySortOrder(std::vector<Canvas*>& canvases) {
  // The strict comparison leaves equals in place: orders 2, 1, 1 become 1, 1, 2 with both 1s in
  // registration order.
  for (std::size_t i = 1; i < canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases[j - 1]->sortOrder() > canvases[j]->sortOrder(); --j)
      std::swap(canvases[j - 1], canvases[j]);
}

}  // namespace

UiSystem::UiSystem(World& world) {
  std::vector<Canvas*> canvases;
  std::vector<Button*> buttons;
  std::vector<WorldText*> labels;
  world.FindAll(canvases, true);
  world.FindAll(buttons, true);
  world.FindAll(labels, true);
  for (Canvas* c : canvases) Register(*c);
  for (Button* b : buttons) Register(*b);
  for (WorldText* t : labels) Register(*t);
}

void UiSystem::OnInput(World& world) {
  if (world.sceneLoadTime() != roomMadeFor_) MakeRoomForScene(world);
  // Has to come before routing, which reads the screenTopFirst_ list filled here.
  RefreshCanvases();
  router_.Route(world.input(), screenTopFirst_);
}

void UiSystem::OnAnimate(World& /*world*/, float dt) {
  DropDestroyed(buttons_);
  for (const Ref<Button>& ref : buttons_) {
    Button& button = *ref;
    if (!button.gameObject().activeInHierarchy()) continue;
    // A button whose component is switched off fades to Normal; the Disabled tint is for an
    // enabled one that is not interactable.
    button.ShowState(button.enabled() ? StateOf(button) : SelectionState::Normal, dt);
  }
}

void UiSystem::MakeRoomForScene(const World& world) {
  roomMadeFor_ = world.sceneLoadTime();
  ReserveForAll(world, canvases_);
  ReserveForAll(world, buttons_);
  ReserveForAll(world, worldTexts_);
  // Reserved after canvases_, whose capacity bounds both lists, as a canvas adds at most one entry
  // to each.
  backToFront_.reserve(canvases_.capacity());
  screenTopFirst_.reserve(canvases_.capacity());
}

void UiSystem::Register(Canvas& canvas) { AddOnce(canvases_, canvas); }

void UiSystem::Register(Button& button) { AddOnce(buttons_, button); }

void UiSystem::Register(WorldText& label) { AddOnce(worldTexts_, label); }

void UiSystem::RefreshCanvases() {
  DropDestroyed(canvases_);
  backToFront_.clear();
  screenTopFirst_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas& canvas = *ref;
    if (!Shown(canvas)) continue;
    canvas.FitToScreen();
    backToFront_.push_back(&canvas);
  }
  SortBySortOrder(backToFront_);
  for (auto it = backToFront_.rbegin(); it != backToFront_.rend(); ++it)
    if ((*it)->mode() == CanvasMode::Screen) screenTopFirst_.push_back(*it);
}

// Skips destroyed labels and appends to `out` without clearing it, so a caller reusing the vector
// empties it first.
void UiSystem::CollectWorldTexts(std::vector<const WorldText*>& out) const {
  for (const Ref<WorldText>& ref : worldTexts_)
    if (const WorldText* label = ref.get(); label && Shown(*label)) out.push_back(label);
}

SelectionState UiSystem::StateOf(const Button& button) const {
  if (!button.IsInteractable()) return SelectionState::Disabled;
  const bool over = router_.hovered() == &button;
  // Holding a press that began on another button gives Highlighted here, not Pressed.
  if (over && router_.held() && router_.pressed() == &button) return SelectionState::Pressed;
  return over ? SelectionState::Highlighted : SelectionState::Normal;
}

UiSystem& InstallUi(World& world) {
  if (auto* installed = world.GetSystem<UiSystem>()) return *installed;
  return static_cast<UiSystem&>(world.AddSystem(std::make_unique<UiSystem>(world)));
}

}  // namespace cr
