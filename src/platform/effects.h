#pragma once
// ParticleEffect: a burst of particles, simulated as plain data in the animate phase (after the
// tweens) for the renderer to draw as small camera-facing squares.
//
// A burst starts every particle at the effect's position at once, flying off within `spread`
// degrees of the object's up axis at `speed`, pulled by `gravity`; the whole burst lives
// `lifetime` seconds (the renderer fades it by age / lifetime). Particles live in a pool kept by
// the effect and reused by every burst, so playing and simulating allocate nothing once the
// pool has grown to `count`. Particles move in world space: moving the effect afterwards leaves
// the burst where it was.
//
// An effect template that should remove itself sets destroyWhenDone: once its burst is over and
// no effect under its object is still playing, the effect's object is destroyed.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/assets.h"
#include "platform/scene.h"

namespace cr {

class EffectSystem;

/// One live particle, world space.
struct Particle {
  Vec3 position{0.0f};
  /// World units per second.
  Vec3 velocity{0.0f};
};

class ParticleEffect : public Component {
 public:
  /// Particles per burst. Default 20.
  int count = 20;
  /// Starting speed, world units per second. Default 5.
  float speed = 5.0f;
  /// Seconds a burst lasts. Default 1.
  float lifetime = 1.0f;
  Color color{1.0f};
  /// Particle edge length, world units. Default 0.25.
  float size = 0.25f;
  /// Acceleration of every particle, world units per second squared. Default (0, -9.81, 0).
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Half-angle of the cone of directions around the object's up axis, degrees; 180 sends
  /// particles every way. Default 180.
  float spread = 180.0f;
  /// Plays a burst in the first animate phase after set-up. Default true.
  bool playOnAwake = true;
  /// Destroys the effect's object once the burst and every effect under the object are done.
  /// Set it before the effect is set up or played: an effect that is done and idle is looked
  /// at again only when it next plays. Default false.
  bool destroyWhenDone = false;

  /// Starts a burst now, replacing one still playing.
  void Play();
  /// Starts a burst in the next animate phase, as a new copy with playOnAwake does: a reused
  /// effect then draws its particles at the same point of the frame as a fresh one.
  void PlayInNextAnimate();
  /// Ends a burst in flight and drops a start still waiting for an animate phase (the one on
  /// set-up included): the effect stays idle until played, as a pool's spare copy does.
  void Stop();
  /// A burst is in flight or waiting for an animate phase to start it.
  bool isPlaying() const { return playing_ || playQueued_ || (awaitingFirstRun_ && playOnAwake); }
  /// The live particles; empty when not playing.
  std::span<const Particle> particles() const { return {particles_.data(), playing_ ? particles_.size() : 0}; }
  /// Seconds since the burst started.
  float age() const { return age_; }

  void Awake() override;
  void OnValidate() override;
  void OnDestroy() override;

 private:
  friend class EffectSystem;

  /// One animate-phase step of `dt` seconds.
  void Simulate(float dt);
  /// Destroys the object when destroyWhenDone and everything under it has finished; called
  /// once every effect has been simulated, so the order of effects does not matter.
  void DestroyIfDone();
  bool SubtreeDone(const GameObject& object) const;
  /// Something for the animate phase to do: a start waiting, a burst in flight, or a removal
  /// to look for.
  bool HasWork() const { return awaitingFirstRun_ || playQueued_ || playing_ || destroyWhenDone; }
  void Wake();

  std::vector<Particle> particles_;
  float age_ = 0.0f;
  bool playing_ = false;
  /// Set up but not yet simulated: playOnAwake is read then, so code that sets fields right
  /// after adding the component is heard.
  bool awaitingFirstRun_ = false;
  bool played_ = false;
  bool playQueued_ = false;
  EffectSystem* system_ = nullptr;
  std::uint64_t order_ = 0;  // set-up order, which the system walks in
  bool busy_ = false;        // on the system's walk
};

}  // namespace cr
