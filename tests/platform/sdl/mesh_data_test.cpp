/*
 * Builds each primitive mesh on the CPU and checks its geometry without a window. One table of
 * cases drives the size, winding and normal-length tests, each rebuilding the mesh and naming the
 * primitive in its failures; the last test pins the facing of the two flat shapes.
 */
#include "platform/sdl/mesh_data.h"

#include <gtest/gtest.h>

#include <string>

namespace cr {
namespace {

struct PrimitiveCase {
  Mesh mesh;
  std::string name;
  Vec3 min;
  Vec3 max;
  bool closed;  // a solid: every face looks away from the centre
};

// Plane and Quad are not closed: they lie in a plane through the origin, so a face's dot product
// with its centre would be zero.
const PrimitiveCase kCases[] = {
    {Mesh::Cube, "Cube", Vec3(-0.5f), Vec3(0.5f), true},
    {Mesh::Sphere, "Sphere", Vec3(-0.5f), Vec3(0.5f), true},
    {Mesh::Cylinder, "Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {Mesh::Capsule, "Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {Mesh::Plane, "Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
    {Mesh::Quad, "Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false},
};

TEST(MeshDataTest, EveryPrimitiveSpansTheSizeItIsDocumentedAt) {
  for (const PrimitiveCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const MeshData m = BuildPrimitive(c.mesh);
    ASSERT_FALSE(m.vertices.empty());
    // Starts inside out, so the first vertex replaces both bounds.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], c.min[axis], 1e-3f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], c.max[axis], 1e-3f) << "axis " << axis;
    }
  }
}

TEST(MeshDataTest, TrianglesAreWoundAroundTheirOutwardNormals) {
  for (const PrimitiveCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const MeshData m = BuildPrimitive(c.mesh);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int checked = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      // Fatal, because the lines below index the vertices with these values.
      for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(m.indices[t + k], m.vertices.size());
      const MeshVertex& a = m.vertices[m.indices[t]];
      const MeshVertex& b = m.vertices[m.indices[t + 1]];
      const MeshVertex& d = m.vertices[m.indices[t + 2]];
      // The cross product's length is twice the triangle's area, so a collapsed triangle has no
      // usable direction.
      const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(face) < 1e-7f) continue;  // a sliver at a pole
      // Left unnormalised, since only the sign of the dot product matters.
      const Vec3 normal = a.normal + b.normal + d.normal;
      EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
      if (c.closed) {
        // Works as an outward direction because the solids are convex and centred on the origin.
        const Vec3 centre = (a.position + b.position + d.position) / 3.0f;
        EXPECT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inward";
      }
      ++checked;
    }
    // Fails if every triangle was skipped as a sliver.
    EXPECT_GT(checked, 0);
  }
}

TEST(MeshDataTest, NormalsAreUnitLength) {
  for (const PrimitiveCase& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const MeshVertex& v : BuildPrimitive(c.mesh).vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

TEST(MeshDataTest, FlatPrimitivesFaceTheirDocumentedWay) {
  for (const MeshVertex& v : BuildPrimitive(Mesh::Plane).vertices) EXPECT_EQ(v.normal, kUp);
  for (const MeshVertex& v : BuildPrimitive(Mesh::Quad).vertices) EXPECT_EQ(v.normal, -kForward);
}

}  // namespace
}  // namespace cr
