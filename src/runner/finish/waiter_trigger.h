#pragma once
// WaiterTrigger: a trigger volume across the road in the waiters' area. The first time the runner
// enters it, it makes the one call of the scene's WaiterManager it was set up for. A level places
// one WaiterProcessBegin volume before the first waiter, then for each waiter a WaiterThrow
// volume where the runner reaches it and a WaiterEnd volume a little further on. Chained items
// running ahead of the runner pass through without effect.
#include "platform/physics.h"
#include "platform/scene.h"

namespace cr {

class WaiterTrigger : public Component {
 public:
  /// Which WaiterManager operation the volume calls.
  enum class Call { WaiterProcessBegin, WaiterThrow, WaiterEnd };

  /// Default WaiterProcessBegin.
  Call call = Call::WaiterProcessBegin;
  /// The waiter served by WaiterThrow and WaiterEnd volumes.
  ObjectRef waiter;

  void OnTriggerEnter(Collider& other) override;

 private:
  bool used_ = false;
};

}  // namespace cr
