#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace cr {

namespace {

constexpr std::string_view kIntsTable =
    "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr std::string_view kFloatsTable =
    "CREATE TABLE floats (key TEXT PRIMARY KEY NOT NULL, value REAL) WITHOUT ROWID";

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// Codes that mean the file itself is bad, as opposed to the disk or the permissions.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

SqliteStore::OpenResult Failure(sqlite3* db, int rc) {
  SqliteStore::OpenResult result;
  result.damaged = IsDamage(rc);
  result.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return result;
}

SqliteStore::OpenResult Damaged(std::string why) {
  SqliteStore::OpenResult result;
  result.damaged = true;
  result.error = std::move(why);
  return result;
}

// Only ints are written; a value edited out of the int range saturates.
int ToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Runs a query whose first column of the first row is an integer (a pragma, a count).
int QueryInt(sqlite3* db, std::string_view sql, std::int64_t& out) {
  SqliteStatement query;
  if (const int rc = query.Prepare(db, sql); rc != SQLITE_OK) return rc;
  const int rc = query.Step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  out = query.ColumnInt(0);
  return SQLITE_OK;
}

// The schema holds exactly our two tables as we made them.
int CheckTables(sqlite3* db, bool& ours) {
  SqliteStatement query;
  if (const int rc = query.Prepare(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name"); rc != SQLITE_OK)
    return rc;
  const std::string_view expected[][3] = {{"table", "floats", kFloatsTable}, {"table", "ints", kIntsTable}};
  int rows = 0;
  ours = true;
  int rc;
  while ((rc = query.Step()) == SQLITE_ROW) {
    if (rows < 2) {
      for (int column = 0; column < 3; ++column)
        ours = ours && query.ColumnText(column) == expected[rows][column];
    }
    ++rows;
  }
  ours = ours && rows == 2;
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QuickCheck(sqlite3* db, bool& sound) {
  SqliteStatement query;
  if (const int rc = query.Prepare(db, "PRAGMA quick_check"); rc != SQLITE_OK) return rc;
  int rc = query.Step();
  sound = rc == SQLITE_ROW && query.ColumnText(0) == "ok";
  while (rc == SQLITE_ROW) rc = query.Step();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int MakeTables(sqlite3* db) {
  const std::string sql = "BEGIN IMMEDIATE;" + std::string(kIntsTable) + ";" + std::string(kFloatsTable) +
                          ";PRAGMA application_id=" + std::to_string(SqliteStore::kApplicationId) +
                          ";PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion) + ";COMMIT;";
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

// Checks an existing database: `ours` comes back false, with `why`, when it is not a sound one
// of ours. Returns the SQLite code of a check that could not run.
int Verify(sqlite3* db, bool& ours, std::string& why) {
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  if (int rc = QueryInt(db, "PRAGMA application_id", applicationId); rc != SQLITE_OK) return rc;
  if (int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) return rc;
  ours = applicationId == SqliteStore::kApplicationId && version == SqliteStore::kSchemaVersion;
  if (!ours) {
    why = "it belongs to another program or version";
    return SQLITE_OK;
  }
  if (int rc = CheckTables(db, ours); rc != SQLITE_OK || !ours) {
    why = "its tables are not ours";
    return rc;
  }
  const int rc = QuickCheck(db, ours);
  if (!ours) why = "it fails the integrity check";
  return rc;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (opened != SQLITE_OK) return Failure(db.get(), opened);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), 2000);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Until the file is known to be ours, closing must not fold its log into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (int rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Failure(db.get(), rc);

  std::int64_t pages = 0;
  if (int rc = QueryInt(db.get(), "PRAGMA page_count", pages); rc != SQLITE_OK) return Failure(db.get(), rc);
  if (pages == 0) {
    if (int rc = MakeTables(db.get()); rc != SQLITE_OK) return Failure(db.get(), rc);
  } else {
    bool ours = false;
    std::string why;
    if (int rc = Verify(db.get(), ours, why); rc != SQLITE_OK) return Failure(db.get(), rc);
    if (!ours) return Damaged(why);
  }

  // A file system without shared memory keeps the rollback journal, which is as durable.
  sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::unique_ptr<SqliteStore> store(new SqliteStore(db.release()));
  if (int rc = store->PrepareStatements(); rc != SQLITE_OK) return Failure(store->db_, rc);
  OpenResult result;
  result.store = std::move(store);
  return result;
}

SqliteStore::~SqliteStore() {
  // close_v2 waits for the statements, finalized after this body, before it really closes.
  sqlite3_close_v2(db_);
}

int SqliteStore::PrepareStatements() {
  const struct {
    SqliteStatement& statement;
    std::string_view sql;
  } all[] = {
      {getInt_, "SELECT value FROM ints WHERE key = ?1"},
      {getFloat_, "SELECT value FROM floats WHERE key = ?1"},
      {setInt_, "INSERT INTO ints (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {setFloat_,
       "INSERT INTO floats (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {hasKey_, "SELECT EXISTS (SELECT 1 FROM ints WHERE key = ?1) OR EXISTS (SELECT 1 FROM floats WHERE key = ?1)"},
      {allInts_, "SELECT key, value FROM ints ORDER BY key"},
      {allFloats_, "SELECT key, value FROM floats ORDER BY key"},
  };
  for (const auto& s : all)
    if (int rc = s.statement.Prepare(db_, s.sql); rc != SQLITE_OK) return rc;
  return SQLITE_OK;
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
  StatementUse use(getInt_);
  use->BindText(1, key);
  if (use->Step() != SQLITE_ROW) return fallback;
  return ToInt(use->ColumnInt(0));
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
  StatementUse use(getFloat_);
  use->BindText(1, key);
  if (use->Step() != SQLITE_ROW) return fallback;
  if (use->ColumnIsNull(0)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(use->ColumnDouble(0));
}

void SqliteStore::SetInt(std::string_view key, int value) {
  StatementUse use(setInt_);
  use->BindText(1, key);
  use->BindInt(2, value);
  Write(setInt_);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  StatementUse use(setFloat_);
  use->BindText(1, key);
  use->BindDouble(2, static_cast<double>(value));
  Write(setFloat_);
}

void SqliteStore::Write(SqliteStatement& statement) {
  if (statement.Step() == SQLITE_DONE) {
    writeFailing_ = false;
    return;
  }
  // The game cannot act on a failed write (a full disk, say); say so once, not on every coin.
  if (!writeFailing_) std::fprintf(stderr, "chainrun: the save file could not be written: %s\n", sqlite3_errmsg(db_));
  writeFailing_ = true;
}

bool SqliteStore::HasKey(std::string_view key) const {
  StatementUse use(hasKey_);
  use->BindText(1, key);
  return use->Step() == SQLITE_ROW && use->ColumnInt(0) != 0;
}

std::map<std::string, int> SqliteStore::AllInts() const {
  std::map<std::string, int> out;
  StatementUse use(allInts_);
  while (use->Step() == SQLITE_ROW) out.emplace(use->ColumnText(0), ToInt(use->ColumnInt(1)));
  return out;
}

std::map<std::string, float> SqliteStore::AllFloats() const {
  std::map<std::string, float> out;
  StatementUse use(allFloats_);
  while (use->Step() == SQLITE_ROW) {
    const float v = use->ColumnIsNull(1) ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(use->ColumnDouble(1));
    out.emplace(use->ColumnText(0), v);
  }
  return out;
}

}  // namespace cr
