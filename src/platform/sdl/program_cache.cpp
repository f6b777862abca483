/*
 * Saves linked programs as driver binaries and loads them back, each file holding a fixed header,
 * then the key, then the binary. The key is the renderer and version strings followed by the
 * shader sources, stored whole and compared byte for byte. Load checks sizes, key, checksum and
 * format before the driver sees the binary, and returns 0 at the first mismatch. Load and Store
 * both do nothing when the constructor was given no folder or found no binary support.
 */
#include "platform/sdl/program_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/user_folder.h"

namespace cr {

namespace fs = std::filesystem;

namespace {

// Change this whenever Header or the order of the parts changes, so that entries in the earlier
// layout are refused instead of misread.
constexpr char kMagic[8] = {'C', 'R', 'P', 'R', 'O', 'G', '0', '1'};

// What precedes the key and the binary in an entry.
struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t keyBytes;
  std::uint64_t binaryBytes;
  std::uint64_t checksum;  // of the binary: a damaged one never reaches the driver
};

// 64-bit FNV-1a. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into
// the high bits where char is signed.
std::uint64_t Fnv1a(const char* data, std::size_t size) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return hash;
}

std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString returns null on an error, and a std::string must not be built from null.
  return text != nullptr ? text : "";
}

bool DriverStoresBinaries() {
  // Program binaries are core from desktop GL 4.1 and GL ES 3.0; an older desktop context needs
  // the extension. A driver may support the calls and still offer no formats, hence the count
  // below.
  const bool api = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                                         : epoxy_gl_version() >= 30;
  if (!api) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

bool FormatOffered(GLenum format) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
  std::vector<GLint> formats(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  return std::find(formats.begin(), formats.end(), static_cast<GLint>(format)) != formats.end();
}

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramCache::ProgramCache(fs::path folder) : folder_(std::move(folder)) {
  // The folder is tested first, so an empty one makes no GL calls.
  usable_ = !folder_.empty() && DriverStoresBinaries();
  if (usable_) renderer_ = GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n';
}

fs::path ProgramCache::DefaultFolder() { return UserFolder("XDG_CACHE_HOME", ".cache") / "chainrun" / "programs"; }

std::string ProgramCache::Key(std::string_view sources) const { return renderer_ + std::string(sources); }

fs::path ProgramCache::PathOf(std::string_view slot) const { return folder_ / (std::string(slot) + ".bin"); }

GLuint ProgramCache::Load(std::string_view slot, std::string_view sources) {
  if (!usable_) return 0;
  const std::vector<char> entry = ReadAll(PathOf(slot));
  Header header;
  if (entry.size() < sizeof header) return 0;
  std::memcpy(&header, entry.data(), sizeof header);
  const std::string key = Key(sources);
  const std::size_t rest = entry.size() - sizeof header;
  // The order of these tests matters: rest - key.size() is unsigned and would wrap around if the
  // key were longer than what is left. With 10 bytes after the header and a key of 12, the test
  // before it already ends the load.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.keyBytes != key.size() || rest < key.size() ||
      header.binaryBytes != rest - key.size())
    return 0;
  const char* storedKey = entry.data() + sizeof header;
  const char* binary = storedKey + key.size();
  if (std::memcmp(storedKey, key.data(), key.size()) != 0) return 0;
  if (Fnv1a(binary, header.binaryBytes) != header.checksum || !FormatOffered(header.format)) return 0;
  const GLuint program = glCreateProgram();
  // The driver may still refuse a binary in a format it offers, so the link status decides, and a
  // refused program is deleted.
  glProgramBinary(program, header.format, binary, static_cast<GLsizei>(header.binaryBytes));
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    glDeleteProgram(program);
    return 0;
  }
  ++loaded_;
  return program;
}

// Written beside the entry and renamed over it, so a reader never sees half an entry.
void ProgramCache::Store(std::string_view slot, std::string_view sources, GLuint program) const {
  if (!usable_) return;
  GLint size = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
  if (size <= 0) return;
  std::vector<char> binary(static_cast<std::size_t>(size));
  GLenum format = 0;
  GLsizei length = 0;
  glGetProgramBinary(program, size, &length, &format, binary.data());
  if (length <= 0) return;
  // Cut to the bytes actually written, so the stored size and checksum cover exactly what Load
  // will read.
  binary.resize(static_cast<std::size_t>(length));
  const std::string key = Key(sources);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = format;
  header.keyBytes = static_cast<std::uint32_t>(key.size());
  header.binaryBytes = binary.size();
  header.checksum = Fnv1a(binary.data(), binary.size());

  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return;
  const fs::path path = PathOf(slot);
  // The process id keeps two processes storing the same slot from writing to one temporary file.
  // It lies in the same folder because a rename cannot cross file systems.
  const fs::path temporary = path.string() + "." + std::to_string(getpid()) + ".tmp";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(key.data(), static_cast<std::streamsize>(key.size()));
    out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
    // Closing flushes the stream, so an error such as a full disk shows in fail() before the
    // rename.
    out.close();
    written = !out.fail();
  }
  if (written) fs::rename(temporary, path, ec);
  // Clears away the temporary file after a failed write or rename; an error in removing it is
  // ignored.
  if (!written || ec) fs::remove(temporary, ec);
}

}  // namespace cr
