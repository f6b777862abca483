#pragma once
// GLSL bodies of the 3D pass (no #version line: GlProgram adds the context's own).

namespace cr {

/// Lit meshes, drawn instanced: directional light with shadow map, hemisphere ambient and
/// distance fog. Built once per material pattern with PATTERN defined to the pattern's number
/// (0 plain), so each program paints only its own pattern: a software rasterizer runs every
/// branch of a shader for every pixel, and the plain variant, which most pixels use, stays lean.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
/// Depth only, from the light, drawn instanced.
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;

}  // namespace cr
