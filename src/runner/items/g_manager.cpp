#include "runner/items/g_manager.h"

#include "frame/named_objects.h"
#include "frame/object_names.h"
#include "frame/vibrations.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "runner/player/player_x.h"

namespace cr {

namespace {

constexpr float kFinishJumpPower = 10.0f;
constexpr float kFinishJumpTime = 0.3f;

}  // namespace

void GManager::Start() {
  if (const Prefab* label = PlusText.get()) PlusTextList.Fill(*this, *label, plusTextPoolCount);
  World& w = world();
  FinishCam = NamedObjects::Find(w, ObjectNames::CamFinish);
  _PlayerX = w.FindFirst<PlayerX>();
  if (const GameObject* start = NamedObjects::Find(w, ObjectNames::FinishBallRefX)) _ref = start->position();
}

void GManager::CreatePlusText(Vec3 pos, int amount) {
  if (!PlusTextList.Show(pos, FinishCam.get(), amount)) return;
  if (!_PlayerX || !_PlayerX->isFinished) Vibrations::Light(world());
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
