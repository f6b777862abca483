/*
 * Each item handed over is recorded, then slid along x by a tween whose completion calls Slid. The
 * record decides when to close: only the newest item's arrival plays the closing state.
 */
#include "runner/items/sell_machine.h"

#include "platform/animation.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

void SellMachine::Start() {
  Ref = gameObject().FindChild("ref");
  SoldRocks.reserve(kSoldRoom);  // so that selling allocates nothing in play
}

void SellMachine::SellThis(GameObject& ball) {
  // The callback runs half a second later, so it carries an ObjectRef, which Slid checks before
  // destroying the item.
  const ObjectRef handed(&ball);
  SoldRocks.push_back(handed);
  world().sounds().Play(SoundEffect::Sale);
  PlayState("SellMachine");
  const float targetX = Ref ? Ref->position().x : ball.position().x;
  world().tweens().MoveX(ball, targetX, kSlideTime).SetEase(Ease::Linear).SetOwner(*this).OnComplete([this, handed] {
    Slid(handed);
  });
}

void SellMachine::Slid(ObjectRef ball) {
  // If A arrives at 0 s and B at 0.2 s, A ends its slide at 0.5 s while B is newest, so the
  // machine stays open until 0.7 s. The list can't be empty here, since SellThis adds the item
  // first.
  if (SoldRocks.back() == ball) PlayState("SellMachine_Close");
  if (GameObject* object = ball.get()) world().Destroy(*object);
}

void SellMachine::PlayState(const char* state) const {
  const GameObject* model = gameObject().FindChild("SellMachine");
  if (Animator* animator = model ? model->GetComponent<Animator>() : nullptr) animator->Play(state);
}

}  // namespace cr
