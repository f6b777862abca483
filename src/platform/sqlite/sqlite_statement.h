#pragma once
// A prepared SQLite statement kept open for reuse. Values always go in through bindings, so a
// key is data and never part of the SQL text.
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cr {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  SqliteStatement(SqliteStatement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  ~SqliteStatement();

  /// Compiles `sql` for `db`; returns the SQLite result code (SQLITE_OK on success).
  int Prepare(sqlite3* db, std::string_view sql);
  explicit operator bool() const { return stmt_ != nullptr; }

  /// Binds parameter `index` (1-based). The text must outlive the next Step.
  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  /// NaN binds as NULL, which is how SQLite keeps it.
  void BindDouble(int index, double value);

  /// Runs one step: SQLITE_ROW while rows come, SQLITE_DONE at the end, else an error code.
  int Step();
  /// Clears the bindings and rewinds for the next use.
  void Reset();

  bool ColumnIsNull(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  /// The column as text; valid until the next Step or Reset.
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

/// Rewinds a statement when leaving the scope that used it, so it holds no read lock meanwhile.
class StatementUse {
 public:
  explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() { statement_.Reset(); }
  SqliteStatement* operator->() const { return &statement_; }

 private:
  SqliteStatement& statement_;
};

}  // namespace cr
