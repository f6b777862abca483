/*
 * Rebuilds the pin row from the chosen multiplier whenever the edit hook runs. Visibility, label
 * text, offsets and the VIP area's position are computed afresh rather than added to what is
 * there, so running it again on the same scene changes nothing.
 */
#include "runner/finish/finish_x.h"

#include <string>
#include <string_view>

#include "platform/ui.h"

namespace cr {

namespace {

constexpr std::string_view kRow = "XX";
constexpr std::string_view kLabel = "X1";
constexpr std::string_view kPinModel = "Pin_Finish_X";
constexpr std::string_view kVipArea = "VIP_Area";
constexpr Vec3 kLabelPlace{0.0f, 0.0f, -0.4f};
constexpr Vec3 kPinModelPlace{0.0f, 6.7f, 0.4f};
constexpr Vec3 kVipAreaBeyond{0.0f, 0.0f, 40.0f};

}  // namespace

void Finish_X::OnValidate() {
  const GameObject* row = gameObject().FindChild(kRow);
  if (row == nullptr) return;
  // The enum counts from 0, so X3 gives last = 2: pins 0 to 2 are shown, and pin 2, labelled "X
  // 3", places the VIP area.
  const int last = static_cast<int>(type);
  for (int i = 0; i < row->childCount(); ++i) {
    GameObject& pin = *row->GetChild(i);
    pin.SetActive(i <= last);
    LayOutPin(pin, i);
    if (i != last) continue;
    if (GameObject* area = gameObject().FindChild(kVipArea)) area->SetPosition(pin.position() + kVipAreaBeyond);
  }
}

void Finish_X::LayOutPin(GameObject& pin, int index) const {
  if (GameObject* label = pin.FindChild(kLabel)) {
    label->SetLocalPosition(kLabelPlace);
    if (auto* text = label->GetComponent<WorldText>()) text->SetText("X " + std::to_string(index + 1));
  }
  if (GameObject* model = pin.FindChild(kPinModel)) model->SetLocalPosition(kPinModelPlace);
}

}  // namespace cr
