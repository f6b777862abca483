#include "platform/virtual_camera.h"

#include <cassert>

#include "platform/camera_director.h"

namespace cr {

void VirtualCamera::SetPriority(int priority) {
  priority_ = priority;
  if (director_) recency_ = director_->NextRecency();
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
