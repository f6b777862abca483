/*
 * Builds a GLSL program, from a cached binary if possible and from source otherwise. Build derives
 * a slot name and the full source text, asks the cache, and falls back to Link, whose result it
 * stores under the same pair. Link compiles both stages through Compile, and a failure at any step
 * leaves program_ at zero with the driver's log in the error string.
 */
#include "platform/sdl/gl_program.h"

#include <cstdint>
#include <vector>

#include "platform/sdl/program_cache.h"

namespace cr {

namespace {

const char* Prelude() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n"
                               : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the text terminated, and the buffer non-empty, even when the driver
  // reports a length of zero.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const char* defines, const char* body, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // The version line has to come first, and the defines must precede the body that tests them.
  const char* parts[] = {Prelude(), defines, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
  glDeleteShader(shader);
  return 0;
}

// Everything the driver compiles, and where each part ends, so no two programs share a key.
std::string Sources(const char* defines, const char* vertexBody, const char* fragmentBody) {
  std::string sources = Prelude();
  // The terminator marks the boundaries: without it "ab" + "c" and "a" + "bc" would give the same
  // key.
  for (const char* part : {defines, vertexBody, fragmentBody}) (sources += part) += '\0';
  return sources;
}

// One entry per program and variant: the name, and the variant's defines as a number.
std::string Slot(const char* name, const char* defines) {
  // An FNV-1a hash in wrapping 32-bit arithmetic. It only names the slot; the full sources go to
  // the cache beside it.
  std::uint32_t hash = 2166136261u;
  for (const char* c = defines; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  return std::string(name) + "-" + std::to_string(hash);
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(ProgramCache& cache, const char* name, const char* vertexBody, const char* fragmentBody,
                      std::string& error, const char* defines) {
  const std::string slot = Slot(name, defines);
  const std::string sources = Sources(defines, vertexBody, fragmentBody);
  program_ = cache.Load(slot, sources);
  if (program_ != 0) return true;
  if (!Link(cache, name, vertexBody, fragmentBody, error, defines)) return false;
  cache.Store(slot, sources, program_);
  return true;
}

bool GlProgram::Link(ProgramCache& cache, const char* name, const char* vertexBody, const char* fragmentBody,
                     std::string& error, const char* defines) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexBody, error);
  // Skipped when the vertex stage failed, so the error keeps that stage's log.
  const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, defines, fragmentBody, error) : 0;
  if (fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    error = std::string(name) + " " + error;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // The hint takes effect at the next link, so it must be set before glLinkProgram.
  if (cache.storing()) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here; GL frees it once the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  error = std::string(name) + " program: " + ProgramLog(program_);
  glDeleteProgram(program_);
  // Zero tells the destructor that there is nothing left to delete.
  program_ = 0;
  return false;
}

}  // namespace cr
