/*
 * Drives the main camera from the virtual cameras in the late phase. Each pass notes new
 * activations, moves the virtual cameras to their targets, chooses the live one and writes its
 * pose, or a blend toward it, to the main camera's object. The order matters: the choice needs
 * up-to-date recency, and the pose shown must be this frame's.
 */
#include "platform/camera_director.h"

#include <algorithm>

#include "platform/camera.h"

namespace cr {

namespace {

// The ease-in-out of camera blends.
float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

Vec3 FollowOffset(const VirtualCamera& camera) {
  if (!camera.orbit) return camera.followOffset;
  // Only the yaw turns the offset, so pitching the camera does not lift or lower its position.
  const float yaw = camera.gameObject().eulerAngles().y;
  return EulerToQuat({0.0f, yaw, 0.0f}) * camera.followOffset;
}

}  // namespace

// The first running camera tagged MainCamera wins over untagged ones set up earlier; without a
// tagged one the first running camera serves, and with none the result is null.
Camera* CameraDirector::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* camera : cameras_) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (first == nullptr) first = camera;
  }
  return first;
}

void CameraDirector::Add(Camera& camera) { cameras_.push_back(&camera); }
void CameraDirector::Remove(Camera& camera) { std::erase(cameras_, &camera); }

void CameraDirector::Add(VirtualCamera& camera) {
  // Makes the next late pass treat a camera that is already running as newly activated.
  camera.wasRunning_ = false;
  virtualCameras_.push_back(&camera);
}

void CameraDirector::Remove(VirtualCamera& camera) { std::erase(virtualCameras_, &camera); }

void CameraDirector::OnLate(World& /*world*/, float dt) {
  NoteActivations();
  MoveVirtualCameras();
  VirtualCamera* chosen = ChooseLive();
  Camera* main = mainCamera();
  if (chosen != live_.get()) {
    // From no live camera at all the main camera cuts; between two it blends.
    if (chosen && hadLive_ && main && chosen->blendTime > 0.0f)
      BeginBlend(chosen, main->gameObject());
    else
      blending_ = false;
    // Must follow BeginBlend, which still reads live_ as the outgoing camera.
    live_ = chosen;
  }
  // Kept apart from live_, which can read null once its camera is gone; the next camera then still
  // blends instead of cutting.
  hadLive_ = chosen != nullptr;
  if (chosen == nullptr || main == nullptr) return;
  const Pose shown = Shown(dt, *chosen);
  main->gameObject().SetPositionAndRotation(shown.position, shown.rotation);
}

void CameraDirector::NoteActivations() {
  for (VirtualCamera* camera : virtualCameras_) {
    const bool running = camera->isActiveAndEnabled();
    // Only the change from stopped to running counts, so re-enabling a camera puts it ahead of
    // others of equal priority.
    if (running && !camera->wasRunning_) camera->recency_ = NextRecency();
    camera->wasRunning_ = running;
  }
}

void CameraDirector::MoveVirtualCameras() {
  for (VirtualCamera* camera : virtualCameras_) {
    if (!camera->isActiveAndEnabled()) continue;
    // Position comes before rotation, because the look direction is measured from the place the
    // camera has just moved to.
    GameObject& object = camera->gameObject();
    if (const GameObject* target = camera->follow.get())
      object.SetPosition(camera->Follow(target->position()) + FollowOffset(*camera));
    if (const GameObject* target = camera->lookAt.get())
      object.SetRotation(LookRotation(target->position() - object.position()));
  }
}

// Highest priority first, then latest activation: of two cameras at priority 10 with recency 3 and
// 5, the second is live.
VirtualCamera* CameraDirector::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : virtualCameras_) {
    if (!camera->isActiveAndEnabled()) continue;
    if (best == nullptr || camera->priority_ > best->priority_ ||
        (camera->priority_ == best->priority_ && camera->recency_ > best->recency_))
      best = camera;
  }
  return best;
}

void CameraDirector::BeginBlend(VirtualCamera* incoming, const GameObject& mainObject) {
  // Mid-blend, or with the outgoing camera gone, start from what the main camera shows now.
  VirtualCamera* outgoing = blending_ ? nullptr : live_.get();
  blendFrom_ = outgoing;
  const GameObject& from = outgoing ? outgoing->gameObject() : mainObject;
  fromPose_ = {from.position(), from.rotation()};
  blending_ = true;
  blendStartsNow_ = true;
  blendElapsed_ = 0.0f;
  // Copied, so changing blendTime during a blend does not affect it. OnLate begins blends only for
  // times above zero, which keeps the division in Shown valid.
  blendDuration_ = incoming->blendTime;
}

CameraDirector::Pose CameraDirector::Shown(float dt, VirtualCamera& live) {
  const GameObject& to = live.gameObject();
  const Pose target{to.position(), to.rotation()};
  if (!blending_) return target;
  // Both ends may move during the blend; if the outgoing camera disappears, its last known pose
  // remains the start.
  if (const VirtualCamera* from = blendFrom_.get())
    fromPose_ = {from->gameObject().position(), from->gameObject().rotation()};
  // The first frame adds no time, so the blend opens exactly on the starting pose.
  if (blendStartsNow_)
    blendStartsNow_ = false;
  else
    blendElapsed_ += dt;
  const float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
  if (t >= 1.0f) {
    blending_ = false;
    return target;
  }
  // A quarter of the way through in time, s is about 0.156, so the move starts gently.
  const float s = Smoothstep(t);
  return {glm::mix(fromPose_.position, target.position, s), Slerp(fromPose_.rotation, target.rotation, s)};
}

}  // namespace cr
