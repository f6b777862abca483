#pragma once
// A mesh uploaded to the GPU: vertex array, vertex and index buffers.
#include <epoxy/gl.h>

#include "platform/sdl/mesh_data.h"

namespace cr {

/// Attribute 0 is the position, attribute 1 the normal.
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  /// Draws every triangle with the bound program.
  void Draw() const;

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
};

}  // namespace cr
