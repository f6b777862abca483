#include "platform/sqlite/damaged_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/sqlite/sqlite_store.h"

namespace cr {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr std::size_t kApplicationIdOffset = 68;
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

std::uint32_t ReadBigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool AnyExists(const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(name, ec))) return true;
  for (const char* suffix : kCompanions)
    if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
  return false;
}

// A log beside an empty main file is not ours (our first commit goes to the main file) and SQLite
// would delete it on open, so such a pair counts as foreign and is kept aside.
bool HasLog(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-journal"})
    if (fs::is_regular_file(path + suffix, ec) && fs::file_size(path + suffix, ec) > 0) return true;
  return false;
}

std::string FreeName(const std::string& path) {
  const std::string base = path + ".damaged-" + LocalTimestamp();
  std::string name = base;
  for (int n = 2; AnyExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

SaveFileKind ClassifySaveFile(const std::string& path, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return SaveFileKind::kAbsent;
  if (!fs::is_regular_file(status)) {
    error = "it is not a regular file";
    return SaveFileKind::kUnusable;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "it cannot be read";
    return SaveFileKind::kUnusable;
  }
  std::array<unsigned char, kHeaderSize> header{};
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got == 0) return HasLog(path) ? SaveFileKind::kForeign : SaveFileKind::kAbsent;
  if (got < kHeaderSize || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return SaveFileKind::kForeign;
  return ReadBigEndian32(header.data() + kApplicationIdOffset) == SqliteStore::kApplicationId ? SaveFileKind::kOurs
                                                                                            : SaveFileKind::kForeign;
}

std::string SetAsideDamagedFile(const std::string& path, std::string& error) {
  const std::string name = FreeName(path);
  std::error_code ec;
  fs::rename(path, name, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    const std::string companion = path + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, name + suffix, ec);
    if (ec) {
      error = "its " + std::string(suffix + 1) + " file could not be moved: " + ec.message();
      return {};
    }
  }
  return name;
}

}  // namespace cr
