#include "platform/sdl/shadow_map.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cr {

namespace {

// Depth the light's box reaches in front of and behind the focus, world units: enough for
// tall models and for casters standing between the sun and the focus area.
constexpr float kDepthReach = 150.0f;

}  // namespace

ShadowMap::ShadowMap() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kResolution, kResolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

Mat4 ShadowMap::FitLight(Vec3 direction, Vec3 focus, float radius) {
  const Vec3 dir = glm::normalize(direction);
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAt(Vec3(0.0f), dir, up);
  Vec3 centre = Vec3(view * Vec4(focus, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(kResolution);
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  // The view looks down -z: depth in front of the origin is -z.
  const Mat4 box = glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                              -centre.z - kDepthReach, -centre.z + kDepthReach);
  return box * view;
}

void ShadowMap::BeginRender() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kResolution, kResolution);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindTexture(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace cr
