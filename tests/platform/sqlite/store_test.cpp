// The SQLite save file: round trips, keys as data, durability across a kill, damaged and foreign
// files kept aside intact, paths that cannot hold a store, the default location.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/store.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so comparing with "" does not prove that the file exists.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates, so nothing of a longer earlier file is left behind the new bytes. The stream closes
// on return, and the bytes are on disk for the next open.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The standard fixes the output of mt19937 for a given seed, so the same seed gives the same bytes
// on every run and a failing case can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
  return bytes;
}

// Writes the low `width` bytes of v, highest first: 512 with width 2 becomes 02 00. The string
// must already reach to at + width, as nothing is grown here.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * (width - 1 - i)));
}

// A valid, empty one-page SQLite database with the given application id, built byte by byte so
// the tests need no SQLite of their own.
std::string EmptyDatabase(std::uint32_t applicationId) {
  std::string page(512, '\0');
  // The length is passed because the magic ends in a NUL: 15 characters and the terminator make 16
  // bytes, and a plain C string would stop one short.
  page.replace(0, 16, std::string("SQLite format 3\0", 16));
  PutBigEndian(page, 16, 512, 2);  // page size
  page[18] = 1;                    // legacy write and read formats
  page[19] = 1;
  page[21] = 64;  // payload fractions, fixed values
  page[22] = 32;
  page[23] = 32;
  PutBigEndian(page, 24, 1, 4);  // change counter
  PutBigEndian(page, 28, 1, 4);  // size in pages
  PutBigEndian(page, 44, 4, 4);  // schema format
  PutBigEndian(page, 56, 1, 4);  // UTF-8
  PutBigEndian(page, 68, applicationId, 4);
  PutBigEndian(page, 92, 1, 4);  // version-valid-for, equal to the change counter
  PutBigEndian(page, 96, 3040001, 4);
  // The first page carries the 100-byte file header, so its own page header starts at offset 100
  // and not at 0.
  page[100] = 0x0D;                // an empty leaf table page: the schema table
  PutBigEndian(page, 105, 512, 2);  // cell content starts at the page end
  return page;
}

class StoreTest : public ::testing::Test {
 protected:
  // Each test gets a folder of its own, so files kept aside by one test are not counted by
  // another. mkdtemp writes the final name over the X's, which is why the pattern is a mutable
  // string and is copied to dir only afterwards.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "chainrun-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Opens whatever `path` holds at the time of the call, so a test may change it first. The notice
  // is not cleared here: tests that expect it empty after an earlier complaint also check that
  // each open resets it.
  std::unique_ptr<Store> Open() {
    std::unique_ptr<Store> store = OpenSaveFile(path, notice);
    EXPECT_TRUE(store) << notice;
    return store;
  }

  // Files in the folder whose names start with "save.db.damaged-".
  std::vector<fs::path> KeptAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) found.push_back(entry.path());
    // Directory order is unspecified. Once sorted, a file comes before its own log, since a name
    // sorts ahead of the same name with "-wal" added; tests rely on this to take kept[0] as the
    // database.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir;
  std::string path;
  std::string notice;
};

