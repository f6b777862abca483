#pragma once
// BallDistributorManager: a ball shelf. Its display balls are available while active. A
// hand-over gives the character a copy of the first available ball and hides that one; every
// 6 s the last missing ball of the row comes back. The copies handed over are made when the
// scene starts, as many as the character can carry.
#include <vector>

#include "frame/copy_reserve.h"
#include "platform/scene.h"

namespace cr {

class IdleCharacter;

class BallDistributorManager : public Component {
 public:
  /// The display balls in shelf order (level editor). Each is a copy of a template with the
  /// template's name; the balls handed over are made from that template.
  std::vector<ObjectRef> rafBalls;
  /// The scene's character; found when the scene starts.
  Ref<IdleCharacter> idleMoneyManager;
  /// Game time of the last restock, seconds.
  float lastInstantiateTime = 0.0f;

  /// Seconds between restocks.
  static constexpr float kRestockSeconds = 6.0f;
  /// Height step between carried balls, in the stack anchor's local units.
  static constexpr float kStackStep = 7.6f;

  /// Hands one ball to the character; nothing when the shelf is empty or the stack is full.
  void GetBall();

  void Start() override;
  void Update() override;

 private:
  GameObject* CopyOf(const GameObject& shelfBall);

  CopyReserve copies_;
};

}  // namespace cr
