#pragma once
// GLSL bodies of the UI pass (no #version line: GlProgram adds the context's own).

namespace cr {

/// Quads cut to their shape (rect, rounded rect, ellipse, glyph, arrow, ring) and to their fill
/// amount, with edges smoothed over about one pixel.
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace cr
