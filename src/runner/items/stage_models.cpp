/*
 * Switches, splits and paints the models under an item's stages object. Children 0, 1 and 2 are
 * the raw, pressed and punched models, and missing children or renderers are skipped. For a press,
 * SplitChips has to run before ShowOnly, because chips still under the raw model would be hidden
 * with it.
 */
#include "runner/items/stage_models.h"

#include <vector>

#include "platform/render.h"
#include "runner/items/g_manager.h"

namespace cr {

namespace {

constexpr float kChipHeight = 3.0f;

MeshRenderer* RendererOfChild(const GameObject& parent, int index) {
  return index < parent.childCount() ? parent.GetChild(index)->GetComponent<MeshRenderer>() : nullptr;
}

// An index outside the list gives an empty reference, which SetSlot ignores, so the renderer keeps
// the material it had.
MaterialRef Entry(const std::vector<MaterialRef>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : MaterialRef{};
}

void SetSlot(MeshRenderer& renderer, std::size_t slot, MaterialRef material) {
  if (!material) return;
  // Writing slot 1 of a renderer with one material first grows its list to two.
  if (renderer.materials.size() <= slot) renderer.materials.resize(slot + 1);
  renderer.materials[slot] = material;
}

}  // namespace

void StageModels::ActiveDeactiveAllChild(GameObject& prnt, bool _enb) {
  for (GameObject* child : prnt.children()) child->SetActive(_enb);
}

// Hides everything first, so an index out of range leaves no model visible.
void StageModels::ShowOnly(GameObject& stages, int index) {
  ActiveDeactiveAllChild(stages, false);
  if (index >= 0 && index < stages.childCount()) stages.GetChild(index)->SetActive(true);
}

void StageModels::SplitChips(GameObject& stages) {
  if (stages.childCount() == 0) return;
  GameObject& raw = *stages.GetChild(0);
  if (raw.childCount() == 0) return;
  GameObject& chips = *raw.GetChild(0);
  chips.SetActive(true);
  const Vec3 at = chips.position();
  chips.SetPosition({at.x, kChipHeight, at.z});
  // Once detached, the chips no longer follow the item and Paint can't reach them.
  chips.SetParent(nullptr, true);
}

// Paints hidden models as well, so the colour is already there when a later press or punch shows
// another stage.
void StageModels::Paint(GameObject& stages, const GManager& materials, int index, bool withChips) {
  const MaterialRef main = Entry(materials.MaterialsElement1, index);
  const MaterialRef second = Entry(materials.MaterialsElement2, index);
  for (int child = 0; child < 2; ++child)
    if (MeshRenderer* renderer = RendererOfChild(stages, child)) SetSlot(*renderer, 0, main);
  if (stages.childCount() > 2) {
    // The punched model's renderer sits on its first child, not on the model itself, and takes a
    // material from each list.
    if (MeshRenderer* renderer = RendererOfChild(*stages.GetChild(2), 0)) {
      SetSlot(*renderer, 0, main);
      SetSlot(*renderer, 1, second);
    }
  }
  // Stackable asks for chips only at stage 0, while the chip group is still the raw model's first
  // child.
  if (!withChips || stages.childCount() == 0 || stages.GetChild(0)->childCount() == 0) return;
  for (GameObject* chip : stages.GetChild(0)->GetChild(0)->children())
    if (auto* renderer = chip->GetComponent<MeshRenderer>()) SetSlot(*renderer, 0, main);
}

}  // namespace cr
