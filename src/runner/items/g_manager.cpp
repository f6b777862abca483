/*
 * Fills the label and effect pools once in Start, so that the Create calls made during play only
 * draw on them. It also keeps the finish row's last place in _ref, which each FinishStack call
 * moves on.
 */
#include "runner/items/g_manager.h"

#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/vibrations.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "runner/items/stackable.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {

constexpr float kFinishJumpPower = 10.0f;
constexpr float kFinishJumpTime = 0.3f;

}  // namespace

void GManager::Start() {
  if (const Prefab* label = PlusText.get()) PlusTextList.Fill(*this, *label, plusTextPoolCount);
  FillEffects();
  World& w = world();
  FinishCam = NamedObjects::Find(w, ObjectNames::CamFinish);
  _PlayerX = w.FindFirst<PlayerX>();
  // Without this object the row is counted from the world origin.
  if (const GameObject* start = NamedObjects::Find(w, ObjectNames::FinishBallRefX)) _ref = start->position();
}

void GManager::CreatePlusText(Vec3 pos, int amount) {
  // A label that could not be shown causes no vibration either.
  if (!PlusTextList.Show(pos, FinishCam.get(), amount)) return;
  if (!_PlayerX || !_PlayerX->isFinished) Vibrations::Light(world());
}

void GManager::FillEffects() {
  std::vector<Stackable*> items;
  world().FindAll(items, true);
  // A level with 40 items gets 48 copies of each effect.
  const int count = static_cast<int>(items.size()) + kSpareEffects;
  if (const Prefab* smoke = SmokeVFX.get()) SmokeEffects.Fill(*this, *smoke, count);
  if (const Prefab* stone = PunchinStoneVFX.get()) PunchinStoneEffects.Fill(*this, *stone, count);
  if (const Prefab* confetti = ConfettiVFX.get()) ConfettiEffects.Fill(*this, *confetti, count);
}

void GManager::CreateSmokeVFX(Vec3 pos) { SmokeEffects.Play(pos); }

void GManager::CreatePunchinStoneVFX(Vec3 pos) { PunchinStoneEffects.Play(pos); }

void GManager::CreateConfettiVFX(Vec3 pos) { ConfettiEffects.Play(pos); }

void GManager::FinishStack(GameObject& ball) {
  // Moves on before the jump, so the first ball lands 3.5 units past the start and the second 7,
  // even if the first is still in the air.
  _ref.z += kFinishRowStep;
  world().tweens().Jump(ball, _ref, kFinishJumpPower, 1, kFinishJumpTime).SetEase(Ease::Linear);
  ++FinishStackCnt;
}

}  // namespace cr
