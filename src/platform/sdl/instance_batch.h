#pragma once
// The meshes of a frame as instances in one GL buffer, in runs that each take one draw call.
#include <epoxy/gl.h>

#include <cstddef>
#include <span>
#include <vector>

#include "platform/sdl/scene_frame.h"

namespace cr {

class GlMesh;

/// What the lit and depth programs read per instance (attribute locations 2 to 11).
struct MeshInstance {
  Mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};  ///< inverse transpose of the model's linear part
  Color color{1.0f};
  Color secondary{1.0f};
  Vec4 shape{1.0f};  ///< the object's scale along its own axes, and the primitive's half height
};

/// A mesh placed in a pass's drawing order, with the level of detail its size on screen needs.
struct SortedDraw {
  const MeshDraw* draw = nullptr;
  int detail = 0;  ///< 0 the finest tessellation
};

/// Consecutive instances of one primitive at one level of detail, pattern and handedness.
struct InstanceRun {
  Mesh mesh = Mesh::Cube;
  int detail = 0;
  Pattern pattern = Pattern::Plain;
  bool mirrored = false;  ///< a negative determinant: faces arrive wound the other way round
  std::size_t first = 0;  ///< index of its first instance in the batch
  GLsizei count = 0;
};

/// Runs [begin, end) of a batch: what one Add call appended.
struct RunRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// Filled on the CPU each frame, uploaded once, then drawn run by run. Needs a current GL
/// context for its whole life; steady frames allocate nothing.
class InstanceBatch {
 public:
  InstanceBatch();
  ~InstanceBatch();
  InstanceBatch(const InstanceBatch&) = delete;
  InstanceBatch& operator=(const InstanceBatch&) = delete;

  void Clear();
  /// Appends `draws` in their order, joining neighbours with the same primitive, detail, pattern
  /// and handedness into one run; returns the runs added.
  RunRange Add(std::span<const SortedDraw> draws);
  /// The runs of `range`, valid until the next Add or Clear.
  std::span<const InstanceRun> Runs(RunRange range) const {
    return std::span<const InstanceRun>(runs_).subspan(range.begin, range.end - range.begin);
  }
  /// Copies every instance added since Clear into the GL buffer.
  void Upload();
  /// Draws `run` with the bound program: the mesh's vertices once per instance.
  void Draw(const GlMesh& mesh, const InstanceRun& run) const;

 private:
  void PointAt(std::size_t first) const;

  std::vector<MeshInstance> instances_;
  std::vector<InstanceRun> runs_;
  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;  // instances the GL buffer holds
};

}  // namespace cr
