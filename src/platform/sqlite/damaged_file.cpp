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

bool NonEmptyFile(const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(name, ec) && fs::file_size(name, ec) > 0;
}

// A rollback journal keeps the pages a transaction overwrites, and its header says how many
// pages the file had before (bytes 16..19). One written while an empty file is first given its
// tables holds nothing: a kill at that moment leaves it beside an empty file.
bool JournalOfFirstCreation(const std::string& path) {
  constexpr std::size_t kJournalHeader = 28;
  constexpr std::size_t kPagesBeforeOffset = 16;
  std::ifstream in(path + "-journal", std::ios::binary);
  std::array<unsigned char, kJournalHeader> header{};
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  if (static_cast<std::size_t>(in.gcount()) < kJournalHeader) return true;  // cut before its header was whole
  return ReadBigEndian32(header.data() + kPagesBeforeOffset) == 0;
}

// A log beside an empty main file may hold another program's whole database (a write-ahead log
// does until its first checkpoint), and SQLite would delete it on open: such a pair is foreign.
bool HasLogWithContent(const std::string& path) {
  if (NonEmptyFile(path + "-wal")) return true;
  return NonEmptyFile(path + "-journal") && !JournalOfFirstCreation(path);
}

// The header's page count (bytes 28..31) is to be trusted when the "valid for" counter (92..95)
// matches the change counter (24..27). A file with fewer pages than that lost its end; while a
// log lies beside it the pages may still be on their way, and SQLite settles that on open.
bool CutShort(const std::string& path, const unsigned char* header) {
  if (NonEmptyFile(path + "-wal") || NonEmptyFile(path + "-journal")) return false;
  const std::uint32_t rawPageSize = (std::uint32_t{header[16]} << 8) | header[17];
  const std::uintmax_t pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
  if (pageSize < 512) return true;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return false;
  if (size % pageSize != 0) return true;
  const bool countValid = ReadBigEndian32(header + 24) == ReadBigEndian32(header + 92);
  return countValid && size / pageSize < ReadBigEndian32(header + 28);
}

}  // namespace

std::string FreeDamagedName(const std::string& path) {
  const std::string base = path + ".damaged-" + LocalTimestamp();
  std::string name = base;
  for (int n = 2; AnyExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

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
  if (got == 0) return HasLogWithContent(path) ? SaveFileKind::kForeign : SaveFileKind::kAbsent;
  if (got < kHeaderSize || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return SaveFileKind::kForeign;
  if (CutShort(path, header.data())) return SaveFileKind::kForeign;
  return ReadBigEndian32(header.data() + kApplicationIdOffset) == SqliteStore::kApplicationId ? SaveFileKind::kOurs
                                                                                            : SaveFileKind::kForeign;
}

std::string SetAsideDamagedFile(const std::string& path, std::string& error) {
  const std::string name = FreeDamagedName(path);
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
