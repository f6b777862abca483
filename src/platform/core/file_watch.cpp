#include "platform/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>

namespace cr {

namespace {

namespace fs = std::filesystem;

// What makes a folder's entry count as changed: a file closed after writing, moved in or out,
// removed; a folder made or moved in (it is watched in turn).
constexpr std::uint32_t kFolderMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_ONLYDIR;

}  // namespace

struct FileWatch::Watches {
  std::unordered_map<int, std::string> folders;  // watch descriptor -> folder path
  // Room for many events at once; the kernel never splits one across reads.
  alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
};

std::unique_ptr<FileWatch> FileWatch::Open(const std::string& dir, std::string_view extension, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "cannot watch '" + dir + "': not a folder";
    return nullptr;
  }
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot watch '") + dir + "': " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<FileWatch> watch(new FileWatch(fd, std::string(extension)));
  watch->WatchTree(dir);
  if (watch->watches_->folders.empty()) {
    error = std::string("cannot watch '") + dir + "': " + std::strerror(errno);
    return nullptr;
  }
  return watch;
}

FileWatch::FileWatch(int fd, std::string extension)
    : fd_(fd), extension_(std::move(extension)), watches_(std::make_unique<Watches>()) {}

FileWatch::~FileWatch() { close(fd_); }

bool FileWatch::WatchTree(const std::string& dir) {
  const int wd = inotify_add_watch(fd_, dir.c_str(), kFolderMask);
  if (wd < 0) return false;
  watches_->folders[wd] = dir;
  bool hasWatchedFiles = false;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(ec) && !name.starts_with("."))
      hasWatchedFiles = WatchTree(entry.path().string()) || hasWatchedFiles;
    else
      hasWatchedFiles = hasWatchedFiles || Counts(name);
  }
  return hasWatchedFiles;
}

bool FileWatch::Counts(std::string_view name) const {
  return !name.empty() && name.front() != '.' && name.ends_with(extension_);
}

bool FileWatch::Poll() {
  bool changed = false;
  for (;;) {
    const ssize_t n = read(fd_, watches_->buffer, sizeof watches_->buffer);
    if (n <= 0) break;  // EAGAIN: the queue is empty
    for (const char* p = watches_->buffer; p < watches_->buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + event->len;
      changed = Handle(*event) || changed;
    }
  }
  return changed;
}

bool FileWatch::Handle(const inotify_event& event) {
  // Events were dropped: anything may have changed.
  if ((event.mask & IN_Q_OVERFLOW) != 0) return true;
  if ((event.mask & IN_IGNORED) != 0) {
    watches_->folders.erase(event.wd);
    return false;
  }
  const std::string_view name = event.len > 0 ? std::string_view(event.name) : std::string_view();
  if ((event.mask & IN_ISDIR) == 0) return (event.mask & IN_CREATE) == 0 && Counts(name);
  if (name.starts_with(".")) return false;
  // A folder moved out takes its files without an event for each.
  if ((event.mask & (IN_MOVED_FROM | IN_DELETE)) != 0) return true;
  const auto folder = watches_->folders.find(event.wd);
  if (folder == watches_->folders.end()) return false;
  // Files may land in a new folder before its watch exists; the walk finds those.
  return WatchTree(folder->second + "/" + std::string(name));
}

}  // namespace cr
