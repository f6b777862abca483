#pragma once
// Render data: what the windowed front end draws. Nothing here draws; headless worlds carry the
// same data so the game can read and change it (items are repainted by swapping materials).
//
// A model is a hierarchy of objects, each with a MeshRenderer showing one primitive, scaled and
// placed by its object's transform; composite models are templates built that way.
#include <vector>

#include "platform/assets.h"
#include "platform/directional_light.h"
#include "platform/scene.h"

namespace cr {

/// The primitive shapes, at unit size, centred on the object's origin:
/// Cube 1 x 1 x 1; Sphere of diameter 1; Cylinder and Capsule of diameter 1 and height 2 along
/// y; Plane 10 x 10 in x and z, facing +y; Quad 1 x 1 in x and y, facing -z (toward a camera
/// that looks along +z at it).
enum class Mesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class MeshRenderer : public Component {
 public:
  /// The shape drawn. Default Cube.
  Mesh mesh = Mesh::Cube;
  /// Material slots. Slot 0 paints the whole primitive; a composite part with two slots (a
  /// model whose second colour shows through a pattern) reads slot 1 for it. An empty or unset
  /// slot draws in the renderer's fallback white.
  std::vector<MaterialRef> materials;
  /// Whether the part throws a shadow. Turn it off for large flat receivers such as a road or
  /// the ground: they are shaded by the shadows of others but filling the shadow map with them
  /// costs most of its drawing. Default true.
  bool castShadows = true;

  /// Slot 0; none when there are no slots.
  MaterialRef material() const { return materials.empty() ? MaterialRef{} : materials.front(); }
  /// Sets slot 0, adding it when there are no slots.
  void SetMaterial(MaterialRef m) {
    if (materials.empty())
      materials.push_back(m);
    else
      materials.front() = m;
  }
};

}  // namespace cr
