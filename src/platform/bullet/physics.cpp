// The physics system's entry points: finding it on a world and installing it.
#include <memory>

#include "platform/bullet/bullet_physics.h"

namespace cr {

Physics* Physics::Of(const World& world) { return world.GetSystem<Physics>(); }

Physics& InstallPhysics(World& world) {
  if (Physics* installed = Physics::Of(world)) return *installed;
  auto& physics = static_cast<BulletPhysics&>(world.AddSystem(std::make_unique<BulletPhysics>(world)));
  physics.AdoptExisting();
  return physics;
}

}  // namespace cr
