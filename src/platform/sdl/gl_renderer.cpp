#include "platform/sdl/gl_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sdl/ui_builder.h"
#include "platform/world.h"

namespace cr {

namespace {

// Screen-canvas objects keep whatever z their transforms give them; this depth range takes any
// sane value without clipping.
constexpr float kScreenDepth = 100000.0f;
const Color kProblemBand(0.55f, 0.05f, 0.05f, 0.9f);
const Color kOverlayBand(0.0f, 0.0f, 0.0f, 0.6f);

}  // namespace

bool GlRenderer::Init(const std::string& fontPath, const std::filesystem::path& programCache, std::string& error) {
  if (!font_.Load(fontPath, fontWarning_)) fontWarning_ = "text is not drawn: " + fontWarning_;
  programs_ = std::make_unique<ProgramCache>(programCache);
  return scene_.Init(*programs_, error) && ui_.Init(font_, *programs_, error);
}

void GlRenderer::Draw(World& world, GLuint framebuffer, int surfaceWidth, int surfaceHeight) {
  const Vec2 screen = world.screenSize();
  const ScreenMapping mapping(screen, surfaceWidth, surfaceHeight);
  collector_.Collect(world, frame_);
  BuildUi(world, screen);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  Clear(mapping, surfaceWidth, surfaceHeight);
  scene_.Draw(frame_, framebuffer, mapping.viewport());
  if (frame_.hasCamera) ui_.Draw(worldBatch_, frame_.camera.projection * frame_.camera.view);
  // Screen canvases cover everything: tested against a depth cleared to the far plane rather than
  // drawn without the test, they take the world canvases' pipeline state, and a driver that
  // compiles shaders for each state (a software one does, at the first draw) compiles it once.
  glClear(GL_DEPTH_BUFFER_BIT);
  ui_.Draw(screenBatch_, glm::ortho(0.0f, screen.x, 0.0f, screen.y, -kScreenDepth, kScreenDepth));
}

void GlRenderer::BuildUi(World& world, Vec2 screenSize) {
  worldBatch_.Clear();
  screenBatch_.Clear();
  if (frame_.hasCamera) particles_.Build(world, frame_.camera, worldBatch_);
  drawList_.Build(world);
  const UiBuilder builder(font_);
  builder.Build(drawList_, frame_, worldBatch_, screenBatch_);
  builder.AddNotice(notice_, screenSize, screenBatch_);
  const float belowProblem = builder.AddPanel(problem_, screenSize, screenSize.y, kProblemBand, screenBatch_);
  builder.AddPanel(overlay_, screenSize, belowProblem, kOverlayBand, screenBatch_);
}

void GlRenderer::Clear(const ScreenMapping& mapping, int surfaceWidth, int surfaceHeight) const {
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, surfaceWidth, surfaceHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const PixelRect& v = mapping.viewport();
  const Color sky = frame_.hasCamera ? frame_.camera.background : Color(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.width, v.height);
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glViewport(v.x, v.y, v.width, v.height);
}

}  // namespace cr
