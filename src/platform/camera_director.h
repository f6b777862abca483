#pragma once
// CameraDirector: the engine system that picks the live virtual camera in the late phase (after
// the parent constraints) and drives the main camera's transform from it, blending on a change.
// Installed by InstallServices (services.h); reach it with world.GetSystem<CameraDirector>().
//
// Timing of a blend: in the late phase of the frame in which the change is seen the main camera
// still shows the outgoing pose (t = 0); each later frame adds its frame time, so after s seconds
// t = s / blendTime. The outgoing pose keeps moving if the outgoing camera does; when a change
// comes mid-blend, the new blend starts from the pose shown at that moment.
#include <cstdint>
#include <vector>

#include "platform/maths.h"
#include "platform/scene.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"

namespace cr {

class Camera;

class CameraDirector final : public System {
 public:
  /// After the parent constraints (order 100).
  int order() const override { return 200; }
  void OnLate(World& world, float dt) override;

  /// The virtual camera shown now (chosen in the last late phase); none before the first.
  VirtualCamera* liveCamera() const { return live_.get(); }
  /// Whether the main camera is between two virtual cameras.
  bool isBlending() const { return blending_; }
  /// See Camera::Main.
  Camera* mainCamera() const;

  /// Cameras join at set-up and leave when destroyed; the components do this themselves.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  /// A number larger than every earlier one: how virtual cameras order their recency.
  std::uint64_t NextRecency() { return ++recency_; }

 private:
  struct Pose {
    Vec3 position{0.0f};
    Quat rotation{kIdentityRotation};
  };

  void NoteActivations();
  void MoveVirtualCameras();
  VirtualCamera* ChooseLive() const;
  void BeginBlend(VirtualCamera* incoming, const GameObject& mainObject);
  Pose Shown(float dt, VirtualCamera& live);

  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  std::uint64_t recency_ = 0;

  bool blending_ = false;
  bool blendStartsNow_ = false;
  Ref<VirtualCamera> blendFrom_;
  Pose fromPose_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
};

}  // namespace cr
