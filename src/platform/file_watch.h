#pragma once
// Watches a folder and every folder below it for changed files, without blocking and without
// polling the files: the kernel queues what happened (inotify) and Poll reads the queue once per
// call, costing one system call when nothing happened.
//
//   std::string error;
//   auto watch = FileWatch::Open("content", ".json", error);
//   ...each frame: if (watch->Poll()) ReloadContent();
//
// A change is a file written and closed, moved in, moved out, renamed or removed. Editors that
// save by writing a new file and renaming it over the old one therefore count once the rename is
// done; a file that is still open for writing does not count until it is closed. Hidden files
// (an editor's swap or lock files start with '.') and files of other extensions are ignored.
// Folders made later are watched too.
#include <memory>
#include <string>
#include <string_view>

struct inotify_event;

namespace cr {

class FileWatch {
 public:
  /// Watches `dir` and its subfolders for files whose names end in `extension` (".json").
  /// None, with `error` set, when the folder cannot be watched.
  static std::unique_ptr<FileWatch> Open(const std::string& dir, std::string_view extension, std::string& error);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  /// Reads every change queued since the last call; true when at least one watched file changed.
  /// Returns at once when nothing did.
  bool Poll();

 private:
  struct Watches;
  FileWatch(int fd, std::string extension);
  // Watches `dir` and the folders below it; true when a watched file is already in them.
  bool WatchTree(const std::string& dir);
  bool Handle(const inotify_event& event);
  bool Counts(std::string_view name) const;

  int fd_ = -1;
  std::string extension_;
  std::unique_ptr<Watches> watches_;
};

}  // namespace cr