TEST_F(StoreTest, IntsAndFloatsRoundTripApartAndSurviveAReopen) {
  {
    // The inner scope closes the store, so the second half of the test reads from the file and not
    // from values held in memory.
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(notice.empty()) << notice;
    EXPECT_EQ(store->GetInt("Level", 1), 1) << "absent: the default";
    EXPECT_EQ(store->GetFloat("Money", 2.5f), 2.5f);
    EXPECT_FALSE(store->HasKey("Money"));
    store->SetInt("Level", 3);
    store->SetInt("Level", 4);  // overwrite
    store->SetFloat("Money", 12.75f);
    // Ints and floats are separate sets: this must leave the float 12.75 under the same key
    // untouched, as the reads after the reopen check.
    store->SetInt("Money", 9);  // same key, the other kind
    EXPECT_EQ(store->GetInt("Level", 0), 4);
    EXPECT_EQ(store->GetFloat("Level", -1.0f), -1.0f) << "an int is not read as a float";
    EXPECT_TRUE(store->HasKey("Money"));
    EXPECT_TRUE(store->HasKey("Level"));
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_TRUE(notice.empty()) << notice;
  EXPECT_EQ(store->GetInt("Level", 0), 4);
  EXPECT_EQ(store->GetFloat("Money", 0.0f), 12.75f);
  EXPECT_EQ(store->GetInt("Money", 0), 9);
  EXPECT_EQ(store->AllInts(), (std::map<std::string, int>{{"Level", 4}, {"Money", 9}}));
  EXPECT_EQ(store->AllFloats(), (std::map<std::string, float>{{"Money", 12.75f}}));
  EXPECT_TRUE(KeptAside().empty());
}

// The values cover rounding, signed zero, the smallest subnormal, the largest finite float,
// infinity, NaN and both ends of int. The default of 7 used when reading back is none of them, so
// a lost key cannot pass for a stored value.
TEST_F(StoreTest, ExtremeValuesComeBackExactly) {
  const float floats[] = {0.1f,
                          -0.0f,
                          1.401298e-45f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  {
    auto store = Open();
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
  }
  auto store = Open();
  ASSERT_TRUE(store);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float back = store->GetFloat("f" + std::to_string(i), 7.0f);
    // NaN is not equal to itself, so EXPECT_EQ would fail even on a perfect round trip.
    if (std::isnan(floats[i])) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, floats[i]) << i;  // -0 may come back as 0, which compares equal
    }
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), ints[i]);
}

TEST_F(StoreTest, ReadsAndWritesMakeNoHeapAllocations) {
  auto store = Open();
  ASSERT_TRUE(store);
  // A key's first write makes its entry; every later one is the steady state.
  store->SetFloat("Money", 1.0f);
  store->SetInt("Level", 1);
  // Taken after the first writes and read again before any further check, so the difference covers
  // just the loop.
  const auto before = test::AllocationCount();
  float sum = 0.0f;
  for (int i = 0; i < 20; ++i) {
    store->SetFloat("Money", static_cast<float>(i));
    store->SetInt("Level", i);
    sum += store->GetFloat("Money", 0.0f) + static_cast<float>(store->GetInt("Level", 0));
    sum += store->HasKey("Money") ? 1.0f : 0.0f;
  }
  EXPECT_EQ(test::AllocationCount(), before) << "the game writes on every coin that lands";
  // Round i adds i as a float, i as an int and 1 for the key being there: 2 * (0 + ... + 19) + 20
  // = 380 + 20 = 400. It shows that each read saw the write just before it.
  EXPECT_EQ(sum, 400.0f);
}

TEST_F(StoreTest, KeysAreStoredVerbatimWhateverSqlTheyContain) {
  // The keys hold quotes, a statement end, comment marks, wildcards, non-ASCII text and nothing at
  // all. A key pasted into SQL text would break on some of these or change the tables.
  const std::map<std::string, int> keys = {
      {"plain", 1},
      {"it's", 2},
      {"x'); DROP TABLE ints; --", 3},
      {"\" OR 1=1 --", 4},
      {"%_*?1", 5},
      {"", 6},
      {"IsBoughtArea2", 7},
      {"çığ 🎳", 8},
  };
  {
    auto store = Open();
    ASSERT_TRUE(store);
    for (const auto& [key, value] : keys) store->SetInt(key, value);
    // Halves of small whole numbers are exact in binary, so the floats can be compared for
    // equality later. Writing them after all the ints also shows that none of the earlier keys
    // disturbed the tables.
    for (const auto& [key, value] : keys) store->SetFloat(key, static_cast<float>(value) / 2);
    // One stored key merely begins with x, so this must not match by prefix.
    EXPECT_FALSE(store->HasKey("x"));
    EXPECT_FALSE(store->HasKey("%")) << "no pattern matching on keys";
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->AllInts(), keys);
  for (const auto& [key, value] : keys) EXPECT_EQ(store->GetFloat(key, -1.0f), static_cast<float>(value) / 2) << key;
}

