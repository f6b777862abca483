#pragma once
// ChainLink: what a game mode other than the runner may ask of an item's chain link. The runner
// implements the chain (PlatformManager); the bowling mode's items only take themselves out of it
// at the finish or cut it at an obstacle, so they reach the link through this base.
#include "platform/scene.h"

namespace cr {

class ChainLink : public Component {
 public:
  /// Stops following the chain and leaves the chain list without re-linking the entry behind.
  /// The runner's own lead item is left alone.
  virtual void DeactiveParentConstraintForFinish() = 0;
  /// Throws this item and every later entry of the chain list out of the chain.
  virtual void ThrowPlatforms() = 0;
};

}  // namespace cr
