/*
 * Draws batches of UI quads with one shader program, one vertex array and one font texture. Init
 * builds the program and the GL objects and has to succeed before Draw, which returns at once for
 * an empty batch. Draw binds the vertex array, has Upload copy the vertices and grow the buffers
 * if needed, then issues a single indexed call. The capacities kept between calls let a later
 * batch that fits reuse the same storage.
 */
#include "platform/sdl/ui_pass.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/font_atlas.h"
#include "platform/sdl/mip_level.h"
#include "platform/sdl/ui_shaders.h"

namespace cr {

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into it,
// hence the cast. Both the vertex array and the vertex buffer must be bound before this call.
void Attribute(GLuint index, GLint components, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
}

// Uploads the atlas with a full mip chain, halving until both sides are 1: 8x2 gives 4x1, 2x1,
// then 1x1. A font that is not loaded becomes one zero texel, which the shader reads as alpha 0.
GLuint UploadFont(const FontAtlas& font) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are one byte per texel with no padding; the default alignment of 4 would skew levels
  // whose width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<std::uint8_t> blank(1, 0);
  std::vector<std::uint8_t> level = font.loaded() ? font.pixels() : blank;
  int width = font.loaded() ? font.width() : 1;
  int height = font.loaded() ? font.height() : 1;
  for (GLint mip = 0;; ++mip) {
    glTexImage2D(GL_TEXTURE_2D, mip, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
    if (width == 1 && height == 1) break;
    // HalveImage needs the size of the level it reads, so width and height shrink after it.
    level = HalveImage(level, width, height);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return texture;
}

}  // namespace

// GL ignores the name 0, so a pass whose Init failed or never ran deletes nothing.
UiPass::~UiPass() {
  glDeleteTextures(1, &fontTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

bool UiPass::Init(const FontAtlas& font, ProgramCache& programs, std::string& error) {
  if (!program_.Build(programs, "ui", kUiVertexShader, kUiFragmentShader, error)) return false;
  transform_ = program_.Uniform("uTransform");
  fontSampler_ = program_.Uniform("uFont");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  Attribute(0, 3, offsetof(UiVertex, position));
  Attribute(1, 2, offsetof(UiVertex, local));
  Attribute(2, 4, offsetof(UiVertex, color));
  Attribute(3, 4, offsetof(UiVertex, shape));
  Attribute(4, 2, offsetof(UiVertex, style));
  // The vertex array records this binding, so it has to be made before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  fontTexture_ = UploadFont(font);
  return true;
}

void UiPass::Draw(const UiBatch& batch, const Mat4& transform) {
  if (batch.quadCount() == 0) return;
  glBindVertexArray(vao_);
  Upload(batch);
  program_.Use();
  glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glUniform1i(fontSampler_, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // rects may be mirrored by a negative scale; both sides show
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount() * 6), GL_UNSIGNED_INT, nullptr);
  glDisable(GL_BLEND);
  // The depth mask also governs glClear, so leaving it off would stop a later depth clear.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void UiPass::Upload(const UiBatch& batch) {
  const auto vertices = batch.vertices();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (vertices.size() > vertexCapacity_) {
    vertexCapacity_ = vertices.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data());
  // GrowIndices fills whatever index buffer the bound vertex array holds, so Draw binds it before
  // Upload.
  if (batch.quadCount() > quadCapacity_) GrowIndices(batch.quadCount() * 2);
}

// Indices depend on quad order alone, so they are rewritten just on growth. Quad 1 gives 4, 5, 6
// and 4, 6, 7.
void UiPass::GrowIndices(std::size_t quads) {
  std::vector<std::uint32_t> indices;
  indices.reserve(quads * 6);
  for (std::uint32_t q = 0; q < quads; ++q) {
    const std::uint32_t v = q * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  quadCapacity_ = quads;
}

}  // namespace cr
