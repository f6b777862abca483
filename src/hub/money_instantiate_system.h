#pragma once
// MoneyInstantiateSystem: the short money stream shown at the character after a pad payment.
// Each play emits eight copies of its child "PathMoney" at its child "PathInstantiatePoint",
// 0.05 s apart, each gone 0.65 s after it appears. A spawner plays once it starts; the
// character's pooled spawners play again each time they are taken. The eight copies are made
// the first time the spawner plays or is prepared, and wait inactive between plays.
#include <array>

#include "frame/copy_pool.h"
#include "platform/scene.h"

namespace cr {

class MoneyInstantiateSystem : public Component {
 public:
  /// The child "PathMoney": a copy of a template with the template's name, placed inactive.
  ObjectRef pathMoney;
  /// The child "PathInstantiatePoint": where the copies appear.
  ObjectRef moneySpawnPoint;

  static constexpr int kCopies = 8;
  static constexpr float kInterval = 0.05f;
  static constexpr float kCopyLifetime = 0.65f;

  /// Finds the children and makes the copies, so a later play builds nothing.
  void Prepare();
  /// Starts the stream from its first copy; copies still shown from an earlier play go.
  void Play();

  void Start() override;
  void Update() override;

 private:
  void EmitDue(double now);

  CopyPool copies_;
  bool prepared_ = false;
  bool played_ = false;
  double playedAt_ = 0.0;
  int emitted_ = kCopies;
  std::array<ObjectRef, kCopies> shown_{};
  std::array<double, kCopies> shownAt_{};
};

}  // namespace cr
