#include "runner/items/g_manager.h"

#include <array>
#include <charconv>
#include <string_view>

#include "frame/object_names.h"
#include "frame/vibrations.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {

constexpr float kFinishJumpPower = 10.0f;
constexpr float kFinishJumpTime = 0.3f;

// "+$" and the amount in plain decimal digits, written into `out` without touching the heap.
std::string_view PlusLabel(std::array<char, 16>& out, int amount) {
  out[0] = '+';
  out[1] = '$';
  const auto end = std::to_chars(out.data() + 2, out.data() + out.size(), amount).ptr;
  return {out.data(), static_cast<std::size_t>(end - out.data())};
}

}  // namespace

void GManager::Start() {
  InstantiatePlusTextPool();
  World& w = world();
  FinishCam = w.Find(ObjectNames::CamFinish);
  _PlayerX = w.FindFirst<PlayerX>();
  if (const GameObject* start = w.Find(ObjectNames::FinishBallRefX)) _ref = start->position();
}

void GManager::InstantiatePlusTextPool() {
  const Prefab* label = PlusText.get();
  if (label == nullptr) return;
  PlusTextList.reserve(static_cast<std::size_t>(plusTextPoolCount));
  for (int i = 0; i < plusTextPoolCount; ++i) {
    GameObject& copy = world().Instantiate(*label);
    copy.SetParent(&gameObject(), true);
    copy.SetActive(false);
    PlusTextList.emplace_back(&copy);
  }
}

void GManager::CreatePlusText(Vec3 pos, int amount) {
  if (PlusTextList.empty()) return;
  const ObjectRef taken = PlusTextList.front();
  PlusTextList.erase(PlusTextList.begin());
  GameObject* label = taken.get();
  if (label == nullptr) return;

  label->SetPosition(pos);
  if (label->childCount() > 0) {
    if (auto* text = label->GetChild(0)->GetComponent<WorldText>()) {
      std::array<char, 16> buffer{};
      text->SetText(PlusLabel(buffer, amount));
    }
  }
  const Vec3 angles = label->eulerAngles();
  label->SetEulerAngles({angles.x, FinishCamYaw(*label), angles.z});
  label->SetActive(true);
  StartRoutine(GetBackToPool(taken));

  if (!_PlayerX || !_PlayerX->isFinished) Vibrations::Light(world());
  if (GameObject* previous = old.get(); previous && glm::distance(previous->position(), pos) < kOverlapDistance)
    previous->SetActive(false);
  old = taken;
}

float GManager::FinishCamYaw(const GameObject& label) const {
  if (const GameObject* cam = FinishCam.get()) return cam->eulerAngles().y;
  return label.eulerAngles().y;
}

Routine GManager::GetBackToPool(ObjectRef g) {
  co_await Wait(kLabelTime);
  if (GameObject* label = g.get()) {
    label->SetActive(false);
    PlusTextList.push_back(g);
  }
}

void GManager::CreateSmokeVFX(Vec3 pos) { CreateEffect(SmokeVFX, pos); }

void GManager::CreatePunchinStoneVFX(Vec3 pos) { CreateEffect(PunchinStoneVFX, pos); }

void GManager::CreateConfettiVFX(Vec3 pos) { CreateEffect(ConfettiVFX, pos); }

void GManager::CreateEffect(const PrefabRef& effect, Vec3 pos) {
  if (const Prefab* prefab = effect.get()) world().Instantiate(*prefab, pos, kIdentityRotation);
}

void GManager::FinishStack(GameObject& ball) {
  _ref.z += kFinishRowStep;
  world().tweens().Jump(ball, _ref, kFinishJumpPower, 1, kFinishJumpTime).SetEase(Ease::Linear);
  ++FinishStackCnt;
}

}  // namespace cr
