#include "platform/sdl/mesh_data.h"

#include <cmath>
#include <numbers>

namespace cr {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::uint32_t Next(const MeshData& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// Two triangles over a, b, c, d given counter-clockwise seen from outside.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat rectangle centred at `centre`, spanned by `u` and `v` (half extents), facing u x v.
void AddFace(MeshData& m, Vec3 centre, Vec3 u, Vec3 v) {
  const Vec3 n = glm::normalize(glm::cross(u, v));
  const std::uint32_t base = Next(m);
  for (Vec3 corner : {centre - u - v, centre + u - v, centre + u + v, centre - u + v}) m.vertices.push_back({corner, n});
  AddQuad(m, base, base + 1, base + 2, base + 3);
}

Vec3 Around(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

// Rings of vertices around y: ring r at height heights[r], radius radii[r], normal normals[r]
// (as a function of the direction around), joined into bands.
template <class Profile>
void AddLathe(MeshData& m, int segments, int rings, Profile profile) {
  const std::uint32_t base = Next(m);
  for (int r = 0; r <= rings; ++r) {
    for (int s = 0; s <= segments; ++s) {
      const Vec3 dir = Around(kTau * static_cast<float>(s) / static_cast<float>(segments));
      Vec3 position, normal;
      profile(r, dir, position, normal);
      m.vertices.push_back({position, normal});
    }
  }
  const auto at = [&](int r, int s) { return base + static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) AddQuad(m, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
}

// A disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, int segments, float y, float facing) {
  const Vec3 n{0.0f, facing, 0.0f};
  const std::uint32_t centre = Next(m);
  m.vertices.push_back({{0.0f, y, 0.0f}, n});
  for (int s = 0; s <= segments; ++s)
    m.vertices.push_back(
        {Around(kTau * static_cast<float>(s) / static_cast<float>(segments)) * 0.5f + Vec3(0.0f, y, 0.0f), n});
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t a = centre + 1 + s;
    if (facing > 0.0f)
      m.indices.insert(m.indices.end(), {centre, a, a + 1});
    else
      m.indices.insert(m.indices.end(), {centre, a + 1, a});
  }
}

// Unit sphere point at latitude fraction t (0 at the bottom pole, 1 at the top).
Vec3 SpherePoint(float t, Vec3 dir) {
  const float polar = std::numbers::pi_v<float> * t;
  return dir * std::sin(polar) - Vec3(0.0f, std::cos(polar), 0.0f);
}

MeshData Cube() {
  MeshData m;
  const Vec3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
  AddFace(m, x, -z, y);
  AddFace(m, -x, z, y);
  AddFace(m, y, z, x);
  AddFace(m, -y, x, z);
  AddFace(m, z, x, y);
  AddFace(m, -z, -x, y);
  return m;
}

MeshData Sphere(Tessellation t) {
  MeshData m;
  AddLathe(m, t.segments, t.rings, [t](int r, Vec3 dir, Vec3& p, Vec3& n) {
    n = SpherePoint(static_cast<float>(r) / static_cast<float>(t.rings), dir);
    p = n * 0.5f;
  });
  return m;
}

MeshData Cylinder(Tessellation t) {
  MeshData m;
  AddLathe(m, t.segments, 1, [](int r, Vec3 dir, Vec3& p, Vec3& n) {
    n = dir;
    p = dir * 0.5f + Vec3(0.0f, r == 0 ? -1.0f : 1.0f, 0.0f);
  });
  AddCap(m, t.segments, 1.0f, 1.0f);
  AddCap(m, t.segments, -1.0f, -1.0f);
  return m;
}

MeshData Capsule(Tessellation t) {
  MeshData m;
  // Half a sphere's rings below, the straight middle, half above: the middle band's ends share
  // the hemispheres' equators.
  const int half = t.rings / 2;
  AddLathe(m, t.segments, t.rings + 1, [t, half](int r, Vec3 dir, Vec3& p, Vec3& n) {
    const int sphereRing = r <= half ? r : r - 1;
    n = SpherePoint(static_cast<float>(sphereRing) / static_cast<float>(t.rings), dir);
    p = n * 0.5f + Vec3(0.0f, r <= half ? -0.5f : 0.5f, 0.0f);
  });
  return m;
}

MeshData Plane() {
  MeshData m;
  AddFace(m, Vec3(0.0f), {0.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 0.0f});
  return m;
}

MeshData Quad() {
  MeshData m;
  AddFace(m, Vec3(0.0f), {0.0f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f});
  return m;
}

}  // namespace

MeshData BuildPrimitive(Mesh mesh, Tessellation tessellation) {
  switch (mesh) {
    case Mesh::Cube: return Cube();
    case Mesh::Sphere: return Sphere(tessellation);
    case Mesh::Cylinder: return Cylinder(tessellation);
    case Mesh::Capsule: return Capsule(tessellation);
    case Mesh::Plane: return Plane();
    case Mesh::Quad: return Quad();
  }
  return Cube();
}

}  // namespace cr
