#pragma once
// EffectPool: copies of one particle-effect template made when the scene starts and reused, so
// showing an effect during play builds nothing. A copy is free again once every effect in it has
// finished its burst. A reused copy plays in the next animate phase, where a fresh copy plays
// its first burst, so the particles of a frame draw their random numbers at the same point.
// With every copy busy, one more is made the usual way (and removes itself when done).
#include <cstddef>
#include <vector>

#include "platform/effects.h"
#include "platform/scene.h"

namespace cr {

class EffectPool {
 public:
  /// Makes `count` inactive copies of `effect` under the host's object.
  void Fill(Component& host, const Prefab& effect, int count);
  /// Plays the effect at `pos` from a free copy.
  void Play(Vec3 pos);

 private:
  struct Copy {
    ObjectRef object;
    std::vector<ParticleEffect*> effects;
  };

  bool IsFree(const Copy& copy) const;

  World* world_ = nullptr;
  const Prefab* prefab_ = nullptr;
  std::vector<Copy> copies_;
  std::size_t next_ = 0;
};

}  // namespace cr