TEST_F(StoreTest, AWriteSurvivesAKillRightAfterItReturns) {
  // The child opens the store itself, after the fork, because an SQLite connection must not be
  // carried across one. It leaves by _exit or by the signal, so it does not run the test program's
  // exit handlers or go on to other tests.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string childNotice;
    std::unique_ptr<Store> store = OpenSaveFile(path, childNotice);
    if (!store) _exit(2);
    for (int i = 1; i <= 20; ++i) store->SetInt("Level", i);
    store->SetFloat("Money", 99.5f);
    raise(SIGKILL);  // no destructors, no close, no flush at exit
    _exit(3);
  }
  // Death by SIGKILL is reached only after the last write has returned. Exit code 2 means the
  // store did not open, and any plain exit fails the check, so the reads below are not blamed for
  // a child that stopped early.
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get through its writes";

  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_TRUE(notice.empty()) << "a file left by a killed run is still ours: " << notice;
  EXPECT_EQ(store->GetInt("Level", 0), 20);
  EXPECT_EQ(store->GetFloat("Money", 0.0f), 99.5f);
}

struct DamagedCase {
  const char* what;
  std::string bytes;
};

// Each round plants a bad file with a log beside it, opens the path, checks that both were moved
// unchanged and that the new store is empty and usable, then opens again to see that the complaint
// does not repeat.
TEST_F(StoreTest, DamagedOrForeignFilesAreKeptAsideIntactAndAFreshStoreStarts) {
  // Our own file with its table pages overwritten: the header still says it is ours.
  std::string oursBroken;
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Level", 5);
  }
  oursBroken = ReadBytes(path);
  // The first 4096 bytes stay and the rest is replaced, so there must be something beyond them;
  // otherwise the case would hold a sound file.
  ASSERT_GT(oursBroken.size(), 4096u);
  oursBroken.replace(4096, oursBroken.size() - 4096, RandomBytes(oursBroken.size() - 4096, 3));
  fs::remove(path);

  const DamagedCase cases[] = {
      {"random bytes", RandomBytes(4096, 1)},
      {"a text file", "Level=12\n"},
      {"an empty file with a log beside it", ""},
      {"a cut-off database header", EmptyDatabase(0).substr(0, 60)},
      {"another program's database", EmptyDatabase(0x12345678)},
      {"a database with our id but not our tables", EmptyDatabase(0x4352554E)},
      {"our file with broken pages", oursBroken},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, c.bytes);
    // The log is noise too, and must be moved together with its database: left at the old name, it
    // would lie beside the fresh store as if it were its own.
    const std::string wal = RandomBytes(200, 2);
    WriteBytes(path + "-wal", wal);
    {
      auto store = Open();
      ASSERT_TRUE(store);
      const std::vector<fs::path> kept = KeptAside();  // SQLite may have left a -shm beside them too
      ASSERT_GE(kept.size(), 2u) << "the file and its log";
      // Sorting puts the database first, and the log must carry the same new name plus "-wal", so
      // that the pair can still be opened together.
      EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
      EXPECT_EQ(ReadBytes(kept[0].string() + "-wal"), wal);
      EXPECT_NE(notice.find(kept[0].string()), std::string::npos) << notice;
      EXPECT_TRUE(store->AllInts().empty());
      store->SetInt("Level", 1);
      // Cleared in every round, since the next one takes kept[0] as its own file.
      for (const fs::path& p : kept) fs::remove(p);
    }
    auto reopened = Open();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(notice.empty()) << notice;
    EXPECT_EQ(reopened->GetInt("Level", 0), 1);
    // Closed before its files are deleted, so the connection does not outlive them and the next
    // case starts on a bare path.
    reopened.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  }
}

TEST_F(StoreTest, AFileCutShortIsKeptAsideNotReadWrong) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // Enough keys to make the file longer than 8192 bytes, so that even the larger cut leaves more
    // than 4096 bytes with an intact beginning.
    for (int i = 0; i < 300; ++i) store->SetFloat("key" + std::to_string(i), static_cast<float>(i));
    store->SetFloat("Money", 374.0f);
  }
  const std::string whole = ReadBytes(path);
  ASSERT_GT(whole.size(), 8192u);
  // Losing 1 byte leaves an odd length; losing 4096 removes a whole block and leaves a length that
  // looks regular. Both must be noticed when opening, not later when a missing page is read.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{4096}}) {
    SCOPED_TRACE(cut);
    const std::string bytes = whole.substr(0, whole.size() - cut);
    WriteBytes(path, bytes);
    auto store = Open();
    ASSERT_TRUE(store);
    const std::vector<fs::path> kept = KeptAside();
    // Exactly one here, as no log was planted beside the file.
    ASSERT_EQ(kept.size(), 1u) << notice;
    EXPECT_EQ(ReadBytes(kept[0]), bytes);
    EXPECT_NE(notice.find(kept[0].string()), std::string::npos) << notice;
    EXPECT_FALSE(store->HasKey("Money"));
    store.reset();
    fs::remove(kept[0]);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  }
}

