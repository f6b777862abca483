#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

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

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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

bool UseWriteAheadLog(sqlite3* db) {
  SqliteStatement mode;
  return mode.Prepare(db, "PRAGMA journal_mode=WAL") == SQLITE_OK && mode.Step() == SQLITE_ROW &&
         mode.ColumnText(0) == "wal";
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

  // A file system without shared memory keeps the rollback journal, which survives a kill too.
  const bool logged = UseWriteAheadLog(db.get());
  sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // From here on a lock held by another program fails a write at once instead of stalling a
  // frame; the write waits in memory (see Set).
  sqlite3_busy_timeout(db.get(), 0);

  std::unique_ptr<SqliteStore> store(new SqliteStore(db.release()));
  if (logged) store->checkpointer_ = WalCheckpointer::Start(path);
  // The game's own connection would otherwise fold the log in, syncing, on some commit of a frame.
  if (store->checkpointer_) sqlite3_wal_autocheckpoint(store->db_, 0);
  if (int rc = store->PrepareStatements(); rc != SQLITE_OK) return Failure(store->db_, rc);
  if (int rc = store->LoadValues(); rc != SQLITE_OK) return Failure(store->db_, rc);
  OpenResult result;
  result.store = std::move(store);
  return result;
}

SqliteStore::~SqliteStore() {
  // The game's connection closes last, so it folds the log in and removes it.
  checkpointer_.reset();
  // close_v2 waits for the statements, finalized after this body, before it really closes.
  sqlite3_close_v2(db_);
}

int SqliteStore::PrepareStatements() {
  const struct {
    SqliteStatement& statement;
    std::string_view sql;
  } all[] = {
      {setInt_, "INSERT INTO ints (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {setFloat_,
       "INSERT INTO floats (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
  };
  for (const auto& s : all)
    if (int rc = s.statement.Prepare(db_, s.sql); rc != SQLITE_OK) return rc;
  return SQLITE_OK;
}

int SqliteStore::LoadValues() {
  SqliteStatement query;
  if (int rc = query.Prepare(db_, "SELECT key, value FROM ints"); rc != SQLITE_OK) return rc;
  int rc;
  while ((rc = query.Step()) == SQLITE_ROW) ints_.emplace(query.ColumnText(0), ToInt(query.ColumnInt(1)));
  if (rc != SQLITE_DONE) return rc;
  if (rc = query.Prepare(db_, "SELECT key, value FROM floats"); rc != SQLITE_OK) return rc;
  while ((rc = query.Step()) == SQLITE_ROW) {
    const float v = query.ColumnIsNull(1) ? std::numeric_limits<float>::quiet_NaN()
                                          : static_cast<float>(query.ColumnDouble(1));
    floats_.emplace(query.ColumnText(0), v);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
  const auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

void SqliteStore::SetInt(std::string_view key, int value) { Set(ints_, spareInts_, key, value); }

void SqliteStore::SetFloat(std::string_view key, float value) { Set(floats_, spareFloats_, key, value); }

template <class V>
void SqliteStore::Set(typename StoreSpares<V>::Map& values, StoreSpares<V>& spares, std::string_view key, V value) {
  const auto it = spares.Set(values, key, value);
  constexpr bool isFloat = std::is_same_v<V, float>;
  // Writes go out in the order they were made: while older ones wait, a newer one waits too.
  if (waiting_.empty()) {
    if (WriteNow(it->first, isFloat)) return Committed();
    waiting_.emplace(it->first, isFloat);
    WriteFailed();
    return;
  }
  waiting_.emplace(it->first, isFloat);
  RetryFailedWrites();
}

bool SqliteStore::WriteNow(std::string_view key, bool isFloat) {
  StatementUse use(isFloat ? setFloat_ : setInt_);
  use->BindText(1, key);
  if (isFloat)
    use->BindDouble(2, static_cast<double>(floats_.find(key)->second));
  else
    use->BindInt(2, ints_.find(key)->second);
  return use->Step() == SQLITE_DONE;
}

// Every waiting value in one transaction, so the file never holds some of them without the rest.
bool SqliteStore::WriteWaiting() {
  auto step = [](SqliteStatement& statement) {
    StatementUse use(statement);
    return use->Step() == SQLITE_DONE;
  };
  if (!step(begin_)) return false;
  for (const auto& [key, isFloat] : waiting_) {
    if (!WriteNow(key, isFloat)) {
      step(rollback_);
      return false;
    }
  }
  if (step(commit_)) {
    Committed();
    return true;
  }
  step(rollback_);
  return false;
}

void SqliteStore::RetryFailedWrites() {
  if (waiting_.empty() || SteadySeconds() < nextRetry_) return;
  if (!WriteWaiting()) return WriteFailed();
  waiting_.clear();
  writeProblem_.clear();
  std::fprintf(stderr, "chainrun: the save file can be written again; progress is saved\n");
}

void SqliteStore::WriteFailed() {
  // Trying on every coin would cost a failed lock or write each time; twice a second is enough.
  constexpr double kRetryInterval = 0.5;
  nextRetry_ = SteadySeconds() + kRetryInterval;
  if (!writeProblem_.empty()) return;
  writeProblem_ = std::string("Progress cannot be saved right now (") + sqlite3_errmsg(db_) +
                  "). It is kept, and saved as soon as the file can be written.";
  std::fprintf(stderr, "chainrun: the save file could not be written: %s\n", sqlite3_errmsg(db_));
}

void SqliteStore::Committed() {
  if (checkpointer_) checkpointer_->Committed();
}

bool SqliteStore::HasKey(std::string_view key) const { return ints_.contains(key) || floats_.contains(key); }

std::map<std::string, int> SqliteStore::AllInts() const { return {ints_.begin(), ints_.end()}; }

std::map<std::string, float> SqliteStore::AllFloats() const { return {floats_.begin(), floats_.end()}; }

namespace {

std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// The stored value under the rule's key when it breaks the rule.
std::optional<double> Broken(const StoredKeyRule& rule, const std::map<std::string, int, std::less<>>& ints,
                             const std::map<std::string, float, std::less<>>& floats) {
  double v = 0.0;
  if (rule.isFloat) {
    const auto it = floats.find(rule.key);
    if (it == floats.end()) return std::nullopt;
    v = static_cast<double>(it->second);
  } else {
    const auto it = ints.find(rule.key);
    if (it == ints.end()) return std::nullopt;
    v = it->second;
  }
  if (std::isfinite(v) && v >= rule.min && v <= rule.max) return std::nullopt;
  return v;
}

}  // namespace

std::string SqliteStore::BrokenValues(std::span<const StoredKeyRule> rules) const {
  std::string out;
  for (const StoredKeyRule& rule : rules)
    if (const auto v = Broken(rule, ints_, floats_))
      out += (out.empty() ? "\"" : ", \"") + std::string(rule.key) + "\" = " + Shown(*v);
  return out;
}

void SqliteStore::MendValues(std::span<const StoredKeyRule> rules) {
  for (const StoredKeyRule& rule : rules) {
    if (!Broken(rule, ints_, floats_)) continue;
    if (rule.isFloat)
      SetFloat(rule.key, static_cast<float>(rule.sound));
    else
      SetInt(rule.key, static_cast<int>(rule.sound));
  }
}

bool SqliteStore::CopyTo(const std::string& path, std::string& error) {
  SqliteStatement vacuum;
  int rc = vacuum.Prepare(db_, "VACUUM INTO ?1");
  if (rc == SQLITE_OK) {
    vacuum.BindText(1, path);
    rc = vacuum.Step();
  }
  if (rc == SQLITE_OK || rc == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

}  // namespace cr
