#pragma once
// Folds the save file's write-ahead log back into the database on a thread and a connection of
// its own, so the syncs a checkpoint makes never fall on the game thread. SQLite's checkpoints
// are made to be killed at any moment: the log keeps every commit until the database holds it.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace cr {

class WalCheckpointer {
 public:
  /// Opens a second connection to the database at `path` and starts the thread; none when the
  /// connection cannot be made.
  static std::unique_ptr<WalCheckpointer> Start(const std::string& path);
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  /// Lets a running checkpoint finish, then stops the thread and closes its connection.
  ~WalCheckpointer();

  /// Counts one commit of the writing connection; every so many, wakes the thread. Never waits
  /// for a checkpoint.
  void Committed();

 private:
  explicit WalCheckpointer(sqlite3* db);
  void Run();

  sqlite3* db_;
  unsigned commits_ = 0;  // writer's thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace cr
