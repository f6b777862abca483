#pragma once
// The save file: a Store kept in an SQLite database of our own making.
//
// Layout: table "ints" (key TEXT PRIMARY KEY, value INTEGER) and table "floats" (key TEXT
// PRIMARY KEY, value REAL; NULL stands for NaN, and SQLite keeps -0 as 0), application_id
// kApplicationId and user_version kSchemaVersion. Anything else is not ours and is never
// written to.
//
// Durability: every write is one autocommitted statement, so one transaction, appended to a
// write-ahead log before the call returns. The log is not synced on each commit
// (synchronous=NORMAL): a commit is then in the operating system's hands, so it survives the
// game being killed, and costs tens of microseconds where a sync costs milliseconds; the game
// writes on every coin that lands. Only a power cut can lose the last commits, never the file.
// The first commit that makes the tables uses the rollback journal with full syncs, so the
// application id is in the main file from the start (the damage check reads it there). Folding
// the log back into the file syncs, so that runs on a thread of its own (WalCheckpointer), never
// in a frame.
//
// Reads come from a copy of every value made at open, so a file locked by another program
// never makes a read fail or wait. A write the file refuses (locked, disk full) waits in memory
// and goes out with the next write or retry, in one transaction; meanwhile writeProblem() says so.
//
// Frame thread only: the prepared statements are shared; the checkpoint thread has its own connection.
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/sqlite/sqlite_statement.h"
#include "platform/sqlite/wal_checkpointer.h"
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
  std::string_view writeProblem() const override { return writeProblem_; }
  void RetryFailedWrites() override;

  /// The values that break `rules`, as "\"Money\" = nan, \"Level\" = 2147483647"; empty when none.
  std::string BrokenValues(std::span<const StoredKeyRule> rules) const;
  /// Writes each rule's sound value in place of a value that breaks it.
  void MendValues(std::span<const StoredKeyRule> rules);
  /// Writes a consistent copy of the whole file to `path`; false with `error` when it cannot.
  bool CopyTo(const std::string& path, std::string& error);

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  int PrepareStatements();
  int LoadValues();
  template <class V>
  void Set(typename StoreSpares<V>::Map& values, StoreSpares<V>& spares, std::string_view key, V value);
  bool WriteNow(std::string_view key, bool isFloat);
  bool WriteWaiting();
  void WriteFailed();
  void Committed();

  sqlite3* db_;
  SqliteStatement setInt_, setFloat_, begin_, commit_, rollback_;
  StoreSpares<int>::Map ints_;
  StoreSpares<float>::Map floats_;
  StoreSpares<int> spareInts_;
  StoreSpares<float> spareFloats_;
  std::set<std::pair<std::string, bool>> waiting_;  // keys (and whether float) not yet on disk
  std::string writeProblem_;
  double nextRetry_ = 0.0;  // steady-clock seconds
  std::unique_ptr<WalCheckpointer> checkpointer_;  // none with a rollback journal
};

}  // namespace cr
