#pragma once
// The save file: a Store kept in an SQLite database of our own making.
//
// Layout: table "ints" (key TEXT PRIMARY KEY, value INTEGER) and table "floats" (key TEXT
// PRIMARY KEY, value REAL; NULL stands for NaN, and SQLite keeps -0 as 0), application_id
// kApplicationId and user_version kSchemaVersion. Anything else is not ours and is never
// written to.
//
// Durability: every write is one autocommitted statement, so one transaction, with
// synchronous=FULL: it is on disk before the call returns. The journal is a write-ahead log,
// which costs one sync per write where a rollback journal needs several; the game writes on
// every coin that lands. The first commit that makes the tables uses the rollback journal, so
// the application id is in the main file from the start (the damage check reads it there).
//
// Frame thread only: the prepared statements are shared.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sqlite/sqlite_statement.h"
#include "platform/store.h"

struct sqlite3;

namespace cr {

class SqliteStore final : public Store {
 public:
  /// "chainrun" in the header's application_id field (bytes 68..71, big-endian).
  static constexpr std::uint32_t kApplicationId = 0x4352554E;  // "CRUN"
  static constexpr int kSchemaVersion = 1;

  struct OpenResult {
    std::unique_ptr<SqliteStore> store;  ///< set on success
    bool damaged = false;                ///< the file is not a sound save file of ours
    std::string error;                   ///< why it failed, for the notice
  };
  /// Opens the database at `path`, making the tables when it is new or empty. A file that
  /// SQLite cannot read, that fails the quick check, or whose id or tables are not ours comes
  /// back `damaged` and untouched.
  static OpenResult Open(const std::string& path);

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override;

  int GetInt(std::string_view key, int fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override;
  std::map<std::string, int> AllInts() const override;
  std::map<std::string, float> AllFloats() const override;

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  int PrepareStatements();
  void Write(SqliteStatement& statement);

  sqlite3* db_;
  // Mutable: SQLite steps a statement even to read.
  mutable SqliteStatement getInt_, getFloat_, setInt_, setFloat_, hasKey_, allInts_, allFloats_;
  bool writeFailing_ = false;  // reported once per run of failures
};

}  // namespace cr
