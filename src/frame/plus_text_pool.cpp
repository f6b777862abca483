/*
 * Lends labels from a first-in, first-out list: Show takes the front one, and a routine on the
 * host puts it back at the end once its time is up. The host must therefore be able to run
 * routines for as long as labels are shown.
 */
#include "frame/plus_text_pool.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/ui.h"
#include "platform/world.h"

namespace cr {

namespace {

// "+$" and the amount in plain decimal digits, written into `out` without touching the heap.
std::string_view PlusLabel(std::array<char, 16>& out, int amount) {
  out[0] = '+';
  out[1] = '$';
  // Amount 25 gives "+$25". The longest int takes 11 characters with its sign, so 13 of the 16 are
  // used at most.
  const auto end = std::to_chars(out.data() + 2, out.data() + out.size(), amount).ptr;
  return {out.data(), static_cast<std::size_t>(end - out.data())};
}

}  // namespace

void PlusTextPool::Fill(Component& host, const Prefab& label, int count) {
  host_ = &host;
  World& world = host.world();
  free_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject& copy = world.Instantiate(label);
    copy.SetParent(&host.gameObject(), true);
    copy.SetActive(false);
    free_.emplace_back(&copy);
  }
}

bool PlusTextPool::Show(Vec3 pos, const GameObject* camera, int amount) {
  if (free_.empty() || host_ == nullptr) return false;
  // Copied before the erase, which would otherwise shift another label into the place referred to.
  const ObjectRef taken = free_.front();
  free_.erase(free_.begin());
  GameObject* label = taken.get();
  if (label == nullptr) return false;

  label->SetPosition(pos);
  if (label->childCount() > 0) {
    if (auto* text = label->GetChild(0)->GetComponent<WorldText>()) {
      std::array<char, 16> buffer{};
      text->SetText(PlusLabel(buffer, amount));
    }
  }
  const Vec3 angles = label->eulerAngles();
  label->SetEulerAngles({angles.x, camera ? camera->eulerAngles().y : angles.y, angles.z});
  label->SetActive(true);
  host_->StartRoutine(GetBackToPool(taken));

  // Hiding the previous label early does not free it; its own routine still returns it when its
  // second has passed.
  if (GameObject* previous = last_.get(); previous && glm::distance(previous->position(), pos) < kOverlapDistance)
    previous->SetActive(false);
  last_ = taken;
  return true;
}

Routine PlusTextPool::GetBackToPool(ObjectRef label) {
  co_await Wait(kLabelTime);
  // A label destroyed during the wait reads as null here and is not put back.
  if (GameObject* shown = label.get()) {
    shown->SetActive(false);
    free_.push_back(label);
  }
}

}  // namespace cr
