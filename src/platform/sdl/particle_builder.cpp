/*
 * Gathers the world's particle effects anew on each call and appends one square per particle to
 * the caller's batch, spanned by the camera's right and up vectors.
 */
#include "platform/sdl/particle_builder.h"

#include <algorithm>

#include "platform/effects.h"
#include "platform/world.h"

namespace cr {

void ParticleBuilder::Build(World& world, const CameraFrame& camera, UiBatch& worldBatch) {
  effects_.clear();
  world.FindAll(effects_);
  for (const ParticleEffect* effect : effects_) {
    if (!effect->enabled() || effect->particles().empty()) continue;
    // Age 0.5 of lifetime 2 gives 0.75; a lifetime of 0 or less avoids the division and never
    // fades.
    const float fade = effect->lifetime > 0.0f ? 1.0f - std::clamp(effect->age() / effect->lifetime, 0.0f, 1.0f) : 1.0f;
    Color color = effect->color;
    color.a *= fade;
    // The negated comparisons also skip a NaN alpha or size.
    if (!(color.a > 0.0f) || !(effect->size > 0.0f)) continue;
    const Vec3 right = camera.right * (effect->size * 0.5f);
    const Vec3 up = camera.up * (effect->size * 0.5f);
    const Vec2 size{effect->size};
    for (const Particle& p : effect->particles())
      worldBatch.AddShape({p.position - right - up, p.position - right + up, p.position + right + up, p.position + right - up},
                          size, UiShape::Rect, color);
  }
}

}  // namespace cr
