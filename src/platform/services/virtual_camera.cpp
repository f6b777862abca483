/*
 * Registers a virtual camera with the world's director and keeps a followed point within a dead
 * zone of its target.
 */
#include "platform/virtual_camera.h"

#include <cassert>

#include "platform/camera_director.h"

namespace cr {

void VirtualCamera::SetPriority(int priority) {
  priority_ = priority;
  if (director_) recency_ = director_->NextRecency();
}

Vec3 VirtualCamera::Follow(Vec3 target) {
  if (!hasFollowed_) followed_ = target;
  hasFollowed_ = true;
  // The limits come last and win: dead zone 2 and target 5 pull 0 to 3, or to 2.5 if followMax is
  // 2.5.
  followed_ = glm::clamp(glm::clamp(followed_, target - followDeadZone, target + followDeadZone), followMin, followMax);
  return followed_;
}

void VirtualCamera::Awake() {
  director_ = world().GetSystem<CameraDirector>();
  assert(director_ && "VirtualCamera: this world has no camera director; call InstallServices(world) first");
  if (director_) director_->Add(*this);
}

void VirtualCamera::OnDestroy() {
  if (director_) director_->Remove(*this);
  director_ = nullptr;
}

}  // namespace cr
