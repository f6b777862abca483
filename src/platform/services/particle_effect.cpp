/*
 * Runs a burst of particles: Play gives them one shared origin and randomly spread velocities, and
 * Simulate moves them until their age reaches the lifetime. Play may be called directly or reached
 * from Simulate through two pending flags, one for playOnAwake and one for a queued request.
 * DestroyIfDone removes the object once its own burst and those beneath it are over.
 */
#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/effects.h"
#include "platform/services/effect_system.h"

namespace cr {

void ParticleEffect::Play() {
  awaitingFirstRun_ = false;
  playQueued_ = false;
  // A negative count becomes 0 here, since the cast would turn -1 into a huge size.
  particles_.resize(static_cast<std::size_t>(std::max(count, 0)));
  const GameObject& self = gameObject();
  const Vec3 origin = self.position();
  const Quat rotation = self.rotation();
  Random& random = world().random();
  // Directions uniform over the cap of the unit sphere within `spread` of local up.
  const float cosSpread = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
  for (Particle& particle : particles_) {
    // Equal steps of height cover equal areas of a sphere, so the cosine is drawn, not the angle:
    // at spread 90 a draw of 0.25 gives 0.75.
    const float cosTheta = 1.0f - random.Value() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vec3 direction{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    particle = {origin, rotation * direction * speed};
  }
  age_ = 0.0f;
  playing_ = true;
  played_ = true;
  Wake();
}

void ParticleEffect::PlayInNextAnimate() {
  awaitingFirstRun_ = false;
  playing_ = false;
  playQueued_ = true;
  Wake();
}

// Before the first Simulate this also cancels playOnAwake. played_ is kept, so a burst cut short
// still counts as done.
void ParticleEffect::Stop() {
  awaitingFirstRun_ = false;
  playQueued_ = false;
  playing_ = false;
}

void ParticleEffect::Wake() {
  if (system_) system_->Wake(*this);
}

void ParticleEffect::Awake() {
  system_ = world().GetSystem<EffectSystem>();
  assert(system_ && "ParticleEffect: this world has no effect system; call InstallServices(world) first");
  if (system_) system_->Add(*this);
  particles_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  awaitingFirstRun_ = true;
}

void ParticleEffect::OnValidate() {
  // Fields are set when the scene is built; an effect first set up in play finds its room made.
  particles_.reserve(static_cast<std::size_t>(std::max(count, 0)));
}

void ParticleEffect::OnDestroy() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void ParticleEffect::Simulate(float dt) {
  // Reading playOnAwake here instead of in Awake lets a Play or Stop made in between take its
  // place.
  if (awaitingFirstRun_) {
    awaitingFirstRun_ = false;
    if (playOnAwake) Play();
  }
  if (playQueued_) Play();
  if (playing_) {
    age_ += dt;
    for (Particle& particle : particles_) {
      particle.velocity += gravity * dt;
      particle.position += particle.velocity * dt;
    }
    if (age_ >= lifetime) playing_ = false;
  }
}

void ParticleEffect::DestroyIfDone() {
  if (destroyWhenDone && played_ && !playing_ && SubtreeDone(gameObject())) world().Destroy(gameObject());
}

bool ParticleEffect::SubtreeDone(const GameObject& object) const {
  for (const auto& component : object.components()) {
    const auto* effect = dynamic_cast<const ParticleEffect*>(component.get());
    // A disabled or inactive effect does not hold up the removal.
    if (effect && effect != this && effect->isActiveAndEnabled() && effect->isPlaying()) return false;
  }
  return std::all_of(object.children().begin(), object.children().end(),
                     [this](const GameObject* child) { return SubtreeDone(*child); });
}

}  // namespace cr
