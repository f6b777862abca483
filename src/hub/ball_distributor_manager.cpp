#include "hub/ball_distributor_manager.h"

#include "hub/ball_movement.h"
#include "hub/idle_character.h"
#include "hub/template_copy.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kRiseSeconds = 0.25f;

bool Available(const ObjectRef& ball) { return ball && ball->activeSelf(); }

}  // namespace

void BallDistributorManager::Start() {
  idleMoneyManager = world().FindFirst<IdleCharacter>();
  const GameObject* first = rafBalls.empty() ? nullptr : rafBalls.front().get();
  const Prefab* prefab = first ? PlacedTemplate(*first) : nullptr;
  if (!idleMoneyManager || prefab == nullptr) return;
  copies_.Fill(world(), *prefab, nullptr, idleMoneyManager->maxBallCount,
               [](GameObject& copy) { copy.AddComponent<BallMovement>(); });
}

GameObject* BallDistributorManager::CopyOf(const GameObject& shelfBall) {
  const Vec3 at = shelfBall.position();
  // A row of one kind of ball takes its copies from the reserve; another kind is copied now.
  const Prefab* prefab = copies_.prefab();
  if (prefab != nullptr && PlacedTemplate(shelfBall) == prefab) return &copies_.Take(at, kIdentityRotation);
  GameObject* copy = CopyPlacedObject(shelfBall, at, kIdentityRotation);
  if (copy) copy->AddComponent<BallMovement>();
  return copy;
}

void BallDistributorManager::Update() {
  bool missing = false;
  for (const ObjectRef& ball : rafBalls) missing = missing || (ball && !ball->activeSelf());
  if (!missing) return;
  const auto now = static_cast<float>(world().time());
  if (now - lastInstantiateTime < kRestockSeconds) return;
  for (auto it = rafBalls.rbegin(); it != rafBalls.rend(); ++it) {
    if (*it && !(*it)->activeSelf()) {
      (*it)->SetActive(true);
      break;
    }
  }
  lastInstantiateTime = now;
}

void BallDistributorManager::GetBall() {
  if (!idleMoneyManager) return;
  IdleCharacter& character = *idleMoneyManager;
  GameObject* anchor = character.ballStackPoint.get();
  // A full stack takes no ball, so none leaves the shelf to be lost.
  if (anchor == nullptr || static_cast<int>(character.stackingBallList.size()) >= character.maxBallCount) return;
  GameObject* shelfBall = nullptr;
  for (const ObjectRef& ball : rafBalls)
    if (Available(ball)) {
      shelfBall = ball.get();
      break;
    }
  if (shelfBall == nullptr) return;
  GameObject* copy = CopyOf(*shelfBall);
  if (copy == nullptr) return;
  shelfBall->SetActive(false);
  copy->SetParent(anchor, true);
  character.stackingBallList.emplace_back(copy);
  const int n = static_cast<int>(character.stackingBallList.size());
  // The anchor's world height is added to the local offset as a plain number.
  const float height = anchor->position().y + static_cast<float>(n) * kStackStep;
  // The ball leaves the anchor when its rise ends, so the rise's last step still lands under the
  // anchor before the ball is free.
  const ObjectRef ball = copy;
  world().tweens().LocalMove(*copy, {0.0f, height, 0.0f}, kRiseSeconds).SetOwner(*this).OnComplete([ball] {
    if (GameObject* object = ball.get()) object->SetParent(nullptr, true);
  });
  auto& follow = *copy->GetComponent<BallMovement>();
  follow.index = n;
  follow.followedCube = anchor;
}

}  // namespace cr
