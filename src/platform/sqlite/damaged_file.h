#pragma once
// Keeping a save file we cannot use: it is renamed aside, never overwritten or deleted.
#include <string>

namespace cr {

/// What the first bytes of a would-be save file say about it.
enum class SaveFileKind {
  kAbsent,   ///< no file, or an empty one without a log that holds anything: a fresh store may go there
  kOurs,     ///< an SQLite database with our application id (its content still to be checked)
  kForeign,  ///< anything else: not a database, another program's database, or one cut short
  kUnusable  ///< not a regular file, or unreadable; nothing can be done with it
};

/// Reads the 100-byte database header at `path` without letting SQLite touch the file (opening
/// a foreign database could replay its journal into it). `error` explains kUnusable.
SaveFileKind ClassifySaveFile(const std::string& path, std::string& error);

/// A name beside `path` that no file or companion has yet: "<path>.damaged-YYYYMMDD-HHMMSS"
/// (local time; "-2", "-3"... appended when taken).
std::string FreeDamagedName(const std::string& path);

/// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... appended when
/// taken), with its "-wal", "-journal" and "-shm" companions given the same new name plus their
/// suffix. Returns the new name of the main file, or an empty string with `error` set. When a
/// companion cannot be moved the result is a failure too: a fresh store would otherwise pick up
/// the old log.
std::string SetAsideDamagedFile(const std::string& path, std::string& error);

}  // namespace cr
