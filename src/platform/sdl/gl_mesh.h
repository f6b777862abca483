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

  /// Binds the vertex array, so per-instance attributes can be pointed into it.
  void Bind() const { glBindVertexArray(vao_); }
  /// Draws every triangle `count` times with the bound program and vertex array.
  void DrawInstances(GLsizei count) const;

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
};

}  // namespace cr
