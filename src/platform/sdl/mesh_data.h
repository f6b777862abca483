#pragma once
// Vertex data of the primitive meshes, built once on the CPU and uploaded by GlMesh.
#include <cstdint>
#include <vector>

#include "platform/maths.h"
#include "platform/render.h"

namespace cr {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;  ///< unit length, pointing out of the solid
};

/// Indexed triangles. Every triangle (a, b, c) has cross(b - a, c - a) along the outward normal.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// The vertices of one primitive at the sizes render.h gives: smooth normals on curved parts,
/// flat ones on faces and caps.
MeshData BuildPrimitive(Mesh mesh);

}  // namespace cr
