#pragma once
// The UI pass: draws a UiBatch with the UI program and the font atlas.
#include <epoxy/gl.h>

#include <string>

#include "platform/sdl/gl_program.h"
#include "platform/sdl/ui_batch.h"

namespace cr {

class FontAtlas;

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// Compiles the program, makes the buffers and uploads the font (a font that failed to load
  /// leaves glyphs invisible). False with `error` on a driver refusal.
  bool Init(const FontAtlas& font, ProgramCache& programs, std::string& error);
  /// Blends `batch` over the target in its order, hidden behind what the depth buffer holds
  /// (the 3D scene's, for world items), without writing depth.
  void Draw(const UiBatch& batch, const Mat4& transform);

 private:
  void Upload(const UiBatch& batch);
  void GrowIndices(std::size_t quads);

  GlProgram program_;
  GLint transform_ = -1;
  GLint fontSampler_ = -1;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint fontTexture_ = 0;
  std::size_t vertexCapacity_ = 0;  // vertices the buffer holds
  std::size_t quadCapacity_ = 0;    // quads the index buffer covers
};

}  // namespace cr
