#pragma once
// Linked GL programs kept on disk as the driver's own binaries, so a later start links them
// without compiling their shaders again.
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace cr {

/// One file per program slot in a folder; each entry holds the driver's binary with what it was
/// made from (renderer, driver version, shader sources, binary format) and a checksum. An entry
/// is used only when all of that matches and the driver links it; anything else (damaged,
/// stale, from another driver, refused) is ignored, and the program compiled and stored anew.
/// Where the driver offers no binaries or the folder cannot be written, it caches nothing and
/// every program compiles as without it. Needs a current GL context.
class ProgramCache {
 public:
  /// `folder` empty: caches nothing. Made when first written to.
  explicit ProgramCache(std::filesystem::path folder);

  /// The default folder: $XDG_CACHE_HOME/chainrun/programs, else ~/.cache/chainrun/programs.
  static std::filesystem::path DefaultFolder();

  /// A linked program from the entry of `slot` (a file name) made from `sources`; 0 when there is
  /// no usable entry.
  GLuint Load(std::string_view slot, std::string_view sources);
  /// Whether programs should be linked so that Store can read them back: call before linking.
  bool storing() const { return usable_; }
  /// Writes the linked `program` as the entry of `slot`, replacing any other; quietly nothing
  /// when it cannot.
  void Store(std::string_view slot, std::string_view sources, GLuint program) const;

  /// Programs linked from entries so far.
  int loaded() const { return loaded_; }

 private:
  std::string Key(std::string_view sources) const;
  std::filesystem::path PathOf(std::string_view slot) const;

  std::filesystem::path folder_;
  bool usable_ = false;
  std::string renderer_;  // GL_RENDERER and GL_VERSION: a driver update makes every entry stale
  int loaded_ = 0;
};

}  // namespace cr
