// Opening the player's save file: find it, keep a damaged one aside, start fresh when needed.
#include <filesystem>

#include "platform/core/user_folder.h"
#include "platform/sqlite/damaged_file.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/store.h"

namespace cr {

namespace fs = std::filesystem;

namespace {

std::string CannotKeep(const std::string& what) { return what + ", so progress cannot be kept."; }

std::string KeptAsideNotice(const std::string& keptAs) {
  return "The save file could not be read, so a new one was started; the old file was kept as " + keptAs + ".";
}

// Moves the unusable file aside and opens a fresh store in its place.
std::unique_ptr<Store> StartAfresh(const std::string& path, std::string& notice) {
  std::string error;
  const std::string keptAs = SetAsideDamagedFile(path, error);
  if (keptAs.empty()) {
    notice = CannotKeep("The save file " + path + " could not be read and could not be moved aside (" + error + ")");
    return nullptr;
  }
  SqliteStore::OpenResult fresh = SqliteStore::Open(path);
  if (!fresh.store) {
    notice = CannotKeep("The old save file was kept as " + keptAs + " but a new one could not be made (" +
                        fresh.error + ")");
    return nullptr;
  }
  notice = KeptAsideNotice(keptAs);
  return std::move(fresh.store);
}

// Values no run of the game can write (an endless balance, a level beyond counting) mean the file
// was damaged or edited: a copy of it is kept aside before each such value is set right.
std::unique_ptr<Store> MendValues(std::unique_ptr<SqliteStore> store, const std::string& path,
                                  std::span<const StoredKeyRule> rules, std::string& notice) {
  const std::string broken = store->BrokenValues(rules);
  if (broken.empty()) return store;
  const std::string keptAs = FreeDamagedName(path);
  std::string error;
  if (!store->CopyTo(keptAs, error)) {
    notice = CannotKeep("The save file " + path + " holds values the game cannot have written (" + broken +
                        ") and could not be copied aside (" + error + ")");
    return nullptr;
  }
  store->MendValues(rules);
  notice = "The save file held values the game cannot have written (" + broken +
           "); they were set right, and the old file was kept as " + keptAs + ".";
  return store;
}

}  // namespace

std::unique_ptr<Store> OpenSaveFile(const std::string& path, std::string& notice,
                                    std::span<const StoredKeyRule> rules) {
  notice.clear();
  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    notice = CannotKeep("The save folder " + folder.string() + " could not be made (" + ec.message() + ")");
    return nullptr;
  }

  std::string error;
  switch (ClassifySaveFile(path, error)) {
    case SaveFileKind::kUnusable:
      notice = CannotKeep("The save file " + path + " cannot be used (" + error + ")");
      return nullptr;
    case SaveFileKind::kForeign:
      return StartAfresh(path, notice);
    case SaveFileKind::kAbsent:
    case SaveFileKind::kOurs:
      break;
  }

  SqliteStore::OpenResult opened = SqliteStore::Open(path);
  if (opened.store) return MendValues(std::move(opened.store), path, rules, notice);
  if (opened.damaged) return StartAfresh(path, notice);
  notice = CannotKeep("The save file " + path + " could not be opened (" + opened.error + ")");
  return nullptr;
}

std::string DefaultSavePath() {
  return (UserFolder("XDG_DATA_HOME", ".local/share") / "chainrun" / "save.db").string();
}

}  // namespace cr
