#pragma once
// GLSL bodies of the 3D pass (no #version line: GlProgram adds the context's own).

namespace cr {

/// Lit meshes: directional light with shadow map, hemisphere ambient, distance fog and the five
/// material patterns painted procedurally from object-space positions.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
/// Depth only, from the light.
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;

}  // namespace cr