TEST_F(StoreTest, AValueTheGameCannotHaveWrittenIsSetRightAndTheFileCopiedAside) {
  // With these rules Money outside -1e6 to 1e6 comes back as 0, and Level outside 1 to 1e6 comes
  // back as 1. The last row has a level of 2147483647, which is above 1e6, while its money of 12
  // is kept.
  const StoredKeyRule rules[] = {
      {"Money", true, -1e6, 1e6, 0.0},
      {"Level", false, 1.0, 1e6, 1.0},
  };
  const struct {
    const char* what;
    float money;
    int level;
    float moneyAfter;
    int levelAfter;
  } rows[] = {
      {"money not a number", std::numeric_limits<float>::quiet_NaN(), 3, 0.0f, 3},
      {"endless money", std::numeric_limits<float>::infinity(), 3, 0.0f, 3},
      {"endless debt", -std::numeric_limits<float>::infinity(), 3, 0.0f, 3},
      {"a level beyond counting", 12.0f, std::numeric_limits<int>::max(), 12.0f, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    {
      // Opened without rules, so the values are stored just as given. The three writes also
      // overwrite what the previous row left at the same path.
      auto store = Open();
      ASSERT_TRUE(store);
      store->SetFloat("Money", row.money);
      store->SetInt("Level", row.level);
      // No rule names this key, so it must come through the repair unchanged.
      store->SetInt("tuto", 1);
    }
    {
      auto store = OpenSaveFile(path, notice, rules);
      ASSERT_TRUE(store) << notice;
      EXPECT_EQ(store->GetFloat("Money", -1.0f), row.moneyAfter);
      EXPECT_EQ(store->GetInt("Level", -1), row.levelAfter);
      EXPECT_EQ(store->GetInt("tuto", 0), 1) << "sound values stay";
      const std::vector<fs::path> kept = KeptAside();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_NE(notice.find(kept[0].string()), std::string::npos) << notice;
      // Finds which key was set right by comparing before and after. NaN differs from everything,
      // so its row also picks Money; in the last row 12 equals 12 and Level is picked.
      EXPECT_NE(notice.find(row.moneyAfter != row.money ? "\"Money\"" : "\"Level\""), std::string::npos) << notice;

      std::string copyNotice;
      // Again without rules, as they would set the copy right as well and hide what it holds.
      auto copy = OpenSaveFile(kept[0].string(), copyNotice);
      ASSERT_TRUE(copy) << copyNotice;
      EXPECT_EQ(copy->GetInt("Level", 0), row.level) << "the copy holds the file as it was";
      copy.reset();
      // The copy goes before the second open, so that the empty KeptAside() below proves that no
      // new one was made.
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(kept[0].string() + suffix);
    }
    auto again = OpenSaveFile(path, notice, rules);
    ASSERT_TRUE(again);
    EXPECT_TRUE(notice.empty()) << "set right once, for good: " << notice;
    EXPECT_TRUE(KeptAside().empty());
  }
}

// A file that is only half made must count as new: no notice, nothing kept aside, and either no
// level or the one the child wrote.
TEST_F(StoreTest, AKillWhileTheFileIsFirstMadeNeverReadsAsDamage) {
  // Kills at spread-out moments of the first open, each on a fresh path.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // The rollback journal is removed as well, since a kill in the middle of creation can leave
    // one, and it would be applied to the next round's file. Removing a name that does not exist
    // is not an error.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string childNotice;
      auto store = OpenSaveFile(path, childNotice);
      if (store) store->SetInt("Level", 2);
      _exit(store ? 0 : 2);
    }
    // The delay grows by 150 microseconds a round, from 0 to 5850, so the kills are spread over
    // the child's start, the creation of the file and the first write.
    usleep(static_cast<useconds_t>(round * 150));
    // The child may already have exited. Until waitpid collects it, its pid cannot go to another
    // process, so the signal has no other target; the status is left unchecked because both
    // endings are allowed.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(notice.empty()) << notice;
    EXPECT_TRUE(KeptAside().empty());
    const int level = store->GetInt("Level", 0);
    EXPECT_TRUE(level == 0 || level == 2) << level;
  }
}

