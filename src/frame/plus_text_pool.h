#pragma once
// PlusTextPool: the floating "+$" price labels, copies of one label template made once when the
// scene starts and reused. A label shown stays out of the pool for a second; a new label close
// to the last one hides the last one, so a quick run of gains reads as one rising label.
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class PlusTextPool {
 public:
  /// Seconds a label stays out of the pool.
  static constexpr float kLabelTime = 1.0f;
  /// A new label closer than this (world units) to the last one hides the last one.
  static constexpr float kOverlapDistance = 5.0f;

  /// Makes `count` inactive copies of `label` (whose child 0 carries a WorldText) under the
  /// host's object; the host runs the labels' return to the pool.
  void Fill(Component& host, const Prefab& label, int count);
  /// Shows "+$amount" at `pos`, turned about y the way `camera` looks (as the template has it
  /// without one); false when every label is out.
  bool Show(Vec3 pos, const GameObject* camera, int amount);

  /// Labels free to use, the one free longest first.
  const std::vector<ObjectRef>& freeLabels() const { return free_; }

 private:
  Routine GetBackToPool(ObjectRef label);

  Component* host_ = nullptr;
  std::vector<ObjectRef> free_;
  ObjectRef last_;
};

}  // namespace cr
