#pragma once
// VirtualCamera: one candidate placement of the main camera. The camera director shows the live
// one: the running virtual camera with the highest priority; of several with the same priority,
// the one most recently enabled, activated or given its priority. A change of live camera blends
// the main camera's position and rotation with 3t^2 - 2t^3 over the incoming camera's blendTime.
//
// The virtual camera's own object carries its pose. With a follow target the director sets that
// object's position to the target's plus followOffset each late phase; with a lookAt target it
// turns the object to face it. The point followed trails the target only as far as needed to keep
// the target within followDeadZone of it, and stays inside [followMin, followMax]: a camera over a
// small map holds still while the character walks about its middle and stops at the map's edges
// rather than showing what lies beyond. Without them the object stays where it is (and can be tweened).
// An orbiting camera turns its followOffset by its own yaw, so turning its yaw swings it round
// the target, which stays in view, instead of turning it on the spot.
#include <cstdint>

#include "platform/scene.h"

namespace cr {

class CameraDirector;
class Registry;

class VirtualCamera : public Component {
 public:
  /// Far beyond any level: the default follow bounds, which never clamp.
  static constexpr float kFollowUnbounded = 1e6f;

  /// Object whose position the camera keeps, plus followOffset; none: the camera stays put.
  ObjectRef follow;
  /// Offset from the follow target in world axes, world units. Default (0, 0, 0).
  Vec3 followOffset{0.0f};
  /// Lowest and highest point the camera follows to, per world axis, world units: the target's
  /// position is clamped into them before followOffset is added. Equal bounds on an axis hold the
  /// camera still along it. Default -1e6 and 1e6 on every axis, that is, no bound.
  Vec3 followMin{-kFollowUnbounded};
  Vec3 followMax{kFollowUnbounded};
  /// How far the target may stray from the point followed, per world axis, world units, before
  /// that point moves after it. Default (0, 0, 0): the camera keeps the target exactly.
  Vec3 followDeadZone{0.0f};
  /// followOffset is turned about the vertical by the camera object's yaw (the offset is as
  /// written at yaw 0). Default false.
  bool orbit = false;
  /// Object the camera turns to face; none: the object's own rotation is kept.
  ObjectRef lookAt;
  /// Seconds the main camera takes to blend to this camera when it becomes live; 0 cuts.
  /// Default 2.
  float blendTime = 2.0f;

  /// Higher shows first. Default 10.
  int priority() const { return priority_; }
  /// Sets the priority. Even when unchanged, this camera counts as the most recent of its
  /// priority, so it wins a tie.
  void SetPriority(int priority);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class CameraDirector;
  friend void RegisterServiceComponents(Registry& registry);

  /// The point followed for a target at `target`, moved as the dead zone and bounds allow.
  Vec3 Follow(Vec3 target);

  int priority_ = 10;
  /// The point followed in the last late phase; none before the first.
  Vec3 followed_{0.0f};
  bool hasFollowed_ = false;
  /// Recency of the last enable, activation or priority change; larger is more recent.
  std::uint64_t recency_ = 0;
  bool wasRunning_ = false;
  CameraDirector* director_ = nullptr;
};

}  // namespace cr
