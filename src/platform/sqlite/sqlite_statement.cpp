/*
 * Owns one compiled statement through prepare, bind, step, column reads and reset. Prepare has to
 * succeed before the other calls are of use. Reset then readies the statement for another round
 * without compiling it again.
 */
#include "platform/sqlite/sqlite_statement.h"

#include <sqlite3.h>

#include <cmath>

namespace cr {

// The statement held so far is finalized first, or it would leak; the self-check keeps a self-move
// from destroying it.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// After a failure stmt_ is null, so the bool test gives false.
int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                            nullptr);
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty key is still a key.
  const char* data = text.data() != nullptr ? text.data() : "";
  sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value));
}

void SqliteStatement::BindDouble(int index, double value) {
  if (std::isnan(value))
    sqlite3_bind_null(stmt_, index);
  else
    sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

// sqlite3_reset alone keeps the bindings, which would leave BindText's uncopied pointer in place
// after its text is gone.
void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
  // Text is fetched before its length, because the fetch may convert the value and change the byte
  // count.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace cr
