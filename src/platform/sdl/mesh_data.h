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

/// How finely curved primitives are cut: vertices around the y axis, and bands from pole to pole
/// of a sphere (even, so a capsule's hemispheres get half each).
struct Tessellation {
  int segments = 20;
  int rings = 12;
};

/// The vertices of one primitive at the sizes render.h gives: smooth normals on curved parts,
/// flat ones on faces and caps. Cubes, planes and quads have no curves to cut.
MeshData BuildPrimitive(Mesh mesh, Tessellation tessellation = {});

}  // namespace cr
