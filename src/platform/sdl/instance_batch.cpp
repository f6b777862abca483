/*
 * Groups mesh draws into runs that one instanced call can render. For each frame the order is
 * Clear, Add for each list of draws, Upload once, then Draw for each run; Draw reads the GPU
 * buffer, so instances added after Upload would be missing from it. A run's first index ties it to
 * its slice of the shared instance array.
 */
#include "platform/sdl/instance_batch.h"

#include "platform/sdl/gl_mesh.h"

namespace cr {

namespace {

// Locations 0 and 1 belong to GlMesh. A matrix takes one location per column, so the model fills 2
// to 5 and the normal matrix 6 to 8.
constexpr GLuint kModel = 2;  // four columns
constexpr GLuint kNormalMatrix = 6;  // three columns
constexpr GLuint kColor = 9;
constexpr GLuint kSecondary = 10;
constexpr GLuint kShape = 11;

// Half the height of each primitive along y, for patterns laid out over an object's height.
float HalfHeight(Mesh mesh) { return mesh == Mesh::Cylinder || mesh == Mesh::Capsule ? 1.0f : 0.5f; }

MeshInstance InstanceOf(const MeshDraw& draw) {
  const glm::mat3 linear(draw.model);
  MeshInstance instance;
  instance.model = draw.model;
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of
  // (2, 1, 1) becomes (0.5, 1, 1).
  instance.normalMatrix = glm::transpose(glm::inverse(linear));
  instance.color = draw.color;
  instance.secondary = draw.secondary;
  // Column lengths are the scales along the object's own axes. A cylinder scaled by 3 in y carries
  // 3 and 1.0, a half height of 3 units.
  instance.shape = Vec4(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]), HalfHeight(draw.mesh));
  return instance;
}

// A negative determinant reverses triangle winding, so mirrored draws get runs of their own.
bool Mirrored(const MeshDraw& draw) { return glm::determinant(glm::mat3(draw.model)) < 0.0f; }

void Columns(GLuint location, int columns, GLint size, std::size_t offset) {
  for (int c = 0; c < columns; ++c) {
    const GLuint at = location + static_cast<GLuint>(c);
    glEnableVertexAttribArray(at);
    // For the normal matrix, column 2 lands at location 8, 2 * 3 * 4 = 24 bytes past the offset.
    glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset + static_cast<std::size_t>(c * size) * sizeof(float)));
    glVertexAttribDivisor(at, 1);
  }
}

}  // namespace

InstanceBatch::InstanceBatch() { glGenBuffers(1, &buffer_); }

InstanceBatch::~InstanceBatch() { glDeleteBuffers(1, &buffer_); }

void InstanceBatch::Clear() {
  instances_.clear();
  runs_.clear();
}

RunRange InstanceBatch::Add(std::span<const SortedDraw> draws) {
  const std::size_t firstRun = runs_.size();
  for (const SortedDraw& sorted : draws) {
    const MeshDraw& draw = *sorted.draw;
    const InstanceRun key{draw.mesh, sorted.detail, draw.pattern, Mirrored(draw), instances_.size(), 1};
    // Only neighbours merge, so input order matters: A, A, B gives runs of 2 and 1, while A, B, A
    // gives three. The firstRun test keeps a run from an earlier Add from growing, so each
    // returned half-open range covers just its own draws.
    const bool joins = runs_.size() > firstRun && runs_.back().mesh == key.mesh && runs_.back().detail == key.detail &&
                       runs_.back().pattern == key.pattern && runs_.back().mirrored == key.mirrored;
    if (joins)
      ++runs_.back().count;
    else
      runs_.push_back(key);
    instances_.push_back(InstanceOf(draw));
  }
  return {firstRun, runs_.size()};
}

void InstanceBatch::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (instances_.size() > capacity_) {
    // Doubling leaves room to grow: 10 instances reserve 20, and the storage is replaced only when
    // a frame exceeds that.
    capacity_ = instances_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                  instances_.data());
}

void InstanceBatch::Draw(const GlMesh& mesh, const InstanceRun& run) const {
  mesh.Bind();
  // The run's start is set by moving the attribute pointers. They are recorded in the bound vertex
  // array, so Bind has to come first.
  PointAt(run.first);
  mesh.DrawInstances(run.count);
}

void InstanceBatch::PointAt(std::size_t first) const {
  const std::size_t base = first * sizeof(MeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  Columns(kModel, 4, 4, base + offsetof(MeshInstance, model));
  Columns(kNormalMatrix, 3, 3, base + offsetof(MeshInstance, normalMatrix));
  Columns(kColor, 1, 4, base + offsetof(MeshInstance, color));
  Columns(kSecondary, 1, 4, base + offsetof(MeshInstance, secondary));
  Columns(kShape, 1, 4, base + offsetof(MeshInstance, shape));
}

}  // namespace cr
