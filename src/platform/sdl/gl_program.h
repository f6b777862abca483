#pragma once
// A linked GLSL program built from shader bodies shared by desktop GL 3.3 and GL ES 3.0.
#include <epoxy/gl.h>

#include <string>

namespace cr {

class ProgramCache;

/// Shader bodies carry no #version line: Build prepends the one the current context speaks
/// ("330 core", or "300 es" with default precisions), so the same source serves both.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Links the program from its entry in `cache` when that holds one for these sources, else
  /// compiles, links and stores it there; on failure returns false and sets `error` to the
  /// driver's log, prefixed with `name`. `defines` (lines such as "#define PATTERN 2\n") go
  /// between the version line and both bodies, for variants of one source.
  bool Build(ProgramCache& cache, const char* name, const char* vertexBody, const char* fragmentBody,
             std::string& error, const char* defines = "");
  void Use() const { glUseProgram(program_); }
  /// Location of a uniform (-1 when the compiler dropped it as unused).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  bool Link(ProgramCache& cache, const char* name, const char* vertexBody, const char* fragmentBody,
            std::string& error, const char* defines);

  GLuint program_ = 0;
};

}  // namespace cr
