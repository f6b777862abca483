#pragma once
// A depth map rendered from the sun, so objects cast shadows onto the road and each other.
#include <epoxy/gl.h>

#include "platform/maths.h"

namespace cr {

/// The depth texture and its framebuffer. The map covers a square area around a focus point in
/// front of the camera, where shadows help the player read depth; beyond it nothing is shadowed.
class ShadowMap {
 public:
  /// Texels on a side: at the 60-unit square this is 6 cm a texel, soft enough with the 4-tap
  /// filter, and a quarter of the fill a software renderer pays for 2048.
  static constexpr int kResolution = 1024;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// World to the light's clip space for a map centred on `focus` and `radius` world units
  /// across to each side. The centre snaps to whole texels, so shadows do not shimmer as the
  /// camera moves.
  static Mat4 FitLight(Vec3 direction, Vec3 focus, float radius);

  /// Binds the map as the target and clears it; the caller draws depth only.
  void BeginRender() const;
  /// Binds the depth texture, with comparison on, to texture unit `unit`.
  void BindTexture(int unit) const;

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace cr