TEST_F(StoreTest, AFileLockedByAnotherProgramNeverStallsAWriteAndGetsItOnceFree) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetFloat("Money", 1.0f);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
  // Until COMMIT, no other connection can write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 2; i <= 50; ++i) store->SetFloat("Money", static_cast<float>(i));
  store->SetInt("Level", 7);
  const auto spent = std::chrono::steady_clock::now() - start;
  // The 50 writes together get 200 ms, an average of 4 ms each, so even a short wait for the lock
  // on each write would show.
  EXPECT_LT(spent, std::chrono::milliseconds(200)) << "writes waited for the lock";
  EXPECT_EQ(store->GetFloat("Money", 0.0f), 50.0f) << "a waiting value reads back";
  EXPECT_FALSE(store->writeProblem().empty());
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Retries until the store reports no problem. The deadline only keeps a failure from hanging the
  // test; the check after the loop decides the result.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!store->writeProblem().empty() && std::chrono::steady_clock::now() < deadline) store->RetryFailedWrites();
  EXPECT_TRUE(store->writeProblem().empty());
  // Closed first, so the values read next come from the file and not from those the store was
  // holding back.
  store.reset();
  auto reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetFloat("Money", 0.0f), 50.0f);
  EXPECT_EQ(reopened->GetInt("Level", 0), 7);
}

TEST_F(StoreTest, AKeptAsideNameIsNeverReused) {
  WriteBytes(path, "first");
  // The store is a temporary and closes at the end of this statement, before the path is
  // overwritten again. The two opens follow each other closely, so a name made from a coarse clock
  // alone would repeat.
  ASSERT_TRUE(Open());
  WriteBytes(path, "second");
  ASSERT_TRUE(Open());
  const std::vector<fs::path> kept = KeptAside();
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(kept[0]), ReadBytes(kept[1])};
  // The order of the names need not be the order in which they were made, so the contents are
  // sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoreTest, NoStoreWhereNoneCanBeMadeAndTheNoticeSaysWhy) {
  WriteBytes(dir / "file", "x");
  const std::string cases[] = {
      (dir / "file" / "save.db").string(),  // the folder would have to be a regular file
      dir.string(),                         // the save path is a folder
  };
  for (const std::string& p : cases) {
    std::string why;
    EXPECT_EQ(OpenSaveFile(p, why), nullptr) << p;
    EXPECT_FALSE(why.empty()) << p;
  }
  // The failed attempt must not have replaced the file that stood where a folder was needed.
  EXPECT_EQ(ReadBytes(dir / "file"), "x");
}

TEST_F(StoreTest, ParentFoldersAreCreated) {
  path = (dir / "a" / "b" / "save.db").string();
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetInt("Level", 2);
  EXPECT_TRUE(fs::is_regular_file(path));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied, because the pointer from getenv may stop being valid once the
  // variable is set again. The name is kept only as a pointer, so it must outlive the object; the
  // tests pass literals. A null value clears the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that was set but empty is restored as empty, and one that was unset is unset
    // again; the optional keeps the two apart.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultSavePathTest, UsesXdgDataHomeWhenAbsoluteElseHome) {
  const struct {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/data/xdg/chainrun/save.db"},
      {"", "/home/player/.local/share/chainrun/save.db"},
      {"relative/dir", "/home/player/.local/share/chainrun/save.db"},
      {nullptr, "/home/player/.local/share/chainrun/save.db"},
  };
  // Lives through the whole loop, while the other variable is set and restored in every round.
  ScopedEnv home("HOME", "/home/player");
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    // Streaming a null char pointer is not allowed, so the unset case gets a text of its own.
    EXPECT_EQ(DefaultSavePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace cr
